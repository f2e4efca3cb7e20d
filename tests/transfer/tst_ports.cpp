// SPDX-License-Identifier: GPL-3.0-or-later
// The serial ports as the user meets them: each shown with its details,
// the adapter found by plugging it in, and every failure to open a port
// explained with what to do. The explanations are tried on recorded port
// lists, holders and groups, and for real on pseudo-terminals: one held by
// this test, and one this user may not open.
#include "sim/PseudoTerminal.h"
#include "tests/support/CliRun.h"
#include "tests/support/VirtualWait.h"
#include "transfer/ports/OpenFailure.h"
#include "transfer/ports/PortFinder.h"
#include "transfer/ports/PortNaming.h"
#include "transfer/ports/PortSystem.h"
#include "transfer/ports/SerialPortListing.h"

#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a USB adapter entry with every detail filled in (description, maker, serial number,
// vendor and product ids, and the stable by-id name), so shownLine and typedNames can be checked
// with all of their parts.
SerialPortEntry usbAdapter(const QString &device)
{
    SerialPortEntry port{device, QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI")};
    port.serialNumber = QStringLiteral("A10K3XQ2");
    port.vendorId = 0x0403;
    port.productId = 0x6001;
    port.stableName =
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3XQ2-if00-port0");
    return port;
}

// Builds a Windows entry whose device is in the \\.\COMn form. For example, 5 and "USB Serial
// Port" give device "\\.\COM5", portNumber 5 and friendlyName "USB Serial Port (COM5)".
SerialPortEntry windowsPort(int number, const QString &description)
{
    SerialPortEntry port{QStringLiteral("\\\\.\\COM%1").arg(number), description, QString()};
    port.portNumber = number;
    port.friendlyName = description + QStringLiteral(" (COM%1)").arg(number);
    return port;
}

// A port with no description and no maker; it is shown as its device path alone, and it stays in
// every recorded list as the port that is never new.
const SerialPortEntry BuiltIn{QStringLiteral("/dev/ttyS0"), QString(), QString()};

// Answers holder questions from two lists that each test sets, instead of asking the system.
// holdersOf ignores which device is asked about, and isRunning only checks names in running.
class RecordedHolders : public PortHolderLookup
{
public:
    QList<PortHolder> holdersOf(const QString &) override { return holders; }
    bool isRunning(const QString &program) override { return running.contains(program); }
    QList<PortHolder> holders;
    QStringList running;
};

// Answers system questions with fixed facts: the user is "alice", and the device belongs to root
// and the group dialout with mode 0660. hasGroup and listed are set per test row, and access can
// be reset to say that nothing is known of the device.
class RecordedFacts : public PortSystemFacts
{
public:
    std::optional<DeviceAccess> accessOf(const QString &) override { return access; }
    QString userName() override { return QStringLiteral("alice"); }
    bool hasGroupNow(const QString &) override { return hasGroup; }
    bool isListedInGroup(const QString &) override { return listed; }
    // The third field is set true only for the group root in the rows below, where the hint must
    // call the group the system's own and must not advise joining it.
    std::optional<DeviceAccess> access =
        DeviceAccess{QStringLiteral("root"), QStringLiteral("dialout"), false, 0660};
    bool hasGroup = false;
    bool listed = false;
};

// A port this test holds as another program would: open, and locked.
struct HeldPort
{
    // Owns the pseudo-terminal; lock is a second descriptor on the same device, and -1 means it
    // was never opened.
    PseudoTerminal terminal;
    int lock = -1;
    // Only the extra descriptor is closed here; the pseudo-terminal is left to its own member.
    ~HeldPort()
    {
        if (lock >= 0)
            ::close(lock);
    }
    // Opens the pseudo-terminal, then opens its device a second time and takes an exclusive,
    // non-blocking flock on it, so that a later opener finds it held. Returns false if any step
    // fails; a descriptor whose lock failed is still closed by the destructor.
    bool open()
    {
        QString error;
        if (!terminal.open(&error))
            return false;
        // O_NOCTTY keeps the terminal from becoming this process's controlling terminal when it is
        // opened.
        lock = ::open(QFile::encodeName(terminal.devicePath()).constData(), O_RDWR | O_NOCTTY);
        return lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0;
    }
};

} // namespace

