#include "WidgetFactory.h"

#include "Accessibility.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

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

void keepDesignColours(QWidget *widget)
{
    const QColor face(240, 240, 240);
    QPalette pal;
    pal.setColor(QPalette::Window, face);
    pal.setColor(QPalette::Button, face);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::AlternateBase, QColor(233, 231, 227));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, Qt::black);
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Midlight, QColor(227, 227, 227));
    pal.setColor(QPalette::Mid, QColor(160, 160, 160));
    pal.setColor(QPalette::Dark, QColor(160, 160, 160));
    pal.setColor(QPalette::Shadow, QColor(105, 105, 105));
    pal.setColor(QPalette::Highlight, QColor(0, 120, 215));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    pal.setColor(QPalette::ToolTipText, Qt::black);
    pal.setColor(QPalette::PlaceholderText, QColor(100, 100, 100));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    widget->setPalette(pal);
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
