#include "SimulatedSequencer.h"

#include "ImageLayout.h"
#include "SettingsFrames.h"
#include "SettingsImage.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int MaxPartialLine = 4096;
constexpr int ReadChunk = 4096;

QByteArray stripLineEnd(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

int baudOf(speed_t speed)
{
    switch (speed) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    default:
        return -1;
    }
}

QByteArray floodBytes()
{
    QByteArray bytes(SimulatedSequencer::FloodSize, Qt::Uninitialized);
    QRandomGenerator random(0x5eed);
    for (char &c : bytes)
        c = char(random.bounded(256));
    // Make sure the awkward bytes are there whatever the generator gives.
    bytes[0] = '\0';
    bytes[1] = char(0xFF);
    return bytes;
}

// 32 bytes that look nothing like hex digits, control bytes included.
QByteArray garbageImage()
{
    QByteArray bytes(ImageLayout::TextLength, 'Z');
    bytes[1] = '?';
    bytes[5] = '\0';
    bytes[9] = char(0xFF);
    bytes[13] = '\x1b';
    bytes[20] = ' ';
    return bytes;
}

} // namespace

QList<SimulatedSequencer::Fault> SimulatedSequencer::allFaults()
{
    return {Fault::None,         Fault::Silent,          Fault::Late,
            Fault::Truncated,    Fault::WrongTerminator, Fault::LowercaseEcho,
            Fault::IgnoreWrites, Fault::Garbage,         Fault::Flood,
            Fault::HangUp};
}

QString SimulatedSequencer::faultName(Fault fault)
{
    switch (fault) {
    case Fault::None:
        return QStringLiteral("none");
    case Fault::Silent:
        return QStringLiteral("silent");
    case Fault::Late:
        return QStringLiteral("late");
    case Fault::Truncated:
        return QStringLiteral("truncated");
    case Fault::WrongTerminator:
        return QStringLiteral("wrong-terminator");
    case Fault::LowercaseEcho:
        return QStringLiteral("lowercase-echo");
    case Fault::IgnoreWrites:
        return QStringLiteral("ignore-writes");
    case Fault::Garbage:
        return QStringLiteral("garbage");
    case Fault::Flood:
        return QStringLiteral("flood");
    case Fault::HangUp:
        return QStringLiteral("hang-up");
    }
    return QString();
}

std::optional<SimulatedSequencer::Fault> SimulatedSequencer::faultFromName(const QString &name)
{
    for (Fault fault : allFaults()) {
        if (faultName(fault) == name)
            return fault;
    }
    return std::nullopt;
}

SimulatedSequencer::SimulatedSequencer(QObject *parent)
    : QObject(parent), m_image(SettingsImage::DefaultImageText.toLatin1())
{
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    m_clock = [steady] { return steady->elapsed(); };
}

SimulatedSequencer::~SimulatedSequencer()
{
    stop();
}

bool SimulatedSequencer::start(QString *error)
{
    stop();
    const auto fail = [&](const char *what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                  QString::fromLocal8Bit(std::strerror(errno)));
        stop();
        return false;
    };
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail("posix_openpt");
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return fail("unlockpt");
    const char *name = ptsname(m_master);
    if (!name)
        return fail("ptsname");
    m_devicePath = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_slave < 0)
        return fail("open slave");
    termios settings;
    if (tcgetattr(m_slave, &settings) == 0) {
        cfmakeraw(&settings);
        tcsetattr(m_slave, TCSANOW, &settings);
    }
    const int flags = fcntl(m_master, F_GETFL);
    fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
    m_hungUp = false;
    updateNotifiers();
    return true;
}