class TestPorts : public QObject
{
    Q_OBJECT

private slots:
    void portsShowTheirDetails();
    void finderNamesTheAdapterPluggedIn();
    void finderGivesUpAfterAMinute();
    void typedTextNamesAPortOrADevice_data();
    void typedTextNamesAPortOrADevice();

    void failureSaysWhyAndWhatToDo_data();
    void failureSaysWhyAndWhatToDo();
    void brailleServiceIsExplainedNotRemoved();
    void missingPortListsThePortsThatExist();
    void networkPortFailureGivesItsReasonAlone_data();
    void networkPortFailureGivesItsReasonAlone();

    void permissionAdviceFollowsTheMode_data();
    void permissionAdviceFollowsTheMode();

    void heldPortNamesItsHolder();
    void refusedPortNamesTheGroupAndTheCommand_data();
    void refusedPortNamesTheGroupAndTheCommand();

private:
    // Passes the three recorded members by pointer, so whatever a test sets on them before calling
    // failure is what describe sees.
    PortEnvironment environment() { return {&m_ports, &m_holders, &m_facts}; }
    // The device name goes in as both of the first two arguments of describe, and the error and
    // the reason are passed through unchanged.
    OpenFailure failure(const QString &device, QSerialPort::SerialPortError error,
                        const QString &reason)
    {
        return OpenFailure::describe(device, device, error, reason, environment());
    }

    RecordedPortList m_ports;
    RecordedHolders m_holders;
    RecordedFacts m_facts;
};

