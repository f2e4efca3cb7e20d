// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QCompleter;
class QStandardItemModel;

// Offers the serial ports found as completions while the user types in the
// port selector, looked up afresh on every edit. A completion puts the
// device alone into the selector; the numbered entries stay as they are.
class PortCompleter : public QObject
{
    Q_OBJECT

public:
    struct Port
    {
        QString device;
        QString description;
    };
    using PortLister = std::function<QList<Port>()>;

    explicit PortCompleter(QComboBox *selector);

    // Replaceable for tests: where the ports come from.
    void setPortLister(PortLister lister) { m_lister = std::move(lister); }

    QCompleter *completer() const { return m_completer; }
    int lookUps() const { return m_lookUps; }

    static QList<Port> serialPorts();

private:
    void refresh();

    QComboBox *m_selector;
    QStandardItemModel *m_model;
    QCompleter *m_completer;
    PortLister m_lister;
    int m_lookUps = 0;
};
