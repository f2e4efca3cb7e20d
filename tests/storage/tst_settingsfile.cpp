// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: what it says, that it round-trips exactly, and that
// every kind of bad input is refused with its line and reason.
#include "protocol/PrintableText.h"
#include "protocol/SettingsWords.h"
#include "storage/LocalFiles.h"
#include "storage/SettingsFile.h"
#include "tests/support/SampleSettings.h"
#include "tests/support/TestSystem.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using Output = SequencerSettings::Output;

namespace {

// The timeout tone off, so the file must keep a timeout the tone does not use.
SequencerSettings sample()
{
    // Only the two tone flags differ from the shared sample, and namesEverySettingInWords expects
    // exactly "timeout tone = disabled" and "feedback alarm tone = enabled" from them.
    SequencerSettings s = SampleSettings::sample();
    s.timeoutTone = false;
    s.feedbackAlarmTone = true;
    return s;
}

// These are the UTF-8 bytes SettingsFile::write makes for sample(). Every test that edits a file
// starts from a fresh copy of these bytes, so no edit carries over into another test.
QByteArray sampleFile()
{
    return SettingsFile::write(sample()).toUtf8();
}

// The sample file with one line replaced (or removed, for an empty
// replacement), and the number of that line.
QByteArray withLine(const QByteArray &startsWith, const QByteArray &replacement, int *lineNumber)
{
    // QByteArray::split keeps the empty piece after the final newline, so join('\n') gives back
    // the same bytes everywhere except the changed line.
    QList<QByteArray> lines = sampleFile().split('\n');
    // Only the first line that starts with the prefix is changed. A prefix such as "out-2" must
    // therefore reach its setting line before any other line that starts the same way.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(startsWith)) {
            *lineNumber = i + 1;
            // A null QByteArray() removes the line outright. An empty but non-null replacement
            // would leave a blank line in its place instead.
            if (replacement.isNull())
                lines.removeAt(i);
            else
                lines[i] = replacement;
            return lines.join('\n');
        }
    }
    // qFatal stops the whole run when no line starts with the prefix. A key renamed in the writer
    // then shows up here, not as a puzzling refusal in some later row.
    qFatal("no line starts with %s", startsWith.constData());
}

// This counts newline bytes. For a file ending in '\n' that is the number of its last line, which
// is where a missing key or a second copy is reported.
int lineCount(const QByteArray &text)
{
    return int(text.count('\n'));
}

// Returns an empty array when the file cannot be opened, so a comparison with expected bytes fails
// rather than the test stopping.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the 1-based number of the first line starting with the prefix, or 0 when none does. 0 is
// never a real line number, so a lookup that finds nothing cannot match an expected line.
int lineOf(const QByteArray &text, const QByteArray &startsWith)
{
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(startsWith))
            return i + 1;
    }
    return 0;
}

} // namespace

// Each private slot is one Qt Test case. A slot ending in _data supplies the rows for the slot of
// the same name without that ending.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void wordsAreTheWindowsTexts();
    void namesEverySettingInWords();
    void roundTripsExactly();
    void namesAnUnusedTimeoutByte();
    void takesHandEditedSpelling();
    void keysAreReadWithoutRegardToCaseOrSpaces();
    void comparesTheImageByValue();
    void completeWordsNeedNoImage();
    void carriesTheStationDescription();
    void readsDescriptionWordsAnywhere();
    void refuses_data();
    void refuses();
    void refusesAnOversizeDeviceBeforeReadingIt();
    void savesWholeOrNotAtAll();
    void quotesAShortEscapedExcerpt_data();
    void quotesAShortEscapedExcerpt();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
    void replacesAndReadsOnlyRegularFiles();
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
};

// Both lists must stay exactly twenty texts in this order. The values the settings file writes,
// such as "20 ms" and "10 mins", and the "must be one of 0.5 min" refusal all come from these
// texts.
void TestSettingsFile::wordsAreTheWindowsTexts()
{
    QCOMPARE(SettingsWords::delayTexts(),
             (QStringList{"20 ms",  "30 ms",  "40 ms",  "50 ms",  "60 ms",  "70 ms",  "80 ms",
                          "90 ms",  "100 ms", "150 ms", "200 ms", "250 ms", "300 ms", "400 ms",
                          "500 ms", "600 ms", "700 ms", "800 ms", "900 ms", "1000 ms"}));
    QCOMPARE(SettingsWords::timeoutTexts(),
             (QStringList{"0.5 min",  "1 min",    "1.5 min",  "2 mins",   "2.5 mins",
                          "3 mins",   "3.5 mins", "4 mins",   "4.5 mins", "5 mins",
                          "5.5 mins", "6 mins",   "6.5 mins", "7 mins",   "7.5 mins",
                          "8 mins",   "8.5 mins", "9 mins",   "9.5 mins", "10 mins"}));
}

