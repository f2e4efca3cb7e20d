// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A small fixed-size top-level window that is shown and hidden, never run
// as a modal loop. It has no parent: a window owned by the main window would
// be disabled along with it. Centred the first time, it then reappears where
// the user left it.
class PopupWindow : public QDialog
{
    Q_OBJECT

public:
    PopupWindow(const QString &objectName, const QString &caption, QSize clientSize);

protected:
    // Shows the window with the focus on the given button.
    void showWithFocus(QPushButton *button);

    QLabel *addLine(const QString &name, const QString &text, const QColor &colour = QColor(),
                    int pointSize = 8, int indent = 0);
    QPushButton *addButton(const QString &name, const QString &text);
    void addButtonRow(const QList<QPushButton *> &buttons);
    QVBoxLayout *lines() const { return m_lines; }

    // The close box and Escape.
    void reject() override { closeBoxClicked(); }
    virtual void closeBoxClicked() = 0;

private:
    QVBoxLayout *m_lines;
    bool m_placed = false;
};
