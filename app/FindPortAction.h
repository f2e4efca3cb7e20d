// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ports/PortFinder.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QComboBox;
class QPushButton;
class QTimer;

// "Find Port...": asks the user to plug the adapter in, watches the list of
// serial ports for a minute, and puts the port that appears into the port
// selector. Only the list is read; nothing is sent to any port.
class FindPortAction : public QObject
{
    Q_OBJECT

public:
    explicit FindPortAction(QComboBox *selector);

    QPushButton *button() const { return m_button; }
    // The box that asks and then tells what was found, while it is up.
    QMessageBox *box() const { return m_box; }

    // Replaceable for tests: where the ports come from and how often they
    // are looked at (the patience stays a minute's worth of looks).
    void setPortSource(PortListSource &source) { m_source = &source; }
    void setPollInterval(int milliseconds);

    void start();

signals:
    void portFound(const SerialPortEntry &port);

private:
    void poll();
    void finish(const QString &text);

    QComboBox *m_selector;
    QPushButton *m_button;
    QTimer *m_timer;
    PortListSource *m_source;
    std::optional<PortFinder> m_finder;
    QPointer<QMessageBox> m_box;
    int m_polls = 0;
};