void TestPorts::portsShowTheirDetails()
{
    const SerialPortEntry usb = usbAdapter(QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(usb.shownLine(),
             QStringLiteral("/dev/ttyUSB0  FT232R USB UART, FTDI, USB 0403:6001, serial A10K3XQ2, "
                            "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3XQ2-if00-port0"));
    // A Linux device can be typed in three ways: its full path, its base name, or its stable by-id
    // name, in that order.
    QCOMPARE(usb.typedNames(), (QStringList{QStringLiteral("/dev/ttyUSB0"),
                                            QStringLiteral("ttyUSB0"), usb.stableName}));
    const SerialPortEntry com = windowsPort(5, QStringLiteral("USB Serial Port"));
    QCOMPARE(com.shownLine(), QStringLiteral("COM5  USB Serial Port (COM5)"));
    QVERIFY(com.typedNames().contains(QStringLiteral("COM5")));
    QVERIFY(com.typedNames().contains(QStringLiteral("USB Serial Port (COM5)")));
    // What an adapter calls itself is shown, never obeyed.
    SerialPortEntry odd{QStringLiteral("/dev/ttyUSB1"), QStringLiteral("UART\x1b[2J\n"), QString()};
    // Control characters in what the adapter reports are shown escaped as \x1b and \n, and are
    // never written out raw.
    QCOMPARE(odd.shownLine(), QStringLiteral("/dev/ttyUSB1  UART\\x1b[2J\\n"));
    QCOMPARE(BuiltIn.shownLine(), QStringLiteral("/dev/ttyS0"));
}

// The adapter was in when the search began: it is unplugged, then plugged
// back in, and only then named; the built-in port never is.
void TestPorts::finderNamesTheAdapterPluggedIn()
{
    const SerialPortEntry usb = usbAdapter(QStringLiteral("/dev/ttyUSB0"));
    // Each inner list is one look at the ports. The first look finds the adapter already in, so it
    // is not new; it is gone in the third and fourth looks and back in the fifth. Five looks are
    // four waits apart, so the clock reads 4 * PollInterval.
    RecordedPortList ports({{BuiltIn, usb}, {BuiltIn, usb}, {BuiltIn}, {BuiltIn}, {BuiltIn, usb}});
    PortFinder finder(ports);
    VirtualWait wait;
    const std::optional<SerialPortEntry> found = finder.waitForNewPort(wait);
    QVERIFY(found);
    QCOMPARE(found->device, usb.device);
    QCOMPARE(found->stableName, usb.stableName);
    QCOMPARE(wait.now(), qint64(4 * PortFinder::PollInterval));

    // Stopped by the user: no more looks.
    RecordedPortList quiet({{BuiltIn}});
    PortFinder stopped(quiet);
    int looks = 0;
    // The stop check first returns true on its fourth call. The expected count of list reads, 1 +
    // 3, is the first look plus three more before the stop ends the wait, and no port is returned.
    QVERIFY(!stopped.waitForNewPort(wait, [&] { return ++looks > 3; }));
    QCOMPARE(quiet.lookUps(), 1 + 3);
}

void TestPorts::finderGivesUpAfterAMinute()
{
    // The single look never changes, so the finder waits until its patience runs out; the clock
    // shows exactly Patience, and no port is returned.
    RecordedPortList ports({{BuiltIn}});
    PortFinder finder(ports);
    VirtualWait wait;
    QVERIFY(!finder.waitForNewPort(wait));
    QCOMPARE(wait.now(), qint64(PortFinder::Patience));
    QCOMPARE(PortFinder::Instruction,
             QStringLiteral("Unplug the adapter (or leave it out), then plug it in"));
}

// The window's port selector and trseq-cli --port take typed text by this
// one rule.
void TestPorts::typedTextNamesAPortOrADevice_data()
{
    // number is nonzero only when the text names a port by its listed number, and device is set
    // only when the text is kept as a device name. Only plain decimals from 1 to 255, with no
    // sign, space or leading zero, count as numbers.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("namesAPort");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("device");
    QTest::newRow("1") << "1" << true << 1 << QString();
    QTest::newRow("highest") << "255" << true << 255 << QString();
    // "07" is refused outright rather than kept as a device name, as are the other number-like
    // rows and "first".
    QTest::newRow("leading zero") << "07" << false << 0 << QString();
    QTest::newRow("leading space") << " 1" << false << 0 << QString();
    QTest::newRow("plus sign") << "+5" << false << 0 << QString();
    QTest::newRow("0") << "0" << false << 0 << QString();
    QTest::newRow("above the highest") << "256" << false << 0 << QString();
    QTest::newRow("negative") << "-3" << false << 0 << QString();
    QTest::newRow("word") << "first" << false << 0 << QString();
    QTest::newRow("empty") << "" << false << 0 << QString();
    QTest::newRow("path") << "/dev/ttyUSB0" << true << 0 << "/dev/ttyUSB0";
    QTest::newRow("device name") << "ttyACM0" << true << 0 << "ttyACM0";
    QTest::newRow("COM name") << "COM12" << true << 0 << "COM12";
    // Text kept as a device name is kept byte for byte, control characters included; whether such
    // a device exists is left to the attempt to open it.
    QTest::newRow("control bytes") << "tty\x1b[2J" << true << 0 << "tty\x1b[2J";
    QTest::newRow("RFC 2217, as typed")
        << "RFC2217://Shack:2000" << true << 0 << "RFC2217://Shack:2000";
    QTest::newRow("raw TCP, IPv6") << "tcp://[::1]:4000" << true << 0 << "tcp://[::1]:4000";
    // Text in one of the two network schemes is passed on as typed even when it is malformed, so
    // the port's own parse gives the reason; any other scheme is refused here.
    QTest::newRow("malformed URL, refused by the port")
        << "tcp://no port" << true << 0 << "tcp://no port";
    QTest::newRow("not a scheme") << "http://shack:80" << false << 0 << QString();
}

void TestPorts::typedTextNamesAPortOrADevice()
{
    QFETCH(QString, text);
    QFETCH(bool, namesAPort);
    QFETCH(int, number);
    QFETCH(QString, device);
    const std::optional<PortNaming::TypedPort> port = PortNaming::portForText(text);
    QCOMPARE(port.has_value(), namesAPort);
    if (!port)
        return;
    QCOMPARE(port->number, number);
    QCOMPARE(port->device, device);
}

void TestPorts::failureSaysWhyAndWhatToDo_data()
{
    // The error is kept as an int so the column needs no meta-type; said and notSaid are fragments
    // that the hint must contain or must lack.
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("hasGroup");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QList<PortHolder>>("holders");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("notSaid");
    QTest::addColumn<QStringList>("running"); // programs whose open files cannot be seen
    const int denied = QSerialPort::PermissionError;
    const QString permission = QStringLiteral("Permission denied");
    const QString locked = QStringLiteral("The port is locked by another program.");
    // Permission denied while not in the group: name the group and the user, give the usermod
    // command, and say that a new login is needed.
    QTest::newRow("not in the group")
        << denied << permission << false << false << QList<PortHolder>()
        << QStringList{"group \"dialout\"", "\"alice\" is not in it",
                       "sudo usermod -aG dialout alice", "new login"}
        << QStringList{} << QStringList{};
    // The user is listed in the group but this login does not have it yet, so only logging in
    // again is advised, never usermod.
    QTest::newRow("added, not logged in again")
        << denied << permission << false << true << QList<PortHolder>()
        << QStringList{"group \"dialout\"", "added to it after this login", "log in again"}
        << QStringList{"usermod"} << QStringList{};
    // The user has the group and the mode allows it, yet access is refused, so the hint turns to a
    // security policy.
    QTest::newRow("in the group, which may read and write it")
        << denied << permission << true << false << QList<PortHolder>()
        << QStringList{"which the user \"alice\" has", "mode 0660 lets that group",
                       "security policy"}
        << QStringList{"usermod"} << QStringList{};
    QTest::newRow("held by a terminal program")
        << denied << locked << false << false
        << QList<PortHolder>{{4242, QStringLiteral("minicom")}}
        << QStringList{"using this port: minicom (process 4242). Close it"}
        << QStringList{"usermod", "few seconds"} << QStringList{};
    // ModemManager is advised as something to wait for ("try again in a few seconds"), not
    // something to close.
    QTest::newRow("ModemManager probing")
        << denied << QStringLiteral("Device or resource busy") << false << false
        << QList<PortHolder>{{812, QStringLiteral("ModemManager")}}
        << QStringList{"ModemManager (process 812)", "try again in a few seconds"}
        << QStringList{"Close it"} << QStringList{};
    QTest::newRow("holder not to be seen")
        << denied << locked << false << false << QList<PortHolder>()
        << QStringList{"Another program is using this port"} << QStringList{} << QStringList{};
    // No holder can be seen, but ModemManager is running, so it is named as a likely holder along
    // with the same advice to wait.
    QTest::newRow("holder not to be seen, ModemManager running")
        << denied << locked << false << false << QList<PortHolder>()
        << QStringList{"Another program is using this port", "ModemManager is running",
                       "try again in a few seconds"}
        << QStringList{} << QStringList{"ModemManager"};
    // A holder's name with escape and bell characters appears escaped in the hint, and no raw ESC
    // byte may appear in it.
    QTest::newRow("holder with an odd name")
        << denied << locked << false << false
        << QList<PortHolder>{{7, QStringLiteral("evil\x1b]0;x\x07")}}
        << QStringList{"evil\\x1b]0;x\\x07 (process 7)"} << QStringList{"\x1b"} << QStringList{};
}

// The recorded holders and facts are set from the row before describe runs. text is a fixed prefix
// with the device, reason is kept verbatim, and only the hint varies with the row.
void TestPorts::failureSaysWhyAndWhatToDo()
{
    QFETCH(int, error);
    QFETCH(QString, reason);
    QFETCH(bool, hasGroup);
    QFETCH(bool, listed);
    QFETCH(QList<PortHolder>, holders);
    QFETCH(QStringList, said);
    QFETCH(QStringList, notSaid);
    QFETCH(QStringList, running);
    m_holders.running = running;
    m_facts.hasGroup = hasGroup;
    m_facts.listed = listed;
    m_holders.holders = holders;
    const OpenFailure f =
        failure(QStringLiteral("/dev/ttyUSB0"), QSerialPort::SerialPortError(error), reason);
    QCOMPARE(f.text, QStringLiteral("Error opening /dev/ttyUSB0: "));
    QCOMPARE(f.reason, reason);
    for (const QString &part : said)
        QVERIFY2(f.hint.contains(part), qPrintable(f.hint));
    for (const QString &part : notSaid)
        QVERIFY2(!f.hint.contains(part), qPrintable(f.hint));
}

// Groups, holders and this computer's ports say nothing of a server's port.
void TestPorts::networkPortFailureGivesItsReasonAlone_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("nothing listening")
        << int(QSerialPort::DeviceNotFoundError) << "Nothing is listening at host:2000.";
    QTest::newRow("refused as busy") << int(QSerialPort::PermissionError) << "Port already in use";
    QTest::newRow("device open failure")
        << int(QSerialPort::OpenError) << "Device open failure: No such file or directory";
}