void TestSettingsFile::namesEverySettingInWords()
{
    // Every line that is neither empty nor a '#' comment is a setting line. Comment wording may
    // change without failing this test, but the settings lines must be exactly these, in this
    // order.
    QStringList settingLines;
    for (const QString &line : SettingsFile::write(sample()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            settingLines << line;
    }
    // Six output lines come first, then five tx-delays going up the chain and five rx-delays
    // coming back down, per-output feedback, the four words, the timeout, and last the image.
    QCOMPARE(settingLines, (QStringList{"format = 1",
                                        "out-1 = N.C.",
                                        "out-2 = N.O.",
                                        "out-3 = N.C.",
                                        "out-4 = OFF",
                                        "out-5 = OFF",
                                        "out-6 = OFF",
                                        "tx-delay out-1 -> out-2 = 20 ms",
                                        "tx-delay out-2 -> out-3 = 30 ms",
                                        "tx-delay out-3 -> out-4 = 40 ms",
                                        "tx-delay out-4 -> out-5 = 50 ms",
                                        "tx-delay out-5 -> out-6 = 60 ms",
                                        "rx-delay out-6 -> out-5 = 1000 ms",
                                        "rx-delay out-5 -> out-4 = 900 ms",
                                        "rx-delay out-4 -> out-3 = 800 ms",
                                        "rx-delay out-3 -> out-2 = 700 ms",
                                        "rx-delay out-2 -> out-1 = 600 ms",
                                        "feedback out-1 = on",
                                        "feedback out-2 = off",
                                        "feedback out-3 = off",
                                        "feedback out-4 = off",
                                        "feedback out-5 = off",
                                        "feedback out-6 = on",
                                        "ptt logic = no-current-keyed",
                                        "switching tones = disabled",
                                        "timeout tone = disabled",
                                        "feedback alarm tone = enabled",
                                        "timeout = 10 mins",
                                        "image = 050001020304131211100F0400210413"}));
    // The same lines, for the station sheet, without the format line.
    QCOMPARE(SettingsFile::settingLines(sample()), settingLines.mid(1));
}

void TestSettingsFile::roundTripsExactly()
{
    // The list holds the defaults, the sample, then random settings until there are 200. The fixed
    // seed 18 makes the random ones the same on every run, so a failure can be repeated.
    QList<SequencerSettings> all = {SequencerSettings::defaults(), sample()};
    QRandomGenerator random(18);
    while (all.size() < 200)
        all << *SequencerSettings::decode(SampleSettings::randomSoundImage(random));
    for (const SequencerSettings &settings : all) {
        const QByteArray file = SettingsFile::write(settings).toUtf8();
        const SettingsFile::Parsed parsed = SettingsFile::parse(file);
        // When parsing fails, the refusal message (line and reason) is printed with the failure.
        QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
        QCOMPARE(*parsed.settings, settings);
        // Writing what was parsed must give the very same bytes. The text therefore depends on the
        // settings alone, and parse recovers every one of them.
        QCOMPARE(SettingsFile::write(*parsed.settings).toUtf8(), file);
    }
}

// An answer with the timeout tone off and a timeout byte that is none of the
// timeouts: the file keeps the default timeout and says what was reported.
void TestSettingsFile::namesAnUnusedTimeoutByte()
{
    // decodeAnswer stores here the timeout byte it could not match to any timeout. The checks
    // below show the byte is 0x40 and that write then names it in a comment.
    std::optional<int> unused;
    const std::optional<SequencerSettings> settings = SequencerSettings::decodeAnswer(
        QStringLiteral("0B0102030405060708090A0801290040"), &unused);
    QVERIFY(settings);
    // Passing the reported byte to write is what adds the remark. The last check shows that
    // without it no 0x40 appears.
    const QString file = SettingsFile::write(*settings, unused);
    const QStringList lines = file.split(QLatin1Char('\n'));
    // indexOf gives -1 when the line is absent. Requiring more than 0 also guarantees there is a
    // line above it to inspect.
    const int timeoutLine = int(lines.indexOf(QStringLiteral("timeout = 3 mins")));
    QVERIFY(timeoutLine > 0);
    // The line just above must be a comment, and the byte must be named within the 300 characters
    // before the timeout line, so the remark sits next to the setting it explains.
    QVERIFY2(lines[timeoutLine - 1].startsWith(QLatin1Char('#')) &&
                 file.section(QStringLiteral("timeout = 3 mins"), 0, 0)
                     .right(300)
                     .contains(QStringLiteral("timeout byte 0x40")),
             qPrintable(file));
    // The image line is encode() of the settings as held, with the default timeout, not the answer
    // text decodeAnswer was given.
    QVERIFY(file.contains(QStringLiteral("image = 0B0102030405060708090A0801290005\n")));
    const SettingsFile::Parsed parsed = SettingsFile::parse(file.toUtf8());
    QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
    // The comment about the byte is skipped by parse, so the settings read back equal those
    // decoded from the answer.
    QCOMPARE(*parsed.settings, *settings);
    // A plain write, without the byte, says nothing of it anywhere in the file.
    QVERIFY(!SettingsFile::write(*settings).contains(QStringLiteral("0x40")));
}

void TestSettingsFile::takesHandEditedSpelling()
{
    QByteArray file = sampleFile();
    // Leading spaces, no spaces around '=', a lowercase value and a trailing '#' comment on a
    // setting line must all read the same as the written line.
    file.replace("out-1 = N.C.", "  OUT-1=n.c.   # changed by hand");
    // Mixed case in the key, doubled spaces, and a number joined to its unit must all be accepted.
    file.replace("tx-delay out-1 -> out-2 = 20 ms", "TX-Delay  out-1 ->  out-2 = 20ms");
    // The unit word is read without regard to case.
    file.replace("timeout = 10 mins", "timeout = 10 MINS");
    // CRLF line ends are accepted. The image line moved below still ends in "\r\n".
    file.replace('\n', "\r\n");
    // A UTF-8 byte order mark before the first line is skipped, not taken as part of a key.
    file.prepend("\xEF\xBB\xBF");
    // Any order after the format line.
    const int image = file.indexOf("image =");
    // The image line runs to the end of the file, its CRLF included. It is cut out and put in
    // front of the first "out-2" text, which is the out-2 setting line, so the image no longer
    // comes last.
    const QByteArray imageLine = file.mid(image);
    file.remove(image, imageLine.size());
    file.insert(file.indexOf("out-2"), imageLine);
    const SettingsFile::Parsed parsed = SettingsFile::parse(file);
    QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
    // All of these spellings together must still give exactly sample().
    QCOMPARE(*parsed.settings, sample());
}

void TestSettingsFile::keysAreReadWithoutRegardToCaseOrSpaces()
{
    QByteArray file = sampleFile();
    // Spaces inside a key are ignored along with its case, so each spelling here names the key it
    // replaces. That includes "FORMAT=", which still has to be the first setting.
    file.replace("ptt logic =", "pttlogic =");
    file.replace("tx-delay out-1 -> out-2 =", "tx-delay out-1->out-2 =");
    file.replace("feedback alarm tone =", "Feedback AlarmTone =");
    file.replace("format =", "FORMAT=");
    file.replace("image =", "Image =");
    const SettingsFile::Parsed parsed = SettingsFile::parse(file);
    QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
    QCOMPARE(*parsed.settings, sample());

    // Spelled another way, a key is still the same key.
    const QByteArray twice = sampleFile() + "PTTLogic = current-keyed\n";
    // "PTTLogic" added at the end is the same key as "ptt logic". The refusal is at the last line,
    // quotes the key in its written spelling, and points back at the first copy.
    const SettingsFile::Parsed second = SettingsFile::parse(twice);
    QVERIFY(!second.settings);
    QCOMPARE(second.refusal.message(),
             QStringLiteral("line %1: a second \"ptt logic\" line (the first is line %2)")
                 .arg(lineCount(twice))
                 .arg(lineOf(twice, "ptt logic")));
}

// An image that spells the same settings differently (an N.C. bit on an OFF
// output, lowercase digits) agrees with the words.
void TestSettingsFile::comparesTheImageByValue()
{
    QByteArray file = sampleFile();
    // The replacement differs from the written image only in its first two digits and in letter
    // case. Parse compares the settings each side gives, not the texts, so this still parses to
    // sample().
    file.replace("image = 050001020304131211100F0400210413",
                 "image = 3d0001020304131211100f0400210413");
    const SettingsFile::Parsed parsed = SettingsFile::parse(file);
    QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
    QCOMPARE(*parsed.settings, sample());
}

// A hand-written file with every key and no image: the words make the
// image. Words left out are still missing, image or none.
void TestSettingsFile::completeWordsNeedNoImage()
{
    int line = 0;
    // A null replacement drops the image line. The line number filled in is not used here.
    const QByteArray words = withLine("image", QByteArray(), &line);
    QVERIFY(!words.contains("image ="));
    const SettingsFile::Parsed parsed = SettingsFile::parse(words);
    QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
    QCOMPARE(*parsed.settings, sample());
    // Even with no image line, encode() of what was read gives the written image, so the words
    // alone fix every setting the image holds.
    QCOMPARE(parsed.settings->encode(), QStringLiteral("050001020304131211100F0400210413"));

    QList<QByteArray> lines = words.split('\n');
    // Every line starting with "timeout =" is removed. The refusal then lands on the last line, as
    // for any missing key.
    lines.removeIf([](const QByteArray &l) { return l.startsWith("timeout ="); });
    const QByteArray incomplete = lines.join('\n');
    const SettingsFile::Parsed refused = SettingsFile::parse(incomplete);
    QVERIFY(!refused.settings);
    QCOMPARE(refused.refusal.message(),
             QStringLiteral("line %1: no \"timeout\" line").arg(lineCount(incomplete)));

    // Words the sequencer cannot hold are refused at their line.
    lines = words.split('\n');
    // This is the index of the out-1 line, or the list's size when there is none, which the next
    // check rejects.
    const auto out1 = std::find_if(lines.cbegin(), lines.cend(),
                                   [](const QByteArray &l) { return l.startsWith("out-1 ="); }) -
                      lines.cbegin();
    QVERIFY(out1 < lines.size());
    // "OFF" is a word the out-1 key accepts but the sequencer cannot hold. The refusal must name
    // this line, 1-based, rather than the end of the file.
    lines[out1] = "out-1 = OFF";
    const SettingsFile::Parsed cannotBe = SettingsFile::parse(lines.join('\n'));
    QVERIFY(!cannotBe.settings);
    QCOMPARE(cannotBe.refusal.line, int(out1) + 1);
}

namespace {

// Output 1 gets a name and an operate time of 0 but no release. Output 2 gets all three fields in
// the order drives, operate, release. Output 4 gets only a release, and outputs 3, 5 and 6 get
// nothing. An operate time of 0 is a set value and is written as "0 ms".
StationDescription sampleDescription()
{
    StationDescription description;
    description.station = QStringLiteral("K1ABC 2 m EME");
    description.output(1).drives = QStringLiteral("Preamp bypass");
    description.output(1).operate = 0;
    description.output(2) = {QStringLiteral("Coax relay"), 25, 15};
    description.output(4).release = 1000;
    return description;
}

} // namespace

// Written under the format line, read back the same, and the file written
// again from what was read is the same bytes; the image line is unchanged.
void TestSettingsFile::carriesTheStationDescription()
{
    // Passing std::nullopt for the unused timeout byte and for the origin means only the
    // description is added to the plain file.
    const QByteArray file =
        SettingsFile::write(sample(), std::nullopt, std::nullopt, sampleDescription()).toUtf8();
    // The description follows a station line in output order, and only fields that are set appear.
    // There is no out-1 release line and nothing for out-3.
    QVERIFY(file.contains("\nstation = K1ABC 2 m EME\nout-1 drives = Preamp bypass\n"
                          "out-1 operate = 0 ms\nout-2 drives = Coax relay\n"
                          "out-2 operate = 25 ms\nout-2 release = 15 ms\n"
                          "out-4 release = 1000 ms\n"));
    // The image line stays last and is the settings' encode(), so the description never enters the
    // image.
    QVERIFY(file.endsWith("image = " + sample().encode().toLatin1() + '\n'));
    const SettingsFile::Parsed parsed = SettingsFile::parse(file);
    QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
    QCOMPARE(*parsed.settings, sample());
    QVERIFY(parsed.description == sampleDescription());
    // Written again from what was read, the description gives the same bytes, so parse loses none
    // of it.
    QCOMPARE(SettingsFile::write(*parsed.settings, std::nullopt, std::nullopt, parsed.description)
                 .toUtf8(),
             file);

    // A file without description lines reads as an empty description, and an empty description
    // writes nothing, so the plain write is unchanged.
    const SettingsFile::Parsed without = SettingsFile::parse(sampleFile());
    QVERIFY(without.description.isEmpty());
    QCOMPARE(SettingsFile::write(sample(), std::nullopt, std::nullopt, StationDescription()),
             SettingsFile::write(sample()));
}

// Hand-written words between the settings and after the image, spelled as
// a person might.
void TestSettingsFile::readsDescriptionWordsAnywhere()
{
    QList<QByteArray> lines = sampleFile().split('\n');
    // lineOf is 1-based, so subtracting one gives the index of the ptt logic line, and the new
    // line goes just above it. The trailing comment and the unit written without a space are both
    // still read.
    lines.insert(lineOf(sampleFile(), "ptt logic") - 1, "Out-2  Operate = 25ms  # data sheet");
    // Inserted at index 3, with the key in capitals. The value's doubled space comes back as one,
    // as the check on station below shows.
    lines.insert(3, "STATION = K1ABC  2 m EME");
    // lines.size() - 1 is the empty piece after the last newline, so this lands after the image
    // line. It has no spaces around '=' and none between "out-2" and "drives".
    lines.insert(lines.size() - 1, "out-2drives=Coax relay");
    const SettingsFile::Parsed parsed = SettingsFile::parse(lines.join('\n'));
    QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
    QCOMPARE(*parsed.settings, sample());
    QCOMPARE(parsed.description.station, QStringLiteral("K1ABC 2 m EME"));
    QCOMPARE(parsed.description.output(2).drives, QStringLiteral("Coax relay"));
    QCOMPARE(parsed.description.output(2).operate, std::optional<int>(25));
    // The release was never given, so it stays unset rather than reading as 0.
    QVERIFY(!parsed.description.output(2).release);
}

void TestSettingsFile::refuses_data()
{
    // Each row holds the file bytes, the 1-based line the refusal must name (0 for a refusal of
    // the whole file), and a text the reason must contain.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    // Each withLine call rewrites line, and the same row reads it before the next call, so every
    // row gets the number of its own edited line.
    int line = 0;
    // A key the reader does not know is refused at its own line, with the key quoted.
    QByteArray file = withLine("ptt logic", "colour = red", &line);
    QTest::newRow("unknown key") << file << line << "unknown key \"colour\"";
    // A refused value lists the accepted words in the order N.O., N.C., OFF and quotes what was
    // given.
    file = withLine("out-2", "out-2 = maybe", &line);
    QTest::newRow("bad value") << file << line
                               << "\"out-2\" must be one of N.O., N.C., OFF, not \"maybe\"";
    // A value must be one of the listed texts exactly, and "4 min" is not in the list. Only the
    // start of the listed choices is checked.
    file = withLine("timeout =", "timeout = 4 min", &line);
    QTest::newRow("value not in the list") << file << line << "\"timeout\" must be one of 0.5 min";
    // An '=' with nothing after it is a missing value, not an empty one.
    file = withLine("feedback out-3", "feedback out-3 =", &line);
    QTest::newRow("missing value") << file << line << "no value for \"feedback out-3\"";
    // A missing key is reported at the file's last line, since only the end shows that it never
    // came.
    file = withLine("rx-delay out-4 -> out-3", QByteArray(), &line);
    QTest::newRow("missing key") << file << lineCount(file)
                                 << "no \"rx-delay out-4 -> out-3\" line";
    file = sampleFile() + "feedback out-1 = off\n";
    // The repeated key is reported at the last line. Only the start of the reason is fixed,
    // because it goes on to name the first line.
    QTest::newRow("second copy") << file << lineCount(file)
                                 << "a second \"feedback out-1\" line (the first is line";
    file = withLine("format", "format = 2", &line);
    // A higher format number is refused as newer at the format line itself.
    QTest::newRow("newer format") << file << line << "format 2 is newer than this program reads";
    file = withLine("format", "format = one", &line);
    QTest::newRow("bad format") << file << line << "\"format\" must be a version number";
    // With the format line turned into a comment, the first setting, out-1, is where the refusal
    // points.
    file = withLine("format", "# no format", &line);
    QTest::newRow("format not first")
        << file << lineOf(file, "out-1") << "the first setting must be";
    QTest::newRow("empty file") << QByteArray() << 1 << "no \"format = 1\" line";
    file = withLine("switching tones", "switching tones enabled", &line);
    // A setting line without '=' is refused as not having the key = value shape.
    QTest::newRow("no equals sign") << file << line << "expected \"key = value\"";
    file = withLine("out-5", "out-5 = N.O.", &line);
    // Once an output is OFF, every later output must be OFF too. Here OUT-4 is OFF in the sample,
    // so an N.O. OUT-5 cannot be held.
    QTest::newRow("output on after an OFF one")
        << file << line << "cannot hold this: OUT-4 is OFF, so OUT-5 must be OFF too";
    file = withLine("out-1", "out-1 = OFF", &line);
    QTest::newRow("OUT-1 off") << file << line << "OUT-1 cannot be OFF";
    // The image text differs from the words in its last digit. The refusal names the timeout line
    // found by lineOf and spells out the image the words would make.
    file = withLine("image", "image = 050001020304131211100F0400210412", &line);
    QTest::newRow("image disagrees")
        << file << line
        << QStringLiteral("the image says timeout = 9.5 mins, but line %1 says 10 mins; the "
                          "words make the image 050001020304131211100F0400210413")
               .arg(lineOf(file, "timeout ="));
    file = withLine("image", "image = 050001020304131211100F040021041", &line);
    // The image must be exactly 32 hex characters, and this one has 31.
    QTest::newRow("short image") << file << line << "the image text has 31 characters, not 32";
    file = withLine("image", "image = 050001020304131211100F04002104G3", &line);
    // Counting pairs from 1, byte 16 is the pair that holds 'G'.
    QTest::newRow("non-hex image")
        << file << line << "byte 16 of the image text is not two hex digits";
    // The explicit length 12 keeps the NUL byte, which a plain string literal would stop at.
    file = withLine("out-5", QByteArray("out-5 = OFF\0", 12), &line);
    QTest::newRow("NUL byte") << file << line << "binary content";
    file = withLine("out-5", "out-5 = \xC3(", &line);
    // 0xC3 opens a two-byte UTF-8 sequence, and '(' cannot continue it, so the line is not valid
    // text.
    QTest::newRow("invalid UTF-8") << file << line << "not UTF-8 text";
    // SizeLimit bytes added to a non-empty file take it over the limit. The refusal is for the
    // whole file, so its line is 0.
    file = sampleFile() + QByteArray(SettingsFile::SizeLimit, '#');
    QTest::newRow("too large") << file << 0 << "larger than 64 KiB";
    // This switching time replaces the out-3 line, which also removes that setting. The refusal
    // must still come at this line, not as a missing key at the end. 1001 is one past the 0 to
    // 1000 range.
    file = withLine("out-3", "out-2 operate = 1001 ms", &line);
    QTest::newRow("switching time too long")
        << file << line
        << "\"out-2 operate\" must be whole milliseconds from 0 to 1000, such as \"25 ms\", "
           "not \"1001 ms\"";
    file = withLine("out-3", "out-2 release = 2.5 ms", &line);
    QTest::newRow("switching time not whole") << file << line << "\"out-2 release\" must be whole";
    // A negative number with no unit is refused with the same whole-milliseconds reason.
    file = withLine("out-3", "out-4 operate = -1", &line);
    QTest::newRow("switching time below zero") << file << line << "\"out-4 operate\" must be whole";
    file = withLine("out-3", "out-7 drives = Rotator", &line);
    // There are six outputs, so "out-7 drives" is not a key at all.
    QTest::newRow("no such output") << file << line << "unknown key \"out-7 drives\"";
    file = withLine("out-3", "station = " + QByteArray(61, 'K'), &line);
    // 61 characters is one more than the 60 a station name may hold.
    QTest::newRow("station name too long")
        << file << line << "\"station\" longer than 60 characters";
    // Byte 0x01 inside a description value is refused as a control character.
    file = withLine("out-3", "out-1 drives = Pre\x01amp", &line);
    QTest::newRow("control character in a name")
        << file << line << "\"out-1 drives\" holds a control character";
    // The two lines differ only in the case and spacing of the key, so the second is a copy and is
    // refused at the last line.
    file = sampleFile() + "out-2 drives = Relay\nOUT-2 Drives = Coax relay\n";
    QTest::newRow("second description word")
        << file << lineCount(file) << "a second \"out-2 drives\" line";
}

void TestSettingsFile::refuses()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const SettingsFile::Parsed parsed = SettingsFile::parse(file);
    QVERIFY(!parsed.settings);
    // Only part of the reason is fixed per row, so contains() is used, while the line must match
    // exactly.
    QVERIFY2(parsed.refusal.reason.contains(reason), qPrintable(parsed.refusal.reason));
    QCOMPARE(parsed.refusal.line, line);
}

