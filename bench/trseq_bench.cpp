// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the setup tool against the simulated sequencer with the real
// waits, through the real window: the time a transfer takes beyond its fixed
// waits, the CPU it burns, how long the window goes without painting, and
// the program's start-up time and memory. The sequencer runs in this process
// on a pseudo-terminal, or, with --port, behind a port another program
// serves (under Wine: trseq-sim on a Linux pseudo-terminal linked as COM7).
#include "app/AppWindows.h"
#include "app/ControlNumbers.h"
#include "app/TRSeq_Ctl.h"
#include "bench/BenchSequencer.h"
#include "dialogs/Confirm_Read_Form.h"
#include "dialogs/Confirm_Write_Form.h"
#include "dialogs/Success_Popup_Form.h"
#include "measure/ProcessFigures.h"
#include "transfer/ports/OpenFailure.h"
#include "transfer/ports/OpenFailurePrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// At these figures one byte takes 10 / 2400 s, about 4.17 ms, the rate used to turn wire bytes
// into wire milliseconds.
constexpr int BitsPerByte = 10; // start, 8 data, stop
constexpr int Baud = 2400;

// Milliseconds on the monotonic clock every process on this machine shares.
qint64 monotonicMs()
{
    // A timer started just to read the reference, which a child process's figure can be subtracted
    // from.
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference();
}

// Takes the list by value so sorting leaves the caller's list alone. An empty list gives 0. For
// example, {3, 1, 2} gives 2, and {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Records when the main window paints.
class PaintClock : public QObject
{
public:
    // Nanoseconds since clock started, one entry per paint of Main_Form.
    QList<qint64> paints;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == Main_Form)
            paints << clock.nsecsElapsed();
        // Returning false lets every event, the paints included, go on to its receiver.
        return false;
    }
};

// Nobody is there to answer Retry: a port that will not open ends the run.
class GiveUpPrompt : public OpenFailurePrompt
{
public:
    // Prints the failure and answers Abort at once, so an unattended run never stops at a prompt.
    Answer ask(const OpenFailure &failure) override
    {
        QTextStream(stderr) << "trseq-bench: " << failure.message() << '\n';
        return Answer::Abort;
    }
};

// cpuShare is a fraction of the wall time, not a percentage. wireBytes keeps -1 when the sequencer
// cannot see the wire.
struct Sample
{
    double wallMs = 0;
    double cpuShare = 0;
    double longestPaintGapMs = 0;
    qint64 wireBytes = 0;
    bool succeeded = false;
};

// With repaints on, something asks the window to repaint every 10 ms, as an
// animation or a window dragged over it would, and the gaps between paints
// show whether it keeps up; without them the CPU time is the transfer's own.
Sample measureTransfer(Sequencer &sequencer, bool write, bool repaints)
{
    // The filter sits on the whole application so it sees Main_Form's paint events, and it is
    // removed before the call returns.
    PaintClock paints;
    paints.clock.start();
    qApp->installEventFilter(&paints);
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, Main_Form, [] { Main_Form->update(); });
    if (repaints)
        ticker.start(10);
    // Called before the clocks start, so clearing the record is not timed.
    sequencer.beforeTransfer();

    const double cpuBefore = ProcessFigures::cpuSeconds();
    QElapsedTimer wall;
    // The wall clock starts after the first click, so opening the confirm dialog is not counted.
    // The figures take the transfer as finished when the Yes click returns.
    if (write) {
        Main_Form->BitBtn3->click();
        wall.start();
        Confirm_Write->Save_YES_but->click();
    } else {
        Main_Form->BitBtn4->click();
        wall.start();
        Confirm_Read->Read_YES_but->click();
    }
    Sample sample;
    sample.wallMs = double(wall.nsecsElapsed()) / 1e6;
    // CPU seconds times 1000 over wall milliseconds gives a fraction. For example, 0.08 s of CPU
    // over 8000 ms gives 0.01, which is printed as 1 %.
    sample.cpuShare = (ProcessFigures::cpuSeconds() - cpuBefore) * 1000.0 / sample.wallMs;
    ticker.stop();
    qApp->removeEventFilter(&paints);

    // The longest gap between consecutive paints. With fewer than two paints it stays 0.
    qint64 longest = 0;
    for (int i = 1; i < paints.paints.size(); ++i)
        longest = std::max(longest, paints.paints[i] - paints.paints[i - 1]);
    sample.longestPaintGapMs = double(longest) / 1e6;
    // Queued events are handled before the wire bytes and the success window are read.
    QCoreApplication::processEvents();
    sample.wireBytes = sequencer.wireBytes();
    // A failed transfer leaves its own window open, so the next one would not
    // start either: the figures of this run are worthless.
    sample.succeeded = Success_Popup->isVisible();
    // Closing the popup readies the window for the next run.
    if (sample.succeeded)
        Success_Popup->Button1->click();
    return sample;
}