void TestPorts::networkPortFailureGivesItsReasonAlone()
{
    QFETCH(int, error);
    QFETCH(QString, reason);
    // Holders and running programs that would give hints for a local port are set on purpose; for
    // a network port the hint must still be empty, and informativeText must be the reason alone.
    m_holders.holders = {{4242, QStringLiteral("minicom")}};
    m_holders.running = {QStringLiteral("brltty"), QStringLiteral("ModemManager")};
    const QString port = QStringLiteral("rfc2217://host:2000");
    const OpenFailure f = failure(port, QSerialPort::SerialPortError(error), reason);
    QCOMPARE(f.text, QStringLiteral("Error opening rfc2217://host:2000: "));
    QCOMPARE(f.reason, reason);
    QCOMPARE(f.hint, QString());
    QCOMPARE(f.informativeText(), reason);
}

// Joining a group is advised only where the mode lets that group read and
// write the device and the group is not the system's own; otherwise the
// owner and the mode are explained, with the way out in the README.
void TestPorts::permissionAdviceFollowsTheMode_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("superuser");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("hasGroup");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("notSaid");
    // join is the one line of advice to join the group; udev is the pair of fragments pointing to
    // a udev rule and the README section.
    const QStringList join{"sudo usermod -aG dialout alice"};
    const QStringList udev{"udev rule", "\"When the port will not open\" in the README"};
    // With mode 0660 the group may read and write, so joining helps. With 0600, 0620 (group write
    // only) and 0640 (group read only) it would not, and only the owner, the mode and the udev way
    // out are given.
    QTest::newRow("group may read and write") << "dialout" << false << 0660 << false << join
                                              << QStringList{"udev", "belongs to the user"};
    QTest::newRow("owner alone") << "dialout" << false << 0600 << false
                                 << (QStringList{"belongs to the user \"root\" and the group "
                                                 "\"dialout\", with mode 0600",
                                                 "joining the group would not help"} +
                                     udev)
                                 << QStringList{"usermod"};
    QTest::newRow("group may only write, as a terminal's")
        << "tty" << false << 0620 << false
        << (QStringList{"with mode 0620", "would not help"} + udev) << QStringList{"usermod"};
    QTest::newRow("group may only read")
        << "dialout" << false << 0640 << false << udev << QStringList{"usermod"};
    QTest::newRow("the system's own group")
        << "root" << true << 0660 << false
        << (QStringList{"the group \"root\", with mode 0660", "the system's own"} + udev)
        << QStringList{"usermod", "-aG root"};
    // When the user already has the system's own group, no security policy is blamed and only the
    // udev way out remains.
    QTest::newRow("the system's own group, and the user has it")
        << "root" << true << 0660 << true << udev << QStringList{"usermod", "security policy"};
}