void TestSettingsFile::refusesAnOversizeDeviceBeforeReadingIt()
{
    // The buffer is one byte over SizeLimit. Its position still at 0 afterwards shows that read
    // refused on the size alone, before taking any bytes.
    QByteArray big(SettingsFile::SizeLimit + 1, ' ');
    QBuffer buffer(&big);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const SettingsFile::Parsed parsed = SettingsFile::read(buffer);
    QVERIFY(!parsed.settings);
    QCOMPARE(buffer.pos(), 0);
    // A refusal of the whole file reads with no "line N:" prefix.
    QCOMPARE(parsed.refusal.message(), QStringLiteral("the file is larger than 64 KiB, too large "
                                                      "for a settings file"));
}

void TestSettingsFile::savesWholeOrNotAtAll()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("station.trseq"));
    QString error;
    // A save to a plain path in an existing folder must succeed and load back as the same
    // settings.
    QVERIFY(SettingsFile::save(path, sample(), &error));
    const SettingsFile::Parsed parsed = SettingsFile::load(path);
    QVERIFY(parsed.settings);
    QCOMPARE(*parsed.settings, sample());

    // The parent folder does not exist. save fails with an error that starts with the path and
    // leaves no file behind.
    const QString nowhere = dir.filePath(QStringLiteral("missing/station.trseq"));
    QVERIFY(!SettingsFile::save(nowhere, sample(), &error));
    QVERIFY2(error.startsWith(QStringLiteral("cannot write ") + nowhere), qPrintable(error));
    QVERIFY(!QFile::exists(nowhere));
    // Loading the same path is refused with a "cannot open" reason rather than as a parse error.
    QVERIFY(SettingsFile::load(nowhere).refusal.reason.startsWith(QStringLiteral("cannot open")));
}

