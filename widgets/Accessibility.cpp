// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Accessibility.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace Accessibility {

namespace {

// These dynamic properties on each widget hold the chosen role and caption; roleFactory and
// captionedName read them back.
const char *const RoleProperty = "trseqAccessibleRole";
const char *const CaptionProperty = "trseqAccessibleCaption";

// Only a call for the object's own most-derived class name is answered. Other calls, and widgets
// with no role property, get null, which leaves the interface to Qt.
QAccessibleInterface *roleFactory(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const QVariant role = widget->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
}

void installFactoryOnce()
{
    // The lambda runs on the first setRole only, so the factory is installed once however many
    // widgets get a role.
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void setRole(QWidget *widget, QAccessible::Role role)
{
    installFactoryOnce();
    widget->setProperty(RoleProperty, int(role));
}

void setName(QWidget *widget, const QString &name, const QString &description)
{
    widget->setAccessibleName(name);
    // An empty description leaves any description set earlier as it is.
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

void nameList(QComboBox *list, const QString &name)
{
    list->setAccessibleName(name);
    // The hidden label is made a child of the list's parent, not of the list, and takes the list's
    // object name plus "_label".
    auto *label = new QLabel(list->parentWidget());
    label->setObjectName(list->objectName() + QStringLiteral("_label"));
    label->setBuddy(list);
    label->hide();
    const auto follow = [label, list, name] {
        label->setText(name + QStringLiteral(", ") + list->currentText());
    };
    // Calling follow once here gives the label its text before any change; the connection then
    // refreshes it on each new index.
    follow();
    QObject::connect(list, &QComboBox::currentIndexChanged, label, follow);
}

void setCaptionedText(QLabel *label, const QString &caption)
{
    label->setProperty(CaptionProperty, caption);
    label->setAccessibleName(captionedName(label));
}

QString captionedName(const QLabel *label)
{
    const QString caption = label->property(CaptionProperty).toString();
    // Without a caption the name is the text as it stands. With one, the text is trimmed: caption
    // "Transfer Result" and text " None " give "Transfer Result: None".
    if (caption.isEmpty())
        return label->text();
    return caption + QStringLiteral(": ") + label->text().trimmed();
}

} // namespace Accessibility