void TestPorts::permissionAdviceFollowsTheMode()
{
    QFETCH(QString, group);
    QFETCH(bool, superuser);
    QFETCH(int, mode);
    QFETCH(bool, hasGroup);
    QFETCH(QStringList, said);
    QFETCH(QStringList, notSaid);
    // Owner root, group and mode taken from the row; the third field comes from the superuser
    // column.
    m_facts.access = DeviceAccess{QStringLiteral("root"), group, superuser, mode};
    m_facts.hasGroup = hasGroup;
    const QString hint = failure(QStringLiteral("/dev/ttyUSB0"), QSerialPort::PermissionError,
                                 QStringLiteral("Permission denied"))
                             .hint;
    for (const QString &part : said)
        QVERIFY2(hint.contains(part), qPrintable(hint));
    for (const QString &part : notSaid)
        QVERIFY2(!hint.contains(part), qPrintable(hint));

    // Nothing known of the device: the general advice, no group named.
    m_facts.access.reset();
    const QString general = failure(QStringLiteral("/dev/ttyUSB0"), QSerialPort::PermissionError,
                                    QStringLiteral("Permission denied"))
                                .hint;
    QVERIFY2(general.startsWith(QStringLiteral("You may not have permission")),
             qPrintable(general));
}

// brltty takes CH340 and CP210x adapters for braille displays; a blind
// operator may need it, so the way out keeps it.
void TestPorts::brailleServiceIsExplainedNotRemoved()
{
    SerialPortEntry ch340{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("USB Serial"), QString()};
    ch340.vendorId = 0x1a86;
    ch340.productId = 0x7523;
    m_holders.running = {QStringLiteral("brltty")};
    const QString missing = QStringLiteral("No such file or directory");

    // The adapter is missing from the list while brltty is running, so the hint names brltty and
    // the README section. It must contain no word that would remove the service, in any letter
    // case.
    m_ports = RecordedPortList({{BuiltIn}});
    QString hint = failure(ch340.device, QSerialPort::DeviceNotFoundError, missing).hint;
    QVERIFY2(hint.contains(QStringLiteral("brltty")), qPrintable(hint));
    QVERIFY(hint.contains(QStringLiteral("\"Choosing the port\" in the README")));
    for (const char *never : {"remove", "uninstall", "purge", "apt-get", "apt remove"})
        QVERIFY2(!hint.contains(QLatin1String(never), Qt::CaseInsensitive), never);

    // brltty holds the device being opened, and the adapter is listed, so the hint names the
    // braille display service as the holder.
    m_holders.holders = {{901, QStringLiteral("brltty")}};
    m_ports = RecordedPortList({{BuiltIn, ch340}});
    hint = failure(QStringLiteral("/dev/ttyACM3"), QSerialPort::PermissionError,
                   QStringLiteral("Device or resource busy"))
               .hint;
    QVERIFY2(hint.contains(QStringLiteral("braille display service")), qPrintable(hint));

    // Not running: not mentioned.
    m_holders = RecordedHolders();
    hint = failure(ch340.device, QSerialPort::DeviceNotFoundError, missing).hint;
    QVERIFY2(!hint.contains(QStringLiteral("brltty")), qPrintable(hint));
}

