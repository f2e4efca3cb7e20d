// SPDX-License-Identifier: GPL-3.0-or-later
// trseq-sim: a simulated sequencer on a pseudo-terminal, for trying the setup
// tool without hardware and for reproducing bug reports.
#include "Version.h"
#include "process/StopSignals.h"
#include "protocol/PrintableText.h"
#include "sim/DeviceLink.h"
#include "sim/SimOptions.h"
#include "sim/SimulatedSequencer.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>

namespace {

QString timestamp(qint64 ms)
{
    return QStringLiteral("%1.%2").arg(ms / 1000, 4).arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// Lines for standard output that may go to a closed pipe: once a write
// fails, tracing stops and the simulator goes on answering.
class Output
{
public:
    Output() : m_stream(stdout) {}
    void line(const QString &text)
    {
        if (m_failed)
            return;
        m_stream << text << Qt::endl;
        if (m_stream.status() != QTextStream::Ok) {
            m_failed = true;
            QTextStream(stderr) << "trseq-sim: cannot write to standard output ("
                                << qt_error_string() << "); tracing stops\n";
        }
    }

private:
    QTextStream m_stream;
    bool m_failed = false;
};

// Each line received and each answer sent, timed; a long answer in short.
void traceExchange(SimulatedSequencer &sim, Output &out)
{
    QObject::connect(
        &sim, &SimulatedSequencer::lineReceived, &sim, [&out](qint64 at, const QByteArray &line) {
            out.line(timestamp(at) + QLatin1String(" <- ") + PrintableText::fromBytes(line));
        });
    QObject::connect(
        &sim, &SimulatedSequencer::bytesSent, &sim, [&out](qint64 at, const QByteArray &bytes) {
            const QByteArray shown = bytes.left(80);
            out.line(timestamp(at) + QLatin1String(" -> ") + PrintableText::fromBytes(shown) +
                     (bytes.size() > shown.size()
                          ? QStringLiteral(" ... (%1 bytes)").arg(bytes.size())
                          : QString()));
        });
}

int fatal(const QString &error)
{
    QTextStream(stderr) << "trseq-sim: " << error << '\n';
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A reader that went away must not take the simulator with it.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication::setApplicationName(QStringLiteral("trseq-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRSEQ_VERSION));

    SimOptions options;
    if (const std::optional<int> status = SimOptions::parse(app.arguments(), &options))
        return *status;
    SimulatedSequencer sim;
    sim.setImage(options.image);
    sim.setFirmware(options.firmware);
    sim.setFault(options.fault);

    QString error;
    if (!sim.start(&error))
        return fatal(error);
    DeviceLink link;
    if (!options.link.isEmpty() &&
        !link.place(sim.devicePath(), options.link, options.replaceLink, &error))
        return fatal(error);

    Output out;
    if (options.trace)
        traceExchange(sim, out);
    sim.setAutoPump(true);
    // SIGINT, SIGTERM and SIGHUP end the event loop, so the link and the
    // pseudo-terminal are cleaned up.
    StopSignals stopSignals(StopSignals::Caught::AlsoHangUp);
    QObject::connect(&stopSignals, &StopSignals::stopped, &app, &QCoreApplication::quit);

    out.line(options.link.isEmpty() ? sim.devicePath() : options.link);
    return app.exec();
}
