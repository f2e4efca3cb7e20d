// trseq-cli against the trseq-sim command over a pseudo-terminal, with the
// sequencer's real waits: a handful of whole transfers, each 7 to 8 seconds.
#include "CliRun.h"
#include "ExitCode.h"
#include "SettingsFile.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

const QString SimImage = QStringLiteral("0B0102030405060708090A080129000C");

// trseq-sim on a link in a temporary folder, stopped when it goes.
class SimProcess
{
public:
    explicit SimProcess(const QStringList &options)
    {
        m_process.start(QStringLiteral(TRSEQ_SIM_COMMAND),
                        QStringList{QStringLiteral("--trace"), QStringLiteral("--link"), link()} +
                            options);
        if (!m_process.waitForReadyRead(10000))
            qFatal("trseq-sim did not start");
        m_process.readLine();
    }
    ~SimProcess() { stop(); }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGTERM);
        m_process.waitForFinished(10000);
    }
    QString link() const { return m_dir.filePath(QStringLiteral("ttySEQ")); }
    // Stops the simulator; the lines it received and sent, without their times.
    QStringList trace()
    {
        stop();
        QStringList lines;
        for (const QByteArray &line : m_process.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split(' ');
            if (parts.size() >= 3)
                lines << QString::fromLatin1(parts[1] + ' ' + parts.mid(2).join(' '));
        }
        return lines;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

} // namespace

class TestCliRealtime : public QObject
{
    Q_OBJECT

private slots:
    void readsToStandardOutput();
    void writesAndChecksTheReadBack();
    void readWithoutAnswerWritesNoFile();
    void writeNotConfirmed();
};

void TestCliRealtime::readsToStandardOutput()
{
    SimProcess sim(
        {QStringLiteral("--image"), SimImage, QStringLiteral("--firmware"), QStringLiteral("42")});
    const CliRun r = CliRun::run({QStringLiteral("read"), QStringLiteral("--port"), sim.link()});
    QCOMPARE(r.status, ExitCode::Success);
    const SettingsFile::Parsed parsed = SettingsFile::parse(r.out);
    QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
    QCOMPARE(*parsed.settings, *SequencerSettings::decode(SimImage));
    QCOMPARE(r.err,
             "trseq-cli: read the settings from " + sim.link().toUtf8() + " (firmware 42)\n");
}

void TestCliRealtime::writesAndChecksTheReadBack()
{
    SimProcess sim({});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    QVERIFY(SettingsFile::save(file, *SequencerSettings::decode(SimImage), nullptr));
    const CliRun r = CliRun::run({QStringLiteral("write"), file}, sim.link());
    QCOMPARE(r.status, ExitCode::Success);
    QVERIFY2(r.err.contains("wrote the settings to"), r.err.constData());
    const QStringList trace = sim.trace();
    QCOMPARE(trace.size(), 5);
    QVERIFY(trace[0].startsWith(QStringLiteral("<- U") + SimImage));
    QCOMPARE(trace[3], QStringLiteral("-> >31") + SimImage + QStringLiteral("\\r\\n"));
}

void TestCliRealtime::readWithoutAnswerWritesNoFile()
{
    SimProcess sim({QStringLiteral("--fault"), QStringLiteral("silent")});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    const CliRun r = CliRun::run(
        {QStringLiteral("read"), QStringLiteral("--port"), sim.link(), QStringLiteral("-o"), file});
    QCOMPARE(r.status, ExitCode::NoSoundAnswer);
    QVERIFY2(r.err.startsWith("trseq-cli: no sound answer from the sequencer on "),
             r.err.constData());
    QVERIFY(!QFileInfo::exists(file));
}

void TestCliRealtime::writeNotConfirmed()
{
    SimProcess sim({QStringLiteral("--fault"), QStringLiteral("ignore-writes")});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("station.trseq"));
    QVERIFY(SettingsFile::save(file, *SequencerSettings::decode(SimImage), nullptr));
    const CliRun r =
        CliRun::run({QStringLiteral("write"), file, QStringLiteral("--port"), sim.link()});
    QCOMPARE(r.status, ExitCode::WriteNotConfirmed);
    QVERIFY2(r.err.contains("was not confirmed"), r.err.constData());
}

QTEST_GUILESS_MAIN(TestCliRealtime)
#include "tst_clirealtime.moc"
