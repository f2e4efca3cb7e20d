// trseq-sim: a simulated sequencer on a pseudo-terminal, for trying the setup
// tool without hardware and for reproducing bug reports.
#include "SettingsImage.h"
#include "SimulatedSequencer.h"
#include "Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

int usageError(const QString &message)
{
    QTextStream(stderr) << "trseq-sim: " << message << " (see --help)\n";
    return 2;
}

QString printable(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes) {
        const uchar u = uchar(c);
        if (c == '\r')
            text += QLatin1String("\\r");
        else if (c == '\n')
            text += QLatin1String("\\n");
        else if (u >= 0x20 && u < 0x7F && c != '\\')
            text += QLatin1Char(c);
        else
            text += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return text;
}

QString timestamp(qint64 ms)
{
    return QStringLiteral("%1.%2").arg(ms / 1000, 4).arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// Only ever replaces a symbolic link, never a file someone cares about.
bool placeLink(const QString &device, const QString &link, QString *error)
{
    const QFileInfo info(link);
    if (info.isSymLink())
        QFile::remove(link);
    else if (info.exists()) {
        *error = QStringLiteral("%1 exists and is not a symbolic link").arg(link);
        return false;
    }
    if (!QFile::link(device, link)) {
        *error = QStringLiteral("cannot create the link %1").arg(link);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trseq-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRSEQ_VERSION));

    QStringList faultNames;
    for (SimulatedSequencer::Fault fault : SimulatedSequencer::allFaults())
        faultNames << SimulatedSequencer::faultName(fault);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a T/R sequencer on a pseudo-terminal. Prints the device to open, then answers "
        "the setup tool until interrupted."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption imageOption(QStringLiteral("image"),
                                         QStringLiteral("Starting settings image, 32 hex digits."),
                                         QStringLiteral("hex"), SettingsImage::DefaultImageText);
    const QCommandLineOption firmwareOption(
        QStringLiteral("firmware"), QStringLiteral("Firmware text, two characters."),
        QStringLiteral("text"), QString::fromLatin1(SimulatedSequencer::DefaultFirmware));
    const QCommandLineOption linkOption(
        QStringLiteral("link"), QStringLiteral("Also reach the device through this symbolic link."),
        QStringLiteral("path"));
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral("Misbehave on purpose: %1.").arg(faultNames.join(QStringLiteral(", "))),
        QStringLiteral("mode"), QStringLiteral("none"));
    const QCommandLineOption traceOption(
        QStringLiteral("trace"), QStringLiteral("Print every line received and sent, timed."));
    parser.addOptions({imageOption, firmwareOption, linkOption, faultOption, traceOption});

    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(helpOption)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(versionOption)) {
        QTextStream(stdout) << "trseq-sim " << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(
            QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));

    SimulatedSequencer sim;
    const QByteArray image = parser.value(imageOption).toLatin1();
    if (!sim.setImage(image))
        return usageError(QStringLiteral("--image needs 32 hexadecimal digits"));
    const QByteArray firmware = parser.value(firmwareOption).toLatin1();
    if (firmware.size() != 2)
        return usageError(QStringLiteral("--firmware needs two characters"));
    sim.setFirmware(firmware);
    const auto fault = SimulatedSequencer::faultFromName(parser.value(faultOption));
    if (!fault)
        return usageError(QStringLiteral("unknown fault mode %1").arg(parser.value(faultOption)));
    sim.setFault(*fault);

    QString error;
    if (!sim.start(&error)) {
        QTextStream(stderr) << "trseq-sim: " << error << '\n';
        return 1;
    }
    const QString link = parser.value(linkOption);
    if (!link.isEmpty() && !placeLink(sim.devicePath(), link, &error)) {
        QTextStream(stderr) << "trseq-sim: " << error << '\n';
        return 1;
    }

    QTextStream out(stdout);
    if (parser.isSet(traceOption)) {
        QObject::connect(&sim, &SimulatedSequencer::lineReceived, &app,
                         [&out](qint64 at, const QByteArray &line) {
                             out << timestamp(at) << " <- " << printable(line) << Qt::endl;
                         });
        QObject::connect(&sim, &SimulatedSequencer::bytesSent, &app,
                         [&out](qint64 at, const QByteArray &bytes) {
                             const QByteArray shown = bytes.left(80);
                             out << timestamp(at) << " -> " << printable(shown)
                                 << (bytes.size() > shown.size()
                                         ? QStringLiteral(" ... (%1 bytes)").arg(bytes.size())
                                         : QString())
                                 << Qt::endl;
                         });
    }
    sim.setAutoPump(true);

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        std::signal(SIGHUP, onSignal);
    }
    QSocketNotifier stopper(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stopper, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

    out << (link.isEmpty() ? sim.devicePath() : link) << Qt::endl;
    const int status = app.exec();
    if (!link.isEmpty() && QFileInfo(link).isSymLink())
        QFile::remove(link);
    return status;
}
