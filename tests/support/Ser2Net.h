// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

// A port number nobody on 127.0.0.1 listens at this moment.
inline quint16 freeNetworkPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Debian's ser2net in the foreground with a configuration of its own, on
// 127.0.0.1: one RFC 2217 and one raw port in front of a device, both set
// to 9600 baud, and a raw port in front of a device that does not exist.
struct Ser2Net
{
    QTemporaryDir dir;
    QProcess process;
    quint16 rfc2217 = freeNetworkPort();
    quint16 raw = freeNetworkPort();
    quint16 missing = freeNetworkPort();

    static QString program()
    {
        return QStandardPaths::findExecutable(QStringLiteral("ser2net"),
                                              {QStringLiteral("/usr/sbin")});
    }
    static bool installed() { return !program().isEmpty(); }

    static QString url(const char *scheme, quint16 port)
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(QLatin1String(scheme)).arg(port);
    }

    // Serves the device; true once the server listens.
    bool start(const QString &device)
    {
        const QString config = dir.filePath(QStringLiteral("ser2net.yaml"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const QString connection = QStringLiteral("connection: &c%1\n"
                                                  "    accepter: %2tcp,127.0.0.1,%1\n"
                                                  "    connector: serialdev,%3,9600n81,local\n");
        file.write((connection.arg(rfc2217).arg(QStringLiteral("telnet(rfc2217),"), device) +
                    connection.arg(raw).arg(QString(), device) +
                    connection.arg(missing).arg(QString(), dir.filePath(QStringLiteral("none"))))
                       .toUtf8());
        file.close();
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program(), {QStringLiteral("-n"), QStringLiteral("-c"), config});
        if (!process.waitForStarted())
            return false;
        for (int attempt = 0; attempt < 100; ++attempt) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, missing);
            if (probe.waitForConnected(100))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

    ~Ser2Net()
    {
        process.terminate();
        process.waitForFinished(3000);
    }
};
