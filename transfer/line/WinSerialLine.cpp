// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/line/WinSerialLine.h"

#include "transfer/ports/PortNaming.h"

#include <qt_windows.h>

#include <algorithm>

namespace {

HANDLE toHandle(void *handle)
{
    return static_cast<HANDLE>(handle);
}

QString systemMessage(DWORD code)
{
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString text = length ? QString::fromWCharArray(buffer, int(length)).trimmed()
                          : QStringLiteral("System error %1.").arg(code);
    LocalFree(buffer);
    return text;
}

} // namespace

std::unique_ptr<SerialLine> SerialLine::create(QObject *, qint64 inputLimit)
{
    return std::make_unique<WinSerialLine>(inputLimit);
}

QSerialPort::SerialPortError WinSerialLine::openErrorFor(unsigned long code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return QSerialPort::DeviceNotFoundError;
    // A serial port that exists but will not open is held by another program.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return QSerialPort::PermissionError;
    default:
        return QSerialPort::OpenError;
    }
}

WinSerialLine::~WinSerialLine()
{
    close();
}

bool WinSerialLine::open(const QString &device, int baud)
{
    close();
    const std::wstring path = PortNaming::windowsDevicePath(device).toStdWString();
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      0, // not shared: one program at a time
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        m_openError = openErrorFor(code);
        m_openReason = systemMessage(code);
        return false;
    }
    m_handle = handle;
    m_openError = QSerialPort::NoError;
    m_openReason.clear();
    applyLineSettings(baud);
    setNonBlockingTimeouts();
    return true;
}

// Keeps whatever else the port has set; a port whose state cannot be read is
// still used as it is.
void WinSerialLine::applyLineSettings(int baud)
{
    DCB dcb = {};
    dcb.DCBlength = sizeof(dcb);
    if (!GetCommState(toHandle(m_handle), &dcb))
        return;
    dcb.BaudRate = DWORD(baud);
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    // A framing error must not stall the line until someone clears it.
    dcb.fAbortOnError = FALSE;
    SetCommState(toHandle(m_handle), &dcb);
    // Drivers without modem lines (pseudo-terminals, some adapters) refuse
    // these with ERROR_NOT_SUPPORTED; the DCB above already asks for the same.
    EscapeCommFunction(toHandle(m_handle), CLRDTR);
    EscapeCommFunction(toHandle(m_handle), CLRRTS);
}

// Reads return at once with what is waiting; writes give up after a bound
// far above what a short frame takes at 2400 baud.
void WinSerialLine::setNonBlockingTimeouts()
{
    COMMTIMEOUTS timeouts = {};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = 0;
    timeouts.WriteTotalTimeoutMultiplier = 10;
    timeouts.WriteTotalTimeoutConstant = 2000;
    SetCommTimeouts(toHandle(m_handle), &timeouts);
}

void WinSerialLine::close()
{
    if (!m_handle)
        return;
    CloseHandle(toHandle(m_handle));
    m_handle = nullptr;
}

void WinSerialLine::purge()
{
    if (!m_handle)
        return;
    PurgeComm(toHandle(m_handle), PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
}

// Wine reports nothing written on a pseudo-terminal although everything went
// out; stopping at a zero count keeps a retry from sending the bytes twice.
qint64 WinSerialLine::write(const QByteArray &bytes)
{
    if (!m_handle)
        return -1;
    qint64 total = 0;
    while (total < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = DWORD(bytes.size() - total);
        if (!WriteFile(toHandle(m_handle), bytes.constData() + total, chunk, &written, nullptr) ||
            written == 0)
            break;
        total += written;
    }
    // Waits until the driver has sent everything; drivers that cannot say
    // (ERROR_NOT_SUPPORTED under Wine) have passed the bytes on already.
    FlushFileBuffers(toHandle(m_handle));
    return total;
}

QByteArray WinSerialLine::readWaiting()
{
    QByteArray bytes;
    if (!m_handle)
        return bytes;
    DWORD errors = 0;
    COMSTAT status = {};
    ClearCommError(toHandle(m_handle), &errors, &status);
    // With the timeouts set at open a read returns at once with what is
    // waiting, so read until nothing more comes: the driver's count is only
    // a first guess (Wine's falls short on a pseudo-terminal).
    const qint64 chunk = std::max<qint64>(status.cbInQue, 4096);
    while (bytes.size() < m_inputLimit) {
        const qint64 want = std::min(chunk, m_inputLimit - bytes.size());
        const qsizetype start = bytes.size();
        bytes.resize(start + want);
        DWORD got = 0;
        const bool ok =
            ReadFile(toHandle(m_handle), bytes.data() + start, DWORD(want), &got, nullptr);
        bytes.resize(start + (ok ? qsizetype(got) : 0));
        if (!ok || got == 0)
            break;
    }
    return bytes;
}
