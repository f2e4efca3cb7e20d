// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WidgetFactory.h"

#include "widgets/Accessibility.h"

#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

namespace WidgetFactory {

namespace {

constexpr int DropDownRows = 20;

void setTextColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    if (!colour.isValid())
        return;
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Active, role, colour);
    pal.setColor(QPalette::Inactive, role, colour);
    if (role == QPalette::WindowText)
        pal.setColor(QPalette::Disabled, role, colour);
    widget->setPalette(pal);
}

} // namespace

QLabel *label(const QString &name, const QString &text, QWidget *parent, const QColor &colour,
              bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    setTextColour(label, QPalette::WindowText, colour);
    return label;
}

QLabel *heading(const QString &name, const QString &text, QWidget *parent, const QColor &colour)
{
    QLabel *heading = label(name, text, parent, colour);
    heading->setAlignment(Qt::AlignCenter);
    return heading;
}

void setPointSize(QLabel *label, int pointSize)
{
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent, const QColor &colour)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    setTextColour(button, QPalette::ButtonText, colour);
    return button;
}

QComboBox *pickList(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setEditable(false);
    box->setMaxVisibleItems(DropDownRows);
    return box;
}

QFrame *frame(const QString &name, QWidget *parent, QFrame::Shape shape)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(shape | QFrame::Sunken);
    // A container, not a window of its own.
    Accessibility::setRole(frame, QAccessible::Grouping);
    return frame;
}

namespace {

// The style's own light colours, whatever the desktop's palette. Windows'
// own style has none: its standard palette is the desktop's, and the light
// face of Windows' classic colours stands in for it.
QPalette designPalette(const QStyle *style)
{
    QPalette palette = style->standardPalette();
    if (palette.resolveMask() == 0)
        palette = QPalette(QColor(240, 240, 240));
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

} // namespace

void keepDesignColours(QWidget *widget)
{
    widget->setPalette(designPalette(widget->style()));
    widget->setAutoFillBackground(true);
}

void keepSunkenEdgesVisible(QFrame *frame)
{
    QPalette pal = frame->palette();
    const QColor page = pal.color(QPalette::Window);
    pal.setColor(QPalette::Light, page.darker(130));
    pal.setColor(QPalette::Dark, page.darker(250));
    frame->setPalette(pal);
}

} // namespace WidgetFactory
