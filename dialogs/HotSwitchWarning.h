// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/PopupWindow.h"

#include <QStringList>

class QLabel;
class QPushButton;

// Stands before the write confirmation when the station description says
// the sequence would switch an output while the one before it is still
// switching: it names every such step. "Cancel" is the default answer.
class THotSwitchWarning : public PopupWindow
{
    Q_OBJECT

public:
    static const QString Caption;

    THotSwitchWarning();

    QPushButton *WriteAnywayButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // Shown by the main window's write button, which has disabled it; one
    // line a hot switch, its outside text already escaped.
    void showWarning(const QStringList &hotSwitches);
    QString hotSwitchText() const;

signals:
    // "Write Anyway", after the window has hidden itself: the write
    // confirmation is to show.
    void writeWanted();
    // "Cancel", Escape or the close box, after the window has hidden itself.
    void dismissed();

public slots:
    void WriteAnywayButtonClick();
    void CancelButtonClick();

protected:
    void closeBoxClicked() override { CancelButtonClick(); }

private:
    QLabel *m_hotSwitches;
};

extern THotSwitchWarning *HotSwitch_Warning;