// A refusal is one short line however long or strange the text it quotes:
// at most a short excerpt, every control and invisible character escaped.
void TestSettingsFile::quotesAShortEscapedExcerpt_data()
{
    // Each row holds a file and a text the whole message must contain.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    int line = 0;
    // A 60000-byte value is quoted as its first 40 characters followed by "...", which keeps the
    // message within 160 characters.
    QTest::newRow("long value") << withLine("out-2", "out-2 = " + QByteArray(60000, 'x'), &line)
                                << "not \"" + QString(40, QLatin1Char('x')) + "...\"";
    // A key is cut short to 40 characters and "..." just as a value is.
    QTest::newRow("long key") << withLine("out-2", QByteArray(60000, 'k') + " = N.O.", &line)
                              << "unknown key \"" + QString(40, QLatin1Char('k')) + "...\"";
    // A line with no '=' quotes the whole line, cut short the same way.
    QTest::newRow("no equals sign, long")
        << withLine("out-2", QByteArray(60000, 'z'), &line)
        << "expected \"key = value\", not \"" + QString(40, QLatin1Char('z')) + "...\"";
    QTest::newRow("byte order mark in a value")
        << withLine("out-2", "out-2 = N.O.\xEF\xBB\xBF", &line) << "not \"N.O.\\ufeff\"";
    QTest::newRow("zero-width space and direction mark")
        << withLine("out-2", "out-2 = N.\xE2\x80\x8BO.\xE2\x80\x8F", &line)
        << "not \"N.\\u200bO.\\u200f\"";
    QTest::newRow("soft hyphen in a value")
        << withLine("out-2", "out-2 = N.\xC2\xADO.", &line) << "not \"N.\\xadO.\"";
    // ESC and BEL in a key are quoted as \x1b and \x07, so the quote is made only of printable
    // characters.
    QTest::newRow("escape sequence in a key") << withLine("out-2", "\x1B]0;title\x07 = N.O.", &line)
                                              << "unknown key \"\\x1b]0;title\\x07\"";
    QTest::newRow("C1 control and backspace in a value")
        << withLine("out-2", "out-2 = \xC2\x9BN.O.\x08", &line) << "not \"\\x9bN.O.\\x08\"";
    // Comment lines are dropped and every line ends in CR alone. The reader then sees one long
    // line, so the first setting's value runs on over all the others, and the excerpt shows each
    // CR as a space.
    QByteArray crOnly;
    for (const QByteArray &fileLine : sampleFile().split('\n')) {
        if (!fileLine.startsWith('#'))
            crOnly += fileLine + '\r';
    }
    QTest::newRow("CR-only line ends") << crOnly << "not \"1 out-1 = N.C. out-2 = N.O. out-3 =";
}

