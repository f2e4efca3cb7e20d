// SPDX-License-Identifier: GPL-3.0-or-later
// Many transfers in one process: every one must succeed, and neither file
// descriptors nor resident memory may grow once the first few are done.
// Growth is measured from the end of a warm-up: a descriptor the process
// opens once, late (a service the platform starts on first use), is not a
// leak; one opened and kept by every transfer is.
#include "measure/ProcessFigures.h"
#include "protocol/SettingsImage.h"
#include "tests/support/TransferFixture.h"

using ProcessFigures::openDescriptors;
using ProcessFigures::residentKiB;

namespace {
// Rounds (a write and a read each) before the figures are taken.
constexpr int WarmUpRounds = 10;
// Descriptors the process may open once after the warm-up and keep: far
// fewer than the transfers that follow, so a leak of one a transfer fails.
constexpr int LateOneOffDescriptors = 2;
} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_f.create()); }
    void cleanup() { m_f.destroy(); }
    void manyReadsAndWrites();

private:
    TransferFixture m_f;
};

void TestSoak::manyReadsAndWrites()
{
    if (openDescriptors() < 0 || residentKiB() < 0)
        QSKIP("counts descriptors and memory through /proc");
    const int rounds = qEnvironmentVariableIsSet("TRSEQ_SOAK_ROUNDS")
                           ? qEnvironmentVariableIntValue("TRSEQ_SOAK_ROUNDS")
                           : 500;
    int fdsAfterWarmUp = 0;
    qint64 rssAfterWarmUp = 0;
    for (int i = 0; i < rounds; ++i) {
        // Each write carries a different delay so the read back proves it landed.
        m_f.combo(2)->setCurrentIndex(i % 20);
        const QString written = SettingsImage::gather(*Main_Form).encode();
        m_f.runWrite();
        QVERIFY2(Success_Popup->isVisible(), qPrintable(QStringLiteral("write %1").arg(i)));
        Success_Popup->Button1->click();
        m_f.combo(2)->setCurrentIndex((i + 7) % 20);
        m_f.runRead();
        QVERIFY2(Success_Popup->isVisible(), qPrintable(QStringLiteral("read %1").arg(i)));
        Success_Popup->Button1->click();
        QCOMPARE(SettingsImage::gather(*Main_Form).encode(), written);
        // The simulator's own record of the line is not the tool's memory.
        m_f.sim->clearRecord();
        if (i == WarmUpRounds - 1) {
            fdsAfterWarmUp = openDescriptors();
            rssAfterWarmUp = residentKiB();
        }
    }
    const int fds = openDescriptors();
    const qint64 rss = residentKiB();
    qInfo("soak: %d reads and %d writes; descriptors %d after %d, %d at the end; "
          "resident %lld KiB after %d, %lld KiB at the end",
          rounds, rounds, fdsAfterWarmUp, WarmUpRounds, fds, rssAfterWarmUp, WarmUpRounds, rss);
    const int transfersMeasured = 2 * (rounds - WarmUpRounds);
    if (transfersMeasured > LateOneOffDescriptors) {
        QVERIFY2(fds - fdsAfterWarmUp <= LateOneOffDescriptors,
                 qPrintable(QStringLiteral("%1 descriptors more after %2 transfers")
                                .arg(fds - fdsAfterWarmUp)
                                .arg(transfersMeasured)));
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer holds freed memory back on purpose; it checks leaks itself.
        return;
#endif
        // Allocator noise, not growth: a leak of one frame per transfer over
        // this many transfers would already be well past this.
        QVERIFY2(rss - rssAfterWarmUp <= 256, qPrintable(QString::number(rss - rssAfterWarmUp)));
    }
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