// Runs in the child process. It builds the window, stamps the monotonic time of Main_Form's first
// paint, then 200 ms later prints "ms KiB" and quits.
int startupChild()
{
    int argc = 1;
    char name[] = "trseq-bench";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    AppWindows windows;
    struct FirstPaint : QObject
    {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && watched == Main_Form) {
                const qint64 at = monotonicMs();
                QTimer::singleShot(200, [at] {
                    QTextStream(stdout) << at << ' ' << ProcessFigures::residentKiB() << Qt::endl;
                    QCoreApplication::quit();
                });
                // Removed after the first paint so later paints schedule nothing more.
                qApp->removeEventFilter(this);
            }
            return false;
        }
    } firstPaint;
    app.installEventFilter(&firstPaint);
    Main_Form->show();
    return app.exec();
}

struct Startup
{
    double firstPaintMs = 0;
    double residentMiB = 0;
};

// The parent stamps the time before starting the child, and the child prints its first-paint
// stamp. For example, 1000 and 1250 give 250 ms, and 51200 KiB gives 50 MiB. Output that is not
// exactly two fields, as after the 30 s wait runs out, leaves zeros, and those zeros still go into
// the medians.
Startup measureStartup()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This variable makes the same executable run startupChild.
    env.insert(QStringLiteral("TRSEQ_BENCH_STARTUP"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    const qint64 started = monotonicMs();
    child.start(QCoreApplication::applicationFilePath(), {});
    child.waitForFinished(30000);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    Startup result;
    if (fields.size() == 2) {
        result.firstPaintMs = double(fields[0].toLongLong() - started);
        result.residentMiB = double(fields[1].toLongLong()) / 1024.0;
    }
    return result;
}

// Returns an external sequencer for a non-empty port, otherwise the in-process one. It returns
// null, with the reason printed, when that cannot start.
std::unique_ptr<Sequencer> makeSequencer(const QString &port)
{
    if (!port.isEmpty())
        return std::make_unique<ExternalSequencer>(port);
    QString error;
    auto sim = startInProcessSequencer(&error);
    if (!sim)
        QTextStream(stderr) << "trseq-bench: " << error << '\n';
    return sim;
}

} // namespace

