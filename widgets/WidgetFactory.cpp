// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WidgetFactory.h"

#include "colours/Colours.h"
#include "widgets/Accessibility.h"

#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

namespace WidgetFactory {

namespace {

// A drop-down shows up to this many rows before it scrolls.
constexpr int DropDownRows = 20;

// The style's own light colours, whatever the desktop's palette. Windows'
// own style has none: its standard palette is the desktop's, and the light
// face of Windows' classic colours stands in for it.
QPalette designPalette(const QStyle *style)
{
    QPalette palette = style->standardPalette();
    if (palette.resolveMask() == 0)
        palette = QPalette(Colours::ClassicFace);
    // With every resolve bit set, each role counts as set on the widget, so none is inherited from
    // the parent or the desktop.
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

// A fixed text colour as it shows on the background it was chosen against.
void setTextColour(QWidget *widget, QPalette::ColorRole role, const QColor &specified,
                   const QColor &background)
{
    // The default QColor() is invalid and leaves the style's text colour in place.
    if (!specified.isValid())
        return;
    const QColor colour = Colours::shownAgainst(specified, background);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Active, role, colour);
    pal.setColor(QPalette::Inactive, role, colour);
    // The Disabled colour is kept only for WindowText, so a disabled label keeps its colour while
    // a disabled button's caption follows the palette.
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
    // Plain text keeps a caption containing '<' from being taken as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    setTextColour(label, QPalette::WindowText, colour,
                  designPalette(label->style()).color(QPalette::Window));
    return label;
}

QLabel *heading(const QString &name, const QString &text, QWidget *parent, const QColor &colour)
{
    // Headings are bold, through label's default.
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
    setTextColour(button, QPalette::ButtonText, colour,
                  designPalette(button->style()).color(QPalette::Button));
    return button;
}

QComboBox *pickList(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    // Not editable: only the listed items can be chosen.
    box->setEditable(false);
    box->setMaxVisibleItems(DropDownRows);
    return box;
}

QFrame *frame(const QString &name, QWidget *parent, QFrame::Shape shape)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    // Any shape is drawn with a sunken shadow.
    frame->setFrameStyle(shape | QFrame::Sunken);
    // A container, not a window of its own.
    Accessibility::setRole(frame, QAccessible::Grouping);
    return frame;
}

void setTextOn(QLabel *label, const QColor &text, const QColor &background)
{
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    // Set for all colour groups, so the background stays the same when the window is inactive or
    // disabled.
    pal.setColor(QPalette::Window, background);
    label->setPalette(pal);
    // Runs after the new palette is set, so setTextColour starts from it and keeps the background.
    setTextColour(label, QPalette::WindowText, text, background);
}

void keepDesignColours(QWidget *widget)
{
    // Replaces the whole palette. Auto-fill makes the light Window colour actually painted behind
    // the widget.
    widget->setPalette(designPalette(widget->style()));
    widget->setAutoFillBackground(true);
}

void keepSunkenEdgesVisible(QFrame *frame)
{
    QPalette pal = frame->palette();
    // The edges are worked out from the frame's Window colour at call time. A later change of page
    // colour leaves them as they were worked out.
    const QColor page = pal.color(QPalette::Window);
    pal.setColor(QPalette::Light, Colours::sunkenEdgeLight(page));
    pal.setColor(QPalette::Dark, Colours::sunkenEdgeDark(page));
    frame->setPalette(pal);
}

} // namespace WidgetFactory
