// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ports/SerialPortListing.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QCompleter;
class QStandardItemModel;
class QTimer;

// Offers the serial ports found as completions while the user types in the
// port selector: each port with its details, matched by any name a user
// starts with (/dev/ttyUSB0, ttyUSB0, COM5, the friendly or the stable
// name). The list is read when it can have changed (the selector gains the
// focus, and every few seconds while it has it), never on a key press. A
// completion puts the device alone into the selector (on Windows its
// number, as the numbered entries do); the entries stay as they are.
// Network ports cannot be found, only remembered: those used before are
// offered by their URL, read with the ports.
class PortCompleter : public QObject
{
    Q_OBJECT

public:
    using Port = SerialPortEntry;
    using PortLister = std::function<QList<Port>()>;
    using NetworkPortLister = std::function<QStringList()>;

    static constexpr int RefreshInterval = 3000; // ms, while the selector has the focus

    explicit PortCompleter(QComboBox *selector);

    // Replaceable for tests: where the ports come from.
    void setPortLister(PortLister lister) { m_lister = std::move(lister); }
    // Where the network ports used before come from (none by default).
    void setNetworkPortLister(NetworkPortLister lister) { m_networkLister = std::move(lister); }

    QCompleter *completer() const { return m_completer; }
    int lookUps() const { return m_lookUps; }

    // Reads the list again.
    void refresh();

    // What a chosen port puts into the selector.
    static QString selectorText(const Port &port);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void fillModel(const QString &typed);

    QComboBox *m_selector;
    QStandardItemModel *m_model;
    QCompleter *m_completer;
    QTimer *m_refreshTimer;
    PortLister m_lister;
    NetworkPortLister m_networkLister;
    QList<Port> m_ports; // as last read
    QStringList m_networkPorts;
    int m_lookUps = 0;
};