void TestPorts::missingPortListsThePortsThatExist()
{
    const QString missing = QStringLiteral("No such file or directory");
    // The device asked for is missing while another exists, so the hint lists every found port in
    // its shownLine form, one per line.
    m_ports = RecordedPortList({{BuiltIn, usbAdapter(QStringLiteral("/dev/ttyUSB1"))}});
    QString hint =
        failure(QStringLiteral("/dev/ttyUSB0"), QSerialPort::DeviceNotFoundError, missing).hint;
    QVERIFY2(hint.contains(QStringLiteral("Serial ports found on this computer:\n/dev/ttyS0\n"
                                          "/dev/ttyUSB1  FT232R USB UART, FTDI")),
             qPrintable(hint));

    // macOS: the call-in name waits for a carrier; its call-out twin does not.
    SerialPortEntry mac{QStringLiteral("/dev/cu.usbserial-1420"), QStringLiteral("FT232R"), {}};
    m_ports = RecordedPortList({{mac}});
    hint = failure(QStringLiteral("/dev/tty.usbserial-1420"), QSerialPort::DeviceNotFoundError,
                   missing)
               .hint;
    QVERIFY2(hint.startsWith(QStringLiteral("On macOS use /dev/cu.usbserial-1420 instead")),
             qPrintable(hint));

    // For a missing COM port the hint names the present ports by their friendly names and ends
    // with their numbers: "1, 7".
    m_ports = RecordedPortList({{windowsPort(1, QStringLiteral("Communications Port")),
                                 windowsPort(7, QStringLiteral("USB Serial Port"))}});
    hint = failure(QStringLiteral("COM9"), QSerialPort::DeviceNotFoundError, missing).hint;
    QVERIFY2(hint.contains(QStringLiteral("USB Serial Port (COM7)")), qPrintable(hint));
    QVERIFY2(hint.endsWith(QStringLiteral("COM port numbers present: 1, 7")), qPrintable(hint));

    // An empty list gives a hint that begins by saying no serial ports were found.
    m_ports = RecordedPortList();
    hint = failure(QStringLiteral("COM9"), QSerialPort::DeviceNotFoundError, missing).hint;
    QVERIFY(hint.startsWith(QStringLiteral("No serial ports were found")));
}

