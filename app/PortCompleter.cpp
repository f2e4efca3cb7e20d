// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PortCompleter.h"

#include "transfer/SerialPortListing.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

// The popup shows device and description; a completion inserts the device.
constexpr int DeviceRole = Qt::UserRole + 1;

} // namespace

PortCompleter::PortCompleter(QComboBox *selector)
    : QObject(selector), m_selector(selector), m_model(new QStandardItemModel(this)),
      m_completer(new QCompleter(m_model, this)), m_lister(&PortCompleter::serialPorts)
{
    m_completer->setObjectName(QStringLiteral("PortCompleter"));
    m_completer->setCompletionRole(DeviceRole);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_selector->setCompleter(m_completer);
    connect(m_selector->lineEdit(), &QLineEdit::textEdited, this, &PortCompleter::refresh);
}

QList<PortCompleter::Port> PortCompleter::serialPorts()
{
    QList<Port> ports;
    const QList<SerialPortEntry> found = availableSerialPorts();
    for (const SerialPortEntry &port : found)
        ports.append({port.device, port.description});
    return ports;
}

// The line edit's own edit runs before the completer looks at the text, so
// the fresh list is what it completes from.
void PortCompleter::refresh()
{
    ++m_lookUps;
    m_model->clear();
    for (const Port &port : m_lister()) {
        auto *item = new QStandardItem(port.description.isEmpty()
                                           ? port.device
                                           : port.device + QLatin1String("  ") + port.description);
        item->setData(port.device, DeviceRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
}
