// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QCheckBox;

// "Help": how to use the hints, and the "Enable Hints" box.
class HelpPage : public QWidget
{
    Q_OBJECT

public:
    explicit HelpPage(QWidget *parent = nullptr);

    QCheckBox *hintsBox() const { return m_hintsBox; }

private:
    QCheckBox *m_hintsBox = nullptr;
};