// Hanging up happens inside a notifier's own signal, so the notifiers are
// switched off now and deleted once control is back in the event loop.
void SimulatedSequencer::dropNotifiers()
{
    for (QSocketNotifier **notifier : {&m_readNotifier, &m_writeNotifier}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
}

void SimulatedSequencer::stop()
{
    dropNotifiers();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = -1;
    m_slave = -1;
    m_output.clear();
    m_scheduled.clear();
    m_partialLine.clear();
}

bool SimulatedSequencer::isImage(const QByteArray &image)
{
    if (image.size() != ImageLayout::TextLength)
        return false;
    for (const char c : image) {
        if (!std::isxdigit(uchar(c)))
            return false;
    }
    return true;
}

bool SimulatedSequencer::setImage(const QByteArray &image)
{
    if (!isImage(image))
        return false;
    m_image = image.toUpper();
    return true;
}

void SimulatedSequencer::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void SimulatedSequencer::setAutoPump(bool on)
{
    m_autoPump = on;
    if (on && !m_dueTimer) {
        m_dueTimer = new QTimer(this);
        m_dueTimer->setSingleShot(true);
        m_dueTimer->setTimerType(Qt::PreciseTimer);
        connect(m_dueTimer, &QTimer::timeout, this, &SimulatedSequencer::pump);
    }
    updateNotifiers();
}

void SimulatedSequencer::updateNotifiers()
{
    if (!m_autoPump || m_master < 0) {
        dropNotifiers();
        return;
    }
    if (!m_readNotifier) {
        m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
        connect(m_readNotifier, &QSocketNotifier::activated, this, &SimulatedSequencer::pump);
    }
    if (!m_writeNotifier) {
        m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
        connect(m_writeNotifier, &QSocketNotifier::activated, this, &SimulatedSequencer::pump);
    }
    m_writeNotifier->setEnabled(!m_output.isEmpty());
}

void SimulatedSequencer::pump()
{
    if (m_master < 0)
        return;
    readAvailable();
    if (m_master < 0)
        return;
    sendDue();
    flushOutput();
    updateNotifiers();
    scheduleNextPump();
}

void SimulatedSequencer::readAvailable()
{
    char buffer[ReadChunk];
    for (;;) {
        // A zero-timeout poll also pushes bytes the kernel still holds for
        // this side of the pair, so a pump right after a send sees them.
        pollfd pfd{m_master, POLLIN, 0};
        if (::poll(&pfd, 1, 0) <= 0 || !(pfd.revents & POLLIN))
            return;
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            return;
        const QByteArray bytes(buffer, int(n));
        const qint64 at = now();
        record(at, bytes);
        for (const char c : bytes) {
            m_partialLine.append(c);
            if (c == '\n') {
                const QByteArray line = m_partialLine;
                m_partialLine.clear();
                recordLine(at, line);
                emit lineReceived(at, line);
                handleLine(line);
                if (m_master < 0)
                    return;
            } else if (m_partialLine.size() > MaxPartialLine) {
                m_partialLine = m_partialLine.right(MaxPartialLine / 2);
            }
        }
    }
}

void SimulatedSequencer::record(qint64 at, const QByteArray &bytes)
{
    m_arrivals.append({at, bytes});
    m_recordedBytes += bytes.size();
    while (m_recordedBytes > MaxRecordedBytes && m_arrivals.size() > 1) {
        m_recordedBytes -= m_arrivals.first().bytes.size();
        m_arrivals.removeFirst();
    }
}

void SimulatedSequencer::recordLine(qint64 at, const QByteArray &line)
{
    ++m_linesSeen;
    m_lines.append({at, line});
    if (m_lines.size() > MaxRecordedLines)
        m_lines.removeFirst();
}

void SimulatedSequencer::handleLine(const QByteArray &line)
{
    if (m_fault == Fault::HangUp && m_linesSeen >= m_hangUpAfterLines) {
        hangUp();
        return;
    }
    if (m_fault == Fault::Silent)
        return;
    const QByteArray content = stripLineEnd(line);
    if (content == "S")
        answerSettingsRequest();
    else if (content.startsWith('U'))
        storeFrame(content);
}

qint64 SimulatedSequencer::backlog() const
{
    qint64 bytes = m_output.size();
    for (const Scheduled &s : m_scheduled)
        bytes += s.bytes.size();
    return bytes;
}

void SimulatedSequencer::answerSettingsRequest()
{
    if (backlog() >= MaxBacklog)
        return;
    const qint64 delay = m_fault == Fault::Late ? m_lateDelay : 0;
    m_scheduled.append(
        {now() + delay, m_fault == Fault::Flood ? floodBytes() : settingsResponse()});
}

QByteArray SimulatedSequencer::settingsResponse() const
{
    QByteArray image = m_image;
    if (m_fault == Fault::LowercaseEcho)
        image = image.toLower();
    if (m_fault == Fault::Garbage)
        image = garbageImage();
    QByteArray response = ResponseLead + m_firmware + image + "\r\n";
    if (m_fault == Fault::Truncated)
        response.truncate(m_truncatedLength);
    // The line feed that ends the answer, at position 37 when the firmware
    // text has its two characters.
    if (m_fault == Fault::WrongTerminator)
        response.back() = '\r';
    return response;
}

void SimulatedSequencer::storeFrame(const QByteArray &content)
{
    if (m_fault == Fault::IgnoreWrites || content.size() != 35)
        return;
    const QByteArray image = content.mid(1, ImageLayout::TextLength);
    if (!isImage(image) || SettingsFrames::frameChecksum(image) != content.mid(33, 2))
        return;
    m_image = image.toUpper();
}

void SimulatedSequencer::sendDue()
{
    const qint64 t = now();
    for (auto it = m_scheduled.begin(); it != m_scheduled.end();) {
        if (it->due <= t) {
            m_output += it->bytes;
            emit bytesSent(t, it->bytes);
            it = m_scheduled.erase(it);
        } else {
            ++it;
        }
    }
}

void SimulatedSequencer::flushOutput()
{
    while (!m_output.isEmpty()) {
        const ssize_t n = ::write(m_master, m_output.constData(), size_t(m_output.size()));
        if (n <= 0)
            return;
        m_output.remove(0, int(n));
    }
}

void SimulatedSequencer::hangUp()
{
    m_hungUp = true;
    stop();
}

void SimulatedSequencer::scheduleNextPump()
{
    if (!m_autoPump || !m_dueTimer || m_scheduled.isEmpty())
        return;
    qint64 next = m_scheduled.first().due;
    for (const Scheduled &s : m_scheduled)
        next = qMin(next, s.due);
    m_dueTimer->start(int(qBound(qint64(0), next - now(), qint64(24 * 3600 * 1000))));
}

SimulatedSequencer::LineSettings SimulatedSequencer::lineSettings() const
{
    LineSettings result;
    termios t;
    if (m_slave < 0 || tcgetattr(m_slave, &t) != 0)
        return result;
    result.baud = baudOf(cfgetospeed(&t));
    switch (t.c_cflag & CSIZE) {
    case CS5:
        result.dataBits = 5;
        break;
    case CS6:
        result.dataBits = 6;
        break;
    case CS7:
        result.dataBits = 7;
        break;
    default:
        result.dataBits = 8;
        break;
    }
    result.parity = t.c_cflag & PARENB;
    result.twoStopBits = t.c_cflag & CSTOPB;
    result.hardwareFlow = t.c_cflag & CRTSCTS;
    result.softwareFlow = t.c_iflag & (IXON | IXOFF);
    result.raw = !(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) && !(t.c_oflag & OPOST) &&
                 !(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP));
    return result;
}

QByteArray SimulatedSequencer::receivedBytes() const
{
    QByteArray all;
    for (const Arrival &a : m_arrivals)
        all += a.bytes;
    return all;
}

void SimulatedSequencer::clearRecord()
{
    m_arrivals.clear();
    m_recordedBytes = 0;
    m_lines.clear();
    m_linesSeen = 0;
}