void TestSettingsFile::quotesAShortEscapedExcerpt()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const SettingsFile::Parsed parsed = SettingsFile::parse(file);
    QVERIFY(!parsed.settings);
    const QString message = parsed.refusal.message();
    QVERIFY2(message.contains(reason), qPrintable(message));
    // However long the quoted text, the message stays under 160 characters. A failing message is
    // printed only to 200 characters.
    QVERIFY2(message.size() < 160, qPrintable(message.left(200)));
    for (const QChar c : message) // printable ASCII alone: everything else is escaped
        QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7F, qPrintable(message));
}

// A write that fails anywhere, the flush at the end included, leaves the old
// file as it was and says why. The limit is far below the file's size, or
// just under it, so that only the last write fails.
void TestSettingsFile::failedWriteLeavesTheOldFile_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("nothing fits") << 0;
    QTest::newRow("a little fits") << 100;
    // The file save writes is the same bytes as sampleFile(), as replacesAndReadsOnlyRegularFiles
    // shows, so this limit lets everything but its final part be written.
    QTest::newRow("all but one byte fits") << int(sampleFile().size()) - 1;
}

void TestSettingsFile::failedWriteLeavesTheOldFile()
{
    if (!TestSystem::FileSizeLimit::possible())
        QSKIP("the full disk is made with a file size limit");
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("station.trseq"));
    // The old file holds the defaults, so it differs from the bytes the save tries to write.
    const QByteArray old = SettingsFile::write(SequencerSettings::defaults()).toUtf8();
    {
        // The old file is written with plain QFile so the starting state does not depend on save.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    QString error;
    bool saved = true;
    {
        // The save runs while this FileSizeLimit object is alive, and the braces end its life
        // before the checks run.
        const TestSystem::FileSizeLimit full{limit};
        saved = SettingsFile::save(path, sample(), &error);
    }
    QVERIFY(!saved);
    // The error ends with the system's reason, "File too large", after the path.
    QCOMPARE(error, QStringLiteral("cannot write %1: File too large").arg(path));
    QCOMPARE(contentsOf(path), old);
    // Besides the old bytes being intact, the folder must hold no other entry, hidden ones
    // included, so nothing half written is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("station.trseq")});
}