// This test holds the port as a terminal program would; the command that
// cannot open it names this test's process.
void TestPorts::heldPortNamesItsHolder()
{
    HeldPort held;
    QVERIFY(held.open());
    // The system's holder lookup skips the process that asks, so this test's own lock does not
    // show up here.
    const QList<PortHolder> holders = PortSystem::holders().holdersOf(held.terminal.devicePath());
    QVERIFY(holders.isEmpty()); // the lookup never counts its own process

    // A child process runs the command-line tool, and exit status 3 is expected when the port will
    // not open. The child names the test process as the holder by its application name, cut to 15
    // characters, and its pid.
    const CliRun r =
        CliRun::run({QStringLiteral("read"), QStringLiteral("--port"), held.terminal.devicePath()});
    QCOMPARE(r.status, 3);
    const QString holder = QStringLiteral("using this port: %1 (process %2)")
                               .arg(QCoreApplication::applicationName().left(15))
                               .arg(QCoreApplication::applicationPid());
    QVERIFY2(QString::fromUtf8(r.err).contains(holder), r.err.constData());
}

// As a user without the device's group: the group and the command that
// adds the user are named where joining it would let the user in, and the
// owner and mode where it would not. Needs root to become that user.
void TestPorts::refusedPortNamesTheGroupAndTheCommand_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("notSaid");
    QTest::newRow("group may read and write")
        << "tty" << 0660
        << QStringList{"belongs to the group \"tty\"", "\"nobody\" is not in it",
                       "sudo usermod -aG tty nobody", "new login"}
        << QStringList{"udev"};
    QTest::newRow("group may only write")
        << "tty" << 0620
        << QStringList{"belongs to the user \"root\" and the group \"tty\", with mode 0620",
                       "udev rule"}
        << QStringList{"usermod"};
    QTest::newRow("the system's own group")
        << "root" << 0660 << QStringList{"the group \"root\"", "the system's own", "udev rule"}
        << QStringList{"usermod"};
}

void TestPorts::refusedPortNamesTheGroupAndTheCommand()
{
    QFETCH(QString, group);
    QFETCH(int, mode);
    QFETCH(QStringList, said);
    QFETCH(QStringList, notSaid);
    // Changing the device's owner and running the tool as another user both need root; without it
    // the row is skipped.
    if (::geteuid() != 0)
        QSKIP("needs root, to run the command as another user");
    const struct passwd *nobody = ::getpwnam("nobody");
    const struct group *owner = ::getgrnam(group.toLatin1().constData());
    if (!nobody || !owner || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs the user nobody, the groups tty and root, and setpriv");
    PseudoTerminal terminal;
    QString error;
    QVERIFY2(terminal.open(&error), qPrintable(error));
    const QByteArray device = QFile::encodeName(terminal.devicePath());
    // The device is given owner root, the row's group and the row's mode, so the user nobody, who
    // lacks that group, meets exactly the case under test.
    QCOMPARE(::chown(device.constData(), 0, owner->gr_gid), 0);
    QCOMPARE(::chmod(device.constData(), mode_t(mode)), 0);

    // setpriv runs the tool with nobody's user and primary group and clears supplementary groups,
    // so the child has none of the device's groups.
    const QStringList asNobody{QStringLiteral("--reuid=nobody"),
                               QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                               QStringLiteral("--clear-groups"), CliRun::command()};
    // A build tree under a folder closed to others (a home, a 0700
    // temporary folder) cannot be run by nobody at all.
    if (CliRun::runProgram(QStringLiteral("setpriv"), asNobody + QStringList{"--version"},
                           CliRun::Start())
            .status != 0)
        QSKIP("the user nobody cannot run the built program from this folder");
    // The tool runs as nobody; exit status 3 means the port would not open, and standard error is
    // checked for the fragments of the row.
    const CliRun r =
        CliRun::runProgram(QStringLiteral("setpriv"),
                           asNobody + QStringList{QStringLiteral("read"), QStringLiteral("--port"),
                                                  terminal.devicePath()},
                           CliRun::Start());
    QCOMPARE(r.status, 3);
    const QString err = QString::fromUtf8(r.err);
    for (const QString &part : said)
        QVERIFY2(err.contains(part), r.err.constData());
    for (const QString &part : notSaid)
        QVERIFY2(!err.contains(part), r.err.constData());
}

QTEST_GUILESS_MAIN(TestPorts)
#include "tst_ports.moc"