int main(int argc, char *argv[])
{
    // Checked before any QApplication exists, because startupChild makes its own.
    if (qEnvironmentVariableIsSet("TRSEQ_BENCH_STARTUP"))
        return startupChild();

    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Transfers of each kind (default 5)."),
                                        QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption portOption(
        QStringLiteral("port"),
        QStringLiteral("A port with a sequencer behind it, as the port selector takes it "
                       "(a number or a device), instead of one simulated in this process."),
        QStringLiteral("port"));
    parser.addOption(runsOption);
    parser.addOption(portOption);
    parser.process(app);
    // At least one run: a value that is not a number, such as "abc", reads as 0 and becomes 1.
    const int runs = qMax(1, parser.value(runsOption).toInt());

    AppWindows windows;
    GiveUpPrompt giveUp;
    Main_Form->setOpenFailurePrompt(giveUp);
    const std::unique_ptr<Sequencer> sequencer = makeSequencer(parser.value(portOption));
    if (!sequencer)
        return 1;
    // The port goes into the selector before any transfer so each transfer uses it.
    Main_Form->ComboBoxes[ControlNumbers::PortSelector]->setEditText(sequencer->port());
    Main_Form->show();
    // Lets the window show before the first measurement.
    QCoreApplication::processEvents();

    QTextStream out(stdout);
    out << "trseq-bench: " << runs << " run(s) of each transfer (twice: quiet, and "
        << "with a repaint asked every 10 ms), real waits, "
        << "sequencer on " << sequencer->port() << "\n\n";
    // A negative field width left-aligns the column.
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
               .arg(QStringLiteral("transfer"), -9)
               .arg(QStringLiteral("wall ms"), 9)
               .arg(QStringLiteral("waits ms"), 9)
               .arg(QStringLiteral("overhead"), 16)
               .arg(QStringLiteral("CPU %"), 7)
               .arg(QStringLiteral("paint gap ms"), 13)
               .arg(QStringLiteral("wire ms"), 8);
    // Reads are measured first, then writes. Each run is a quiet transfer followed by a repainting
    // one. Any failure ends the program with status 1, after the rows already flushed.
    for (const bool write : {false, true}) {
        QList<double> wall, cpu, gap, wire;
        for (int i = 0; i < runs; ++i) {
            const Sample quiet = measureTransfer(*sequencer, write, false);
            const Sample painting =
                quiet.succeeded ? measureTransfer(*sequencer, write, true) : Sample{};
            if (!quiet.succeeded || !painting.succeeded) {
                QTextStream(stderr) << "trseq-bench: a " << (write ? "write" : "read")
                                    << " did not succeed; no figures\n";
                return 1;
            }
            // Wall and CPU come from the quiet run so repaints do not inflate them. The paint gap
            // comes from the repainting run.
            wall << quiet.wallMs;
            cpu << quiet.cpuShare * 100.0;
            gap << painting.longestPaintGapMs;
            if (quiet.wireBytes >= 0)
                wire << double(quiet.wireBytes * BitsPerByte) * 1000.0 / Baud;
        }
        // Overhead is the median wall time minus the fixed waits, also shown as a share of them.
        // For example, a write with a median of 8012.4 ms gives 12.4 ms, 0.15 %.
        const double waits = write ? 8000.0 : 7000.0;
        const double overhead = median(wall) - waits;
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                   .arg(write ? QStringLiteral("write") : QStringLiteral("read"), -9)
                   .arg(median(wall), 9, 'f', 1)
                   .arg(waits, 9, 'f', 0)
                   .arg(QStringLiteral("%1 ms %2 %")
                            .arg(overhead, 0, 'f', 1)
                            .arg(overhead * 100.0 / waits, 0, 'f', 2),
                        16)
                   .arg(median(cpu), 7, 'f', 2)
                   .arg(median(gap), 13, 'f', 1)
                   .arg(wire.isEmpty() ? QStringLiteral("-")
                                       : QString::number(median(wire), 'f', 0),
                        8);
        // Flushing shows the row before the next kind of transfer starts.
        out.flush();
    }
    // Each start-up run launches a fresh child process.
    QList<double> paint, rss;
    for (int i = 0; i < runs; ++i) {
        const Startup s = measureStartup();
        paint << s.firstPaintMs;
        rss << s.residentMiB;
    }
    out << "\nstart-up to first paint: " << QString::number(median(paint), 'f', 1) << " ms\n";
    out << "resident memory after start: " << QString::number(median(rss), 'f', 1) << " MiB\n";
    // The goals are only printed. The program returns 0 whatever the figures are.
    out << "\ngoals: overhead < 20 ms, CPU < 2 %, paint gap < 50 ms, first paint < 300 ms, "
           "memory < 60 MB\n";
    return 0;
}
