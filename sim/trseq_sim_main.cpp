// trseq-sim: a simulated sequencer on a pseudo-terminal, for trying the setup
// tool without hardware and for reproducing bug reports.
#include "PrintableText.h"
#include "SettingsImage.h"
#include "SimulatedSequencer.h"
#include "Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTextStream>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

int wakeUpPipe[2] = {-1, -1};

// May run between any two instructions of the program: writes one byte and
// leaves errno as it was. The pipe does not block, so a storm of signals
// that fills it loses bytes, never the process.
void onSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeUpPipe[1], &byte, 1);
    errno = savedErrno;
}

bool makeNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
           ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

bool catchStopSignals()
{
    if (::pipe(wakeUpPipe) != 0 || !makeNonBlocking(wakeUpPipe[0]) ||
        !makeNonBlocking(wakeUpPipe[1]))
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    return true;
}

void drainWakeUps()
{
    char bytes[256];
    while (::read(wakeUpPipe[0], bytes, sizeof bytes) > 0) {
    }
}

int usageError(const QString &message)
{
    QTextStream(stderr) << "trseq-sim: " << message << " (see --help)\n";
    return 2;
}

QString timestamp(qint64 ms)
{
    return QStringLiteral("%1.%2").arg(ms / 1000, 4).arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QByteArray linkTarget(const QString &link)
{
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t n =
        ::readlink(QFile::encodeName(link).constData(), target.data(), size_t(target.size()));
    return n < 0 ? QByteArray() : target.left(int(n));
}

// Never replaces a file, and another link only when told to: it may be
// someone else's (a /dev/serial/by-id/ link, a second simulator's).
bool placeLink(const QString &device, const QString &link, bool replace, QString *error)
{
    const QFileInfo info(link);
    const QByteArray target = QFile::encodeName(device);
    if (info.isSymLink() && !replace) {
        *error = QStringLiteral("%1 is already a link to %2; --replace-link replaces it")
                     .arg(link, QFile::decodeName(linkTarget(link)));
        return false;
    }
    if (info.isSymLink()) {
        // A new link under a name of its own, renamed over the old one in one step.
        const QString temporary =
            QStringLiteral("%1.trseq-sim-%2").arg(link).arg(QCoreApplication::applicationPid());
        const QByteArray name = QFile::encodeName(temporary);
        if (::symlink(target.constData(), name.constData()) != 0 ||
            ::rename(name.constData(), QFile::encodeName(link).constData()) != 0) {
            *error = QStringLiteral("cannot replace the link %1: %2").arg(link, qt_error_string());
            ::unlink(name.constData());
            return false;
        }
        return true;
    }
    if (info.exists()) {
        *error = QStringLiteral("%1 exists and is not a symbolic link").arg(link);
        return false;
    }
    if (::symlink(target.constData(), QFile::encodeName(link).constData()) != 0) {
        *error = QStringLiteral("cannot create the link %1: %2").arg(link, qt_error_string());
        return false;
    }
    return true;
}

// Another simulator may have put its own link there meanwhile.
void removeOwnLink(const QString &device, const QString &link)
{
    if (linkTarget(link) == QFile::encodeName(device))
        ::unlink(QFile::encodeName(link).constData());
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A reader that went away must not take the simulator with it.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication::setApplicationName(QStringLiteral("trseq-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRSEQ_VERSION));

    QStringList faultNames;
    for (SimulatedSequencer::Fault fault : SimulatedSequencer::allFaults())
        faultNames << SimulatedSequencer::faultName(fault);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a T/R sequencer on a pseudo-terminal. Prints the device to open, then answers "
        "the setup tool until interrupted.\n\nExample:\n"
        "  trseq-sim --link \"$XDG_RUNTIME_DIR/ttySEQ\" --trace\n"
        "  trseq-setup --port \"$XDG_RUNTIME_DIR/ttySEQ\""));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption imageOption(QStringLiteral("image"),
                                         QStringLiteral("Starting settings image, 32 hex digits."),
                                         QStringLiteral("hex"), SettingsImage::DefaultImageText);
    const QCommandLineOption firmwareOption(
        QStringLiteral("firmware"), QStringLiteral("Firmware text, two characters."),
        QStringLiteral("text"), QString::fromLatin1(SimulatedSequencer::DefaultFirmware));
    const QCommandLineOption linkOption(
        QStringLiteral("link"),
        QStringLiteral("Also reach the device through this symbolic link, which must not exist "
                       "yet; a private directory such as $XDG_RUNTIME_DIR is the place for it."),
        QStringLiteral("path"));
    const QCommandLineOption replaceLinkOption(
        QStringLiteral("replace-link"),
        QStringLiteral("Let --link replace a symbolic link that is already there."));
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral("Misbehave on purpose: %1.").arg(faultNames.join(QStringLiteral(", "))),
        QStringLiteral("mode"), QStringLiteral("none"));
    const QCommandLineOption traceOption(
        QStringLiteral("trace"), QStringLiteral("Print every line received and sent, timed."));
    parser.addOptions(
        {imageOption, firmwareOption, linkOption, replaceLinkOption, faultOption, traceOption});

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
    if (!link.isEmpty() &&
        !placeLink(sim.devicePath(), link, parser.isSet(replaceLinkOption), &error)) {
        QTextStream(stderr) << "trseq-sim: " << error << '\n';
        return 1;
    }

    Output out;
    if (parser.isSet(traceOption)) {
        QObject::connect(&sim, &SimulatedSequencer::lineReceived, &app,
                         [&out](qint64 at, const QByteArray &line) {
                             out.line(timestamp(at) + QLatin1String(" <- ") +
                                      PrintableText::fromBytes(line));
                         });
        QObject::connect(
            &sim, &SimulatedSequencer::bytesSent, &app, [&out](qint64 at, const QByteArray &bytes) {
                const QByteArray shown = bytes.left(80);
                out.line(timestamp(at) + QLatin1String(" -> ") + PrintableText::fromBytes(shown) +
                         (bytes.size() > shown.size()
                              ? QStringLiteral(" ... (%1 bytes)").arg(bytes.size())
                              : QString()));
            });
    }
    sim.setAutoPump(true);

    std::unique_ptr<QSocketNotifier> stopper;
    if (catchStopSignals()) {
        stopper = std::make_unique<QSocketNotifier>(wakeUpPipe[0], QSocketNotifier::Read);
        QObject::connect(stopper.get(), &QSocketNotifier::activated, &app, [] {
            drainWakeUps();
            QCoreApplication::quit();
        });
    }

    out.line(link.isEmpty() ? sim.devicePath() : link);
    const int status = app.exec();
    if (!link.isEmpty())
        removeOwnLink(sim.devicePath(), link);
    return status;
}