// Only a regular file is ever read or replaced: a folder, a named pipe or
// a device stays what it is, and nothing waits for a pipe's writer.
void TestSettingsFile::replacesAndReadsOnlyRegularFiles()
{
    QTemporaryDir dir;
    // A folder is always tested. A named pipe and device copies are added only where TestSystem
    // can make them.
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    QStringList special{folder};
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    if (TestSystem::hasNamedPipes()) {
        QVERIFY(TestSystem::makeNamedPipe(pipe));
        special << pipe;
    }
    // Copies of /dev/null and /dev/full, where one may be made.
    using Device = TestSystem::Device;
    // Structured bindings over a braced list of pairs give a name for the node and the device it
    // copies.
    for (const auto &[name, device] :
         {std::pair{"null", Device::Null}, std::pair{"full", Device::Full}}) {
        const QString node = dir.filePath(QLatin1String(name));
        if (TestSystem::makeDeviceCopy(node, device))
            special << node;
    }
    // For each path, save must fail with "it is a ..., not a regular file", load must be refused
    // for the same reason, and the path's kind and size must be unchanged.
    for (const QString &path : special) {
        const QFileInfo before(path);
        QString error;
        QVERIFY2(!SettingsFile::save(path, sample(), &error), qPrintable(path));
        QVERIFY2(error.startsWith(QStringLiteral("cannot write %1: it is a ").arg(path)) &&
                     error.endsWith(QLatin1String(", not a regular file")),
                 qPrintable(error));
        const SettingsFile::Parsed parsed = SettingsFile::load(path);
        QVERIFY(!parsed.settings);
        QVERIFY2(parsed.refusal.reason.endsWith(QLatin1String(", not a regular file")),
                 qPrintable(parsed.refusal.reason));
        const QFileInfo after(path);
        QCOMPARE(after.isFile(), false);
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.size(), before.size());
    }
    // A symbolic link stays, and its target is replaced. (On Windows,
    // QFile::link makes a shortcut, which is a regular file of its own.)
    if (!TestSystem::linksAreSymbolic())
        return;
    // The target is saved first so the link leads to a regular file.
    const QString target = dir.filePath(QStringLiteral("target.trseq"));
    const QString link = dir.filePath(QStringLiteral("link.trseq"));
    QVERIFY(SettingsFile::save(target, SequencerSettings::defaults(), nullptr));
    QVERIFY(QFile::link(target, link));
    // Saving through the link must write the sample into the target and leave the link itself a
    // symbolic link.
    QVERIFY(SettingsFile::save(link, sample(), nullptr));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contentsOf(target), sampleFile());
}

