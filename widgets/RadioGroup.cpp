// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/RadioGroup.h"

#include "colours/Colours.h"

#include <QButtonGroup>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOptionComplex>
#include <QVBoxLayout>

namespace {

// The caption sits a little in from the group's edge, so it does not touch
// the edge of a coloured background.
class IndentedCaptionStyle : public QProxyStyle
{
public:
    static constexpr int Indent = 4;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        // Only the caption and its check box move. The frame and contents keep the base style's
        // rectangles.
        if (control == CC_GroupBox && (part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox))
            rect.translate(Indent, 0);
        return rect;
    }
};

} // namespace

RadioGroup::RadioGroup(const QString &objectName, const QString &caption, const QStringList &items,
                       QWidget *parent)
    : QGroupBox(caption, parent), m_items(items), m_buttons(new QButtonGroup(this))
{
    setObjectName(objectName);
    // setStyle does not take ownership, so the group is made the style's parent and deletes it.
    auto *captionStyle = new IndentedCaptionStyle;
    captionStyle->setParent(this);
    setStyle(captionStyle);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items.at(i), this);
        // Each button's id in the group is its item index, so button(i) and the ids given to
        // onToggled both index m_items. For example, "out" gives "out_item0", "out_item1".
        radio->setObjectName(objectName + QStringLiteral("_item%1").arg(i));
        m_buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    // toggled() fires for clicks and for setChecked() alike, enabled or not.
    connect(m_buttons, &QButtonGroup::idToggled, this, &RadioGroup::onToggled);
    // Until set otherwise, the caption names the group and prefixes every item's name.
    setAccessibleGroupName(caption);
}

void RadioGroup::setAccessibleGroupName(const QString &name)
{
    setAccessibleName(name);
    for (int i = 0; i < m_items.size(); ++i)
        button(i)->setAccessibleName(name + QStringLiteral(": ") + m_items.at(i).simplified());
}

void RadioGroup::setAccessibleGroupDescription(const QString &description)
{
    setAccessibleDescription(description);
    for (int i = 0; i < m_items.size(); ++i)
        button(i)->setAccessibleDescription(description);
}

QRadioButton *RadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton *>(m_buttons->button(index));
}

void RadioGroup::setItemIndex(int index)
{
    if (index == m_index)
        return;
    if (index >= 0 && index < m_items.size()) {
        // No emit here: checking the button reaches onToggled, which records the index and emits.
        // Emitting here as well would signal twice.
        button(index)->setChecked(true);
        return;
    }
    // No item: uncheck them all, which an exclusive group would refuse.
    m_buttons->setExclusive(false);
    if (QAbstractButton *checked = m_buttons->checkedButton())
        checked->setChecked(false);
    m_buttons->setExclusive(true);
    // The unchecking only sends an unchecked toggle, which onToggled ignores, so the index and
    // signal are set here.
    m_index = -1;
    emit groupClicked();
}

void RadioGroup::onToggled(int id, bool checked)
{
    // A switch from item 0 to 1 toggles 0 off and 1 on. Only the second passes, so each change
    // emits once.
    if (!checked || id == m_index)
        return;
    m_index = id;
    emit groupClicked();
}

void RadioGroup::setColour(const QColor &background)
{
    m_colour = background;
    const QColor shown = Colours::shownAgainst(background, Colours::OutputChoiceText);
    QPalette pal = palette();
    // Window fills the group and Button backs the radio buttons, so both show the same colour in
    // every state.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, shown);
        pal.setColor(group, QPalette::Button, shown);
    }
    pal.setColor(QPalette::Active, QPalette::WindowText, Colours::OutputChoiceText);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, Colours::OutputChoiceText);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, Colours::DisabledOutputChoiceText);
    setPalette(pal);
    // Without auto-fill the Window colour would not be painted behind the group.
    setAutoFillBackground(true);
    QFont bold = font();
    bold.setBold(true);
    // The bold font passes down to the radio buttons as well as the caption.
    setFont(bold);
}
