// SPDX-License-Identifier: GPL-3.0-or-later
// Many transfers in one process: every one must succeed, and neither file
// descriptors nor resident memory may grow once the first few are done.
#include "protocol/SettingsImage.h"
#include "tests/support/ProcessFigures.h"
#include "tests/support/TransferFixture.h"

using ProcessFigures::openDescriptors;
using ProcessFigures::residentKiB;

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
#ifndef Q_OS_LINUX
    QSKIP("counts descriptors and memory through /proc");
#endif
    const int rounds = qEnvironmentVariableIsSet("TRSEQ_SOAK_ROUNDS")
                           ? qEnvironmentVariableIntValue("TRSEQ_SOAK_ROUNDS")
                           : 500;
    int fdsAfterTen = 0;
    qint64 rssAfterTen = 0;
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
        if (i == 9) {
            fdsAfterTen = openDescriptors();
            rssAfterTen = residentKiB();
        }
    }
    const int fds = openDescriptors();
    const qint64 rss = residentKiB();
    qInfo("soak: %d reads and %d writes; descriptors %d after 10, %d at the end; "
          "resident %lld KiB after 10, %lld KiB at the end",
          rounds, rounds, fdsAfterTen, fds, rssAfterTen, rss);
    if (rounds > 10) {
        QCOMPARE(fds, fdsAfterTen);
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer holds freed memory back on purpose; it checks leaks itself.
        return;
#endif
        // Allocator noise, not growth: a leak of one frame per transfer over
        // this many transfers would already be well past this.
        QVERIFY2(rss - rssAfterTen <= 256, qPrintable(QString::number(rss - rssAfterTen)));
    }
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