void TestSettingsFile::namesKeepTheirBytes_data()
{
    // Each row holds the raw bytes of a file name and how PrintableText shows the text made from
    // them. Bytes that are not valid UTF-8 show as \x escapes, yet round-trip unchanged.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    // Valid UTF-8 shows as the character itself.
    QTest::newRow("UTF-8") << QByteArray("station-\xC3\xA9.trseq")
                           << QStringLiteral("station-é.trseq");
    // A lone 0xE9 is not UTF-8, so it shows as \xe9.
    QTest::newRow("Latin-1") << QByteArray("station-\xE9.trseq") << "station-\\xe9.trseq";
    // These are the first two bytes of a three-byte sequence with nothing after them.
    QTest::newRow("cut short") << QByteArray("station-\xE2\x82") << "station-\\xe2\\x82";
    // An overlong form of a one-byte character. The literal is split because 'e' and 'c' are hex
    // digits that \xAF would otherwise take in.
    QTest::newRow("overlong") << QByteArray("\xC0\xAF"
                                            "etc")
                              << "\\xc0\\xafetc";
    // UTF-8 forbids encoding a UTF-16 surrogate, so each of the three bytes is escaped.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80x") << "\\xed\\xa0\\x80x";
    // The split stops 'b', a hex digit, from joining the \x1B escape.
    QTest::newRow("control") << QByteArray("a\x1B"
                                           "b")
                             << "a\\x1bb";
}

