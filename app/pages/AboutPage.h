// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// "About...": the icon, the title, who wrote the tool and that it is free.
class AboutPage : public QWidget
{
    Q_OBJECT

public:
    explicit AboutPage(QWidget *parent = nullptr);
};
