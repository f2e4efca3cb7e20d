// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A captioned group of radio buttons. Any change of its selection, by a
// click or from code, emits groupClicked() once, also while the group is
// disabled; selecting the item it already has emits nothing.
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    RadioGroup(const QString &objectName, const QString &caption, const QStringList &items,
               QWidget *parent = nullptr);

    QStringList items() const { return m_items; }
    int itemIndex() const { return m_index; }
    void setItemIndex(int index);
    QRadioButton *button(int index) const;

    // The name a screen reader gives the group (its caption unless set) and
    // each of its items ("OUT-3 Rx: N.O."), so that items of the same text
    // in different groups are told apart; the description goes to all.
    void setAccessibleGroupName(const QString &name);
    void setAccessibleGroupDescription(const QString &description);

    // White bold caption and items on the given background (darkened under
    // high contrast until the white reads); colour() is the one given.
    void setColour(const QColor &background);
    QColor colour() const { return m_colour; }

signals:
    void groupClicked();

private:
    void onToggled(int id, bool checked);

    QStringList m_items;
    QButtonGroup *m_buttons;
    int m_index = -1;
    QColor m_colour;
};