void TestSettingsFile::namesKeepTheirBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    if (!TestSystem::namesAreBytes())
        QSKIP("Windows names are UTF-16");
    // fromLocalName and toLocalName must be inverses for every row, even where the bytes are not
    // UTF-8.
    const QString text = LocalFiles::fromLocalName(name);
    QCOMPARE(LocalFiles::toLocalName(text), name);
    QCOMPARE(PrintableText::fromText(text), shown);

    QTemporaryDir dir;
    // The path is built from bytes and turned to text the same way, so save must create a file
    // whose name is exactly the row's bytes.
    const QString path = LocalFiles::fromLocalName(QFile::encodeName(dir.path()) + '/' + name);
    QVERIFY(SettingsFile::save(path, sample(), nullptr));
    const QByteArray bytes = QFile::encodeName(dir.path()) + '/' + name;
    // Looking the file up by its bytes confirms that save used them rather than a re-encoded name.
    QVERIFY(TestSystem::readableByName(bytes));
    const SettingsFile::Parsed parsed = SettingsFile::load(path);
    // The file is removed before the checks, so it is gone even when a check below ends the test
    // early.
    TestSystem::removeByName(bytes); // QTemporaryDir cannot name every one of them
    QVERIFY2(parsed.settings, qPrintable(parsed.refusal.message()));
    QCOMPARE(*parsed.settings, sample());
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
