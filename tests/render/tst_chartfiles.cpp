// SPDX-License-Identifier: GPL-3.0-or-later
// The timing chart and the station sheet as drawings and as files: what
// they show, that the sheet is one page holding every setting, and that
// the SVG, PNG and PDF files are sound and written whole or not at all.
#include "colours/Colours.h"
#include "protocol/PrintableText.h"
#include "protocol/SwitchingCheck.h"
#include "protocol/SwitchingSequence.h"
#include "render/ChartFiles.h"
#include "render/DrawingPainter.h"
#include "render/SequenceChart.h"
#include "render/StationSheet.h"
#include "render/SvgWriter.h"
#include "storage/SettingsFile.h"
#include "tests/support/SampleSettings.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Registers StationDescription as a metatype so it can be passed in a data-driven test column.
Q_DECLARE_METATYPE(StationDescription)

namespace {

using Output = SequencerSettings::Output;
using Direction = SwitchingSequence::Direction;

// The decoded optional is dereferenced without a check, so only images known to decode may be
// passed here.
SequencerSettings decoded(const char *image)
{
    return *SequencerSettings::decode(QString::fromLatin1(image));
}

// OUT-5 and OUT-6 OFF; feedback on OUT-1, OUT-4 and (OFF) OUT-6.
const char *const Station = "0B0102030405060708090A0801290613";
// OUT-3 to OUT-6 OFF, every delay 1000 ms, feedback everywhere.
const char *const Longest = "031313131313131313131302013F0713";

// OUT-1 to OUT-3 on; TX: OUT-2 20 ms after OUT-1, OUT-3 30 ms after OUT-2;
// RX: OUT-2 700 ms after OUT-3, OUT-1 600 ms after OUT-2; feedback on the
// OFF OUT-6 alone.
const char *const Described = "050001020304131211100F0400200413";

using SampleSettings::stationWithRelay;

// The same settings with feedback switched on for OUT-1, to see how the notes change when the
// sequencer waits on that output.
SequencerSettings withFeedbackOnOut1(const char *image)
{
    SequencerSettings settings = decoded(image);
    settings.feedback[0] = true;
    return settings;
}

// Where a time falls on a sequence's time line, found from its tick labels.
struct Axis
{
    // The x of 0 ms on the time line.
    qreal zero = 0;
    // The x distance that one millisecond spans.
    qreal perMillisecond = 0;
    qreal x(int milliseconds) const { return zero + perMillisecond * milliseconds; }

    // Reads the scale from the first two horizontally centred "N ms" texts, in drawing order, with
    // the first of them at 0 ms. Ticks at (0 ms, x 100) and (500 ms, x 350) give zero 100 and
    // perMillisecond 0.5, so x(25) is 112.5.
    static Axis of(const Drawing &sequence)
    {
        static const QRegularExpression tick(QStringLiteral("^(\\d+) ms$"));
        // Each tick is kept as a QPointF whose x holds the milliseconds and whose y holds the x
        // position on the drawing.
        QList<QPointF> ticks; // (milliseconds, x)
        for (const Drawing::Shape &shape : sequence.shapes) {
            const QRegularExpressionMatch match = tick.match(shape.text);
            // Only centred texts are taken as ticks, so a left- or right-aligned text that also
            // reads "N ms" cannot alter the scale.
            if (shape.kind == Drawing::Shape::Kind::Text && shape.alignment & Qt::AlignHCenter &&
                match.hasMatch())
                ticks << QPointF(match.captured(1).toInt(), shape.rect.center().x());
        }
        // Fewer than two ticks, or a first tick not at 0 ms, aborts the whole test run with qFatal
        // rather than failing a single check.
        if (ticks.size() < 2 || ticks.at(0).x() != 0)
            qFatal("no time line to read");
        // Because the first tick is at 0 ms, the slope is the x distance to the second tick
        // divided by that tick's milliseconds.
        return {ticks.at(0).y(), (ticks.at(1).y() - ticks.at(0).y()) / ticks.at(1).x()};
    }
};

// Hatched boxes in drawing order; the band tests match them to the expected bands by index.
QList<Drawing::Shape> hatchedBoxes(const Drawing &drawing)
{
    QList<Drawing::Shape> boxes;
    for (const Drawing::Shape &shape : drawing.shapes) {
        if (shape.kind == Drawing::Shape::Kind::Box && shape.hatched)
            boxes << shape;
    }
    return boxes;
}

// What the chart writes under a step.
const QRegularExpression NoteText(
    QStringLiteral("^(margin -?\\d+ ms|HOT SWITCH: \\d+ ms short|FB ALARM: needs \\d+ ms)"));

// QStringList::count returns qsizetype; the cast lets QCOMPARE compare it with an int.
int count(const QStringList &texts, const QString &text)
{
    return int(texts.count(text));
}

// The colour a text of a drawing sits on: the last box drawn before it under
// its middle, else the paper.
QColor backgroundOf(const Drawing &drawing, int textIndex)
{
    // Walks backwards from the text, because the last box painted before it is what shows beneath
    // it; boxes drawn later paint over the text and are not counted.
    const QPointF middle = drawing.shapes.at(textIndex).rect.center();
    for (int i = textIndex - 1; i >= 0; --i) {
        const Drawing::Shape &shape = drawing.shapes.at(i);
        if (shape.kind == Drawing::Shape::Kind::Box && shape.rect.contains(middle))
            return shape.colour;
    }
    return Colours::Paper;
}

// The lowest contrast of any text of the drawing against what it sits on.
double lowestContrast(const Drawing &drawing)
{
    // 21 is the top of the contrast-ratio scale (black on white), so every text can only lower it;
    // a drawing with no text returns 21.
    double lowest = 21;
    for (int i = 0; i < drawing.shapes.size(); ++i) {
        const Drawing::Shape &text = drawing.shapes.at(i);
        if (text.kind == Drawing::Shape::Kind::Text)
            lowest = qMin(lowest, Colours::contrastRatio(text.colour, backgroundOf(drawing, i)));
    }
    return lowest;
}

StationSheet::Facts someFacts()
{
    // A fixed date and a source file that records a read from COM7; the false marks the settings
    // as not changed in the window since, as the rows of sheetSaysWhereTheSettingsCameFrom show.
    StationSheet::Facts facts;
    facts.date = QDate(2026, 12, 17);
    const SettingsOrigin read = SettingsOrigin::of(
        SettingsOrigin::Transfer::Read, QStringLiteral("COM7"), "31",
        QDateTime(QDate(2026, 12, 17), QTime(11, 52, 3)), QStringLiteral("trseq-cli 1.0.0"));
    facts.source = StationSheet::Source{QStringLiteral("station.trseq"), read, false};
    return facts;
}

// The texts of an SVG document, or a description of what is wrong with it.
QStringList svgTexts(const QByteArray &svg, QString *desc, QString *problem)
{
    // Returns every text element's contents in document order; the last desc element wins. On a
    // parse error the texts read so far come back and problem holds the reader's message;
    // otherwise desc and problem are left as they were, so callers pass empty strings.
    QStringList texts;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("text"))
            texts << reader.readElementText();
        else if (reader.name() == QLatin1String("desc"))
            *desc = reader.readElementText();
    }
    if (reader.hasError())
        *problem = reader.errorString();
    return texts;
}

// Lines by their ends: a rectangle of no width contains nothing.
bool inside(const QRectF &area, const Drawing::Shape &shape)
{
    // A line's bounding rectangle may be of no width, so its two ends are tested instead; boxes
    // and texts need their whole rectangle inside the area.
    if (shape.kind == Drawing::Shape::Kind::Line)
        return area.contains(shape.line.p1()) && area.contains(shape.line.p2());
    return area.contains(shape.rect);
}

// The worked example of a described station: a preamp bypass, the coax
// relay, the amplifier and the exciter, the amplifier keyed 20 ms after a
// relay that needs 25 ms.
SequencerSettings exampleSettings()
{
    // OUT-5 and OUT-6 are OFF. The coax relay on OUT-2 needs 25 ms, but OUT-3 follows it only 20
    // ms later, so the TX check finds a single hot switch, 5 ms short.
    SequencerSettings settings = SequencerSettings::defaults();
    settings.outputs = {Output::NormallyOpen, Output::NormallyOpen, Output::NormallyClosed,
                        Output::NormallyOpen, Output::Off,          Output::Off};
    settings.txDelay = {1, 0, 3, 0, 0}; // 30, 20, 50 ms
    settings.rxDelay = {1, 3, 3, 0, 0};
    // Feedback only on OUT-4, which the sheet's table then shows as "on".
    settings.feedback = {false, false, false, true, false, false};
    return settings;
}

StationDescription exampleStation()
{
    StationDescription station;
    station.station = QStringLiteral("K1ABC 2 m EME");
    // Outputs are numbered from 1; each entry holds what the output drives, then its operate and
    // release times in ms.
    station.output(1) = {QStringLiteral("Preamp bypass"), 8, 5};
    station.output(2) = {QStringLiteral("Coax relay"), 25, 15};
    station.output(3) = {QStringLiteral("Amplifier"), 10, 30};
    // Without times, the exciter's row reads "not given", and nothing is checked against it.
    station.output(4) = {QStringLiteral("Exciter"), std::nullopt, std::nullopt};
    return station;
}

// The most a sheet must hold: every output on and named with 40 of the
// widest letters, every step a hot switch each way.
SequencerSettings crowdedSettings()
{
    // Every output is on and every delay at its shortest, so with the longest switching times on
    // each output every step becomes a hot switch both ways: 2 × TransitionCount hot switches on
    // A4.
    SequencerSettings settings = SequencerSettings::defaults();
    settings.outputs.fill(Output::NormallyClosed);
    settings.txDelay.fill(0);
    settings.rxDelay.fill(0);
    settings.feedback.fill(false);
    return settings;
}

StationDescription crowdedStation()
{
    StationDescription station;
    // The longest station name allowed, in one of the widest letters.
    station.station = QString(StationDescription::StationNameLength, QLatin1Char('W'));
    for (int n = 1; n <= SequencerSettings::OutputCount; ++n) {
        // DrivesLength − 1 letters followed by the output number, giving distinct names at the
        // full length whenever n has a single digit.
        const QString name =
            QString(StationDescription::DrivesLength - 1, QLatin1Char('W')) + QString::number(n);
        station.output(n) = {name, StationDescription::LongestSwitchingTime,
                             StationDescription::LongestSwitchingTime};
    }
    return station;
}

StationSheet::Facts describedFacts(const StationDescription &station,
                                   StationSheet::Paper paper = StationSheet::Paper::A4)
{
    // The facts of someFacts with a description and a paper added; the paper is A4 unless given.
    StationSheet::Facts facts = someFacts();
    facts.description = station;
    facts.paper = paper;
    return facts;
}

// Where a text shows from left to right, as painted in its font.
std::pair<qreal, qreal> textExtent(const Drawing::Shape &text)
{
    // The rectangle can be wider than the text, so the painted span is found from the alignment. A
    // centred text 80 wide in a rectangle from 100 to 300 shows from 160 to 240.
    const qreal width = DrawingPainter::textWidth(text);
    const QRectF &r = text.rect;
    if (text.alignment & Qt::AlignRight)
        return {r.right() - width, r.right()};
    if (text.alignment & Qt::AlignHCenter)
        return {r.center().x() - width / 2, r.center().x() + width / 2};
    return {r.left(), r.left() + width};
}

// A colour as a greyscale printer prints it.
QColor printedGrey(const QColor &colour)
{
    // qGray weighs red, green and blue as (11r + 16g + 5b) / 32, much as a greyscale printer turns
    // a colour into one shade.
    const int grey = qGray(colour.rgb());
    return QColor(grey, grey, grey);
}

// The index of the first text shape that reads so, or -1.
int indexOfText(const Drawing &drawing, const QString &text)
{
    for (int i = 0; i < drawing.shapes.size(); ++i) {
        if (drawing.shapes.at(i).kind == Drawing::Shape::Kind::Text &&
            drawing.shapes.at(i).text == text)
            return i;
    }
    return -1;
}

// A shape as one line of text: what it is, where, and how it looks.
QString shapeLine(const Drawing::Shape &shape)
{
    // Two decimals keep tiny floating-point differences out of the recorded lines, which are
    // compared as text.
    const auto number = [](qreal value) { return QString::number(value, 'f', 2); };
    const QRectF &r = shape.rect;
    const QLineF &l = shape.line;
    const QString colour = shape.colour.name(QColor::HexArgb);
    switch (shape.kind) {
    case Drawing::Shape::Kind::Box:
        return QStringLiteral("box %1 %2 %3 %4 %5")
            .arg(number(r.x()), number(r.y()), number(r.width()), number(r.height()), colour);
    case Drawing::Shape::Kind::Line:
        return QStringLiteral("line %1 %2 %3 %4 %5 %6%7")
            .arg(number(l.x1()), number(l.y1()), number(l.x2()), number(l.y2()), colour,
                 number(shape.size), shape.dashed ? QStringLiteral(" dashed") : QString());
    case Drawing::Shape::Kind::Text:
        // Text leaves the switch and takes the return below it, so every kind returns a line and
        // the switch still names every kind.
        break;
    }
    // The alignment is written as the integer of its flags.
    return QStringLiteral("text %1 %2 %3 %4 %5 %6%7 %8 %9")
        .arg(number(r.x()), number(r.y()), number(r.width()), number(r.height()), colour,
             number(shape.size), shape.bold ? QStringLiteral(" bold") : QString(),
             QString::number(int(shape.alignment)), shape.text);
}

QStringList shapeLines(const QList<Drawing::Shape> &shapes)
{
    QStringList lines;
    for (const Drawing::Shape &shape : shapes)
        lines << shapeLine(shape);
    return lines;
}

} // namespace

class TestChartFiles : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, so a test that fails midway with high contrast on cannot leave it on
    // for the tests that follow.
    void cleanup() { Colours::setHighContrast(false); }
    void everyTextLegibleWithHighContrast();
    void chartShowsTotalsOffOutputsAndFeedback_data();
    void chartShowsTotalsOffOutputsAndFeedback();
    void chartWithoutDescriptionDrawsAsBefore_data();
    void chartWithoutDescriptionDrawsAsBefore();
    void rowsNamedByWhatTheyDrive_data();
    void rowsNamedByWhatTheyDrive();
    void bandsAsLongAsTheSwitchingTimes_data();
    void bandsAsLongAsTheSwitchingTimes();
    void marginsAndHotSwitchesWritten_data();
    void marginsAndHotSwitchesWritten();
    void accessibleDescriptionSaysTheCheck();
    void sheetHoldsEverySettingOnOnePage_data();
    void sheetHoldsEverySettingOnOnePage();
    void sheetSaysOnlyWhatIsKnown();
    void sheetSaysWhereTheSettingsCameFrom_data();
    void sheetSaysWhereTheSettingsCameFrom();
    void pdfIsOnePageWithTheSheetsText();
    void svgAndPngFiles();
    void svgEscapesItsTexts();
    void chartFormatFromTheSuffix_data();
    void chartFormatFromTheSuffix();
    void failedWritesLeaveNothingBehind();
    void sheetWithoutDescriptionIsAsBefore();
    void describedSheetTitleAndHotSwitchFirst_data();
    void describedSheetTitleAndHotSwitchFirst();
    void describedSheetTableAndSmallPrint();
    void sheetStaysOnItsPage_data();
    void sheetStaysOnItsPage();
    void sheetReadsInBlackAndWhite_data();
    void sheetReadsInBlackAndWhite();
    void paperOfTheLocale_data();
    void paperOfTheLocale();
};

// The chart's grey texts (OFF, the time line) are lighter than a low-vision
// reader needs; high contrast darkens them and leaves the rest alone.
void TestChartFiles::everyTextLegibleWithHighContrast()
{
    const SequencerSettings settings = decoded(Station);
    const Drawing specified = SequenceChart::draw(settings);
    // Without high contrast, at least one text falls below LegibleContrast, which is what makes
    // the checks after setHighContrast mean something.
    QVERIFY(lowestContrast(specified) < Colours::LegibleContrast);
    Colours::setHighContrast(true);
    const Drawing chart = SequenceChart::draw(settings);
    QVERIFY2(lowestContrast(chart) >= Colours::LegibleContrast,
             qPrintable(QString::number(lowestContrast(chart))));
    QVERIFY(lowestContrast(StationSheet::draw(settings, someFacts())) >= Colours::LegibleContrast);
    StationDescription hot = stationWithRelay(25);
    hot.output(2).operate = 500; // OUT-2 has feedback here: the alarm note
    QVERIFY(lowestContrast(SequenceChart::draw(settings, hot)) >= Colours::LegibleContrast);
    // Only text colours may change: the same texts, the same number and order of shapes, and every
    // shape that is not a text keeps its colour.
    QCOMPARE(chart.texts(), specified.texts());
    QCOMPARE(chart.shapes.size(), specified.shapes.size());
    for (int i = 0; i < chart.shapes.size(); ++i) {
        if (chart.shapes.at(i).kind != Drawing::Shape::Kind::Text)
            QCOMPARE(chart.shapes.at(i).colour, specified.shapes.at(i).colour);
    }
}

void TestChartFiles::chartShowsTotalsOffOutputsAndFeedback_data()
{
    QTest::addColumn<SequencerSettings>("settings");
    QTest::addColumn<int>("off");
    QTest::addColumn<int>("marked");
    // "off" counts the OFF outputs and "marked" the switching outputs with feedback, per
    // direction.
    QTest::newRow("defaults") << SequencerSettings::defaults() << 0 << 0;
    QTest::newRow("station") << decoded(Station) << 2 << 2;
    QTest::newRow("longest, tail at OUT-3") << decoded(Longest) << 4 << 2;
}

void TestChartFiles::chartShowsTotalsOffOutputsAndFeedback()
{
    QFETCH(SequencerSettings, settings);
    QFETCH(int, off);
    QFETCH(int, marked);
    const Drawing chart = SequenceChart::draw(settings);
    const QStringList texts = chart.texts();
    // Each direction's heading appears exactly once.
    QCOMPARE(count(texts, SwitchingSequence::transmit(settings).heading()), 1);
    QCOMPARE(count(texts, SwitchingSequence::receive(settings).heading()), 1);
    // Each way: OFF outputs drawn as off, feedback marked on the outputs
    // that switch; the legend explains both once.
    QCOMPARE(count(texts, QStringLiteral("OFF")), 2 * off);
    // The + 1 is the one FB that the legend shows.
    QCOMPARE(count(texts, QStringLiteral("FB")), 2 * marked + 1);
    // Every output is labelled once in each direction, the OFF ones included.
    for (int output = 1; output <= SequencerSettings::OutputCount; ++output)
        QCOMPARE(count(texts, QStringLiteral("OUT-%1").arg(output)), 2);
    for (const SwitchingSequence &sequence :
         {SwitchingSequence::transmit(settings), SwitchingSequence::receive(settings)}) {
        // Every step's time is written somewhere in the chart as "N ms".
        for (const SwitchingSequence::Step &step : sequence.steps)
            QVERIFY(texts.contains(QStringLiteral("%1 ms").arg(step.at)));
    }
    // Every shape, lines by their ends, lies within the chart's own size.
    const QRectF page(QPointF(0, 0), chart.size);
    for (const Drawing::Shape &shape : chart.shapes)
        QVERIFY2(inside(page, shape), qPrintable(shape.text));
}

// The files in tests/render/golden were written by the chart as it was
// before it took a description; without one it draws the very same shapes.
void TestChartFiles::chartWithoutDescriptionDrawsAsBefore_data()
{
    QTest::addColumn<SequencerSettings>("settings");
    QTest::addColumn<QString>("golden");
    QTest::newRow("defaults") << SequencerSettings::defaults() << "chart-defaults.svg";
    QTest::newRow("station") << decoded(Station) << "chart-station.svg";
    QTest::newRow("longest") << decoded(Longest) << "chart-longest.svg";
}

void TestChartFiles::chartWithoutDescriptionDrawsAsBefore()
{
    QFETCH(SequencerSettings, settings);
    QFETCH(QString, golden);
    // TRSEQ_CHART_GOLDEN is a string-literal macro, joined here to "/" by literal concatenation.
    QFile before(QStringLiteral(TRSEQ_CHART_GOLDEN "/") + golden);
    QVERIFY2(before.open(QIODevice::ReadOnly), qPrintable(before.fileName()));
    QByteArray expected;
    // The golden files carry a licence line the writer does not write.
    while (!before.atEnd()) {
        const QByteArray line = before.readLine();
        if (!line.startsWith("<!-- SPDX-License-Identifier"))
            expected += line;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.svg"));
    QString error;
    // The empty {} description draws the chart as it was before descriptions existed.
    QVERIFY2(ChartFiles::saveChart(path, ChartFiles::ChartFormat::Svg, settings, {}, &error),
             qPrintable(error));
    QFile now(path);
    QVERIFY(now.open(QIODevice::ReadOnly));
    // Compared line by line first, so a failure names the first line that differs; the size check
    // afterwards catches lines added or missing at the end.
    const QList<QByteArray> drawn = now.readAll().split('\n');
    const QList<QByteArray> wanted = expected.split('\n');
    for (int i = 0; i < qMin(drawn.size(), wanted.size()); ++i)
        QCOMPARE(drawn.at(i), wanted.at(i));
    QCOMPARE(drawn.size(), wanted.size());
}

void TestChartFiles::rowsNamedByWhatTheyDrive_data()
{
    QTest::addColumn<QString>("drives");
    QTest::addColumn<bool>("elided");
    QTest::newRow("a few words") << "Coax relay" << false;
    // A name that uses the whole of DrivesLength is too wide for the label column and must be
    // elided.
    QTest::newRow("40 characters") << "Coax relay of the 2 m EME array, top box" << true;
    // The bell character must not reach the drawing raw; outputName gives it escaped.
    QTest::newRow("outside text escaped") << "Amp\aifier" << false;
}

// Each row says what its output drives, the OFF ones too; a name too long
// for the label column is cut short there, and given whole to a reader.
void TestChartFiles::rowsNamedByWhatTheyDrive()
{
    QFETCH(QString, drives);
    QFETCH(bool, elided);
    // Guards the table: a drives text longer than the description allows would test something a
    // description cannot hold.
    QVERIFY(drives.size() <= StationDescription::DrivesLength);
    const SequencerSettings settings = decoded(Station); // OUT-5 and OUT-6 OFF
    StationDescription description;
    description.output(2).drives = drives;
    description.output(5).drives = QStringLiteral("Spare");
    const Drawing chart = SequenceChart::draw(settings, description);
    const QStringList texts = chart.texts();
    // OUT-5 is OFF but still labelled with what it drives, once per direction.
    QCOMPARE(count(texts, QStringLiteral("OUT-5 Spare")), 2);
    // An output with nothing named keeps its bare label.
    QCOMPARE(count(texts, QStringLiteral("OUT-1")), 2);
    const QString name = description.outputName(2);
    QVERIFY(!name.contains(QLatin1Char('\a')));
    QList<Drawing::Shape> labels;
    for (const Drawing::Shape &shape : chart.shapes) {
        // The "OUT-2 " prefix catches the label whether it is whole or elided.
        if (shape.text.startsWith(QStringLiteral("OUT-2 ")))
            labels << shape;
    }
    QCOMPARE(labels.size(), 2);
    for (const Drawing::Shape &label : labels) {
        if (elided) {
            // An elided label ends in a horizontal ellipsis, U+2026, and what comes before it is a
            // prefix of the full name.
            QVERIFY2(label.text.endsWith(QChar(0x2026)), qPrintable(label.text));
            QVERIFY(name.startsWith(label.text.chopped(1)));
        } else {
            QCOMPARE(label.text, name);
        }
        // The label as painted fits within its own rectangle.
        QVERIFY(DrawingPainter::textWidth(label.text, label.size, label.bold) <=
                label.rect.width());
        // Nothing else of the row stands in the label's column.
        for (const Drawing::Shape &other : chart.shapes) {
            if (other.kind == Drawing::Shape::Kind::Text && other.text != label.text &&
                other.rect.intersects(label.rect))
                QVERIFY2(other.rect.left() >= label.rect.right(), qPrintable(other.text));
        }
    }
    const QRectF page(QPointF(0, 0), chart.size);
    for (const Drawing::Shape &shape : chart.shapes)
        QVERIFY2(inside(page, shape), qPrintable(shape.text));
    // A reader of the accessible description still gets the name whole, even where the chart cut
    // it short.
    QVERIFY(SequenceChart::accessibleDescription(settings, description).contains(name));
}

void TestChartFiles::bandsAsLongAsTheSwitchingTimes_data()
{
    QTest::addColumn<StationDescription>("description");
    QTest::addColumn<int>("direction");
    // Each QPoint's x is the start of a band and its y its length, both in ms.
    QTest::addColumn<QList<QPoint>>("bands"); // (starts at, lasts) in ms

    const int tx = int(Direction::Transmit), rx = int(Direction::Receive);
    // OUT-1 switches first, at 0 ms, so the relay's band starts there and lasts its 25 ms operate
    // time.
    QTest::newRow("TX: the relay's operate time")
        << stationWithRelay(25) << tx << QList<QPoint>{{0, 25}};
    // In RX, OUT-1 switches 700 + 600 = 1300 ms after OUT-3, last of all; its 15 ms release band
    // runs past that final switch.
    QTest::newRow("RX: its release time, past the last switch")
        << stationWithRelay(25) << rx << QList<QPoint>{{1300, 15}};
    StationDescription slowExciter = stationWithRelay(25);
    slowExciter.output(3).operate = 100;
    // OUT-3 switches at 20 + 30 = 50 ms, and its 100 ms band runs to 150 ms, past the last switch;
    // the relay's band still comes first.
    QTest::newRow("TX: past the last switch")
        << slowExciter << tx << QList<QPoint>{{0, 25}, {50, 100}};
    StationDescription off;
    off.output(5) = {QStringLiteral("Spare"), 400, 400};
    // OUT-5 is OFF in these settings, so its times draw no band.
    QTest::newRow("OFF outputs have none") << off << tx << QList<QPoint>{};
}

void TestChartFiles::bandsAsLongAsTheSwitchingTimes()
{
    QFETCH(StationDescription, description);
    QFETCH(int, direction);
    QFETCH(QList<QPoint>, bands);
    const SequencerSettings settings = decoded(Described);
    const SwitchingSequence sequence = Direction(direction) == Direction::Transmit
                                           ? SwitchingSequence::transmit(settings)
                                           : SwitchingSequence::receive(settings);
    const Drawing drawing = SequenceChart::drawSequence(sequence, description);
    const Axis axis = Axis::of(drawing);
    // With no band, the time line keeps the scale of the chart drawn without a description: times
    // given for OFF outputs do not stretch it.
    if (bands.isEmpty())
        QCOMPARE(axis.x(sequence.total()),
                 Axis::of(SequenceChart::drawSequence(sequence)).x(sequence.total()));
    const QList<Drawing::Shape> boxes = hatchedBoxes(drawing);
    QCOMPARE(boxes.size(), bands.size());
    for (int i = 0; i < bands.size(); ++i) {
        const QRectF band = boxes.at(i).rect;
        const int at = bands.at(i).x(), lasts = bands.at(i).y();
        // Positions are compared within 0.01 to allow for floating-point rounding.
        QVERIFY2(qAbs(band.left() - axis.x(at)) < 0.01, qPrintable(QString::number(band.left())));
        QVERIFY2(qAbs(band.width() - (axis.x(at + lasts) - axis.x(at))) < 0.01,
                 qPrintable(QString::number(band.width())));
        // A band that runs past the last switch must still end inside the drawing.
        QVERIFY(band.right() < drawing.size.width());
    }
}

void TestChartFiles::marginsAndHotSwitchesWritten_data()
{
    QTest::addColumn<SequencerSettings>("settings");
    QTest::addColumn<StationDescription>("description");
    QTest::addColumn<QStringList>("notes"); // TX, then RX
    QTest::addColumn<QList<int>>("hotShortfalls");

    const SequencerSettings settings = decoded(Described);
    // The 25 ms relay on OUT-1 has only 20 ms before OUT-2 switches: 5 ms short, written out and
    // drawn as a 5 ms bar. In RX the relay switches last, so nothing follows it to check.
    QTest::newRow("25 ms relay 20 ms before the next")
        << settings << stationWithRelay(25) << QStringList{"HOT SWITCH: 5 ms short"}
        << QList<int>{5};
    // A 10 ms relay leaves 20 − 10 = 10 ms before OUT-2 switches.
    QTest::newRow("10 ms relay") << settings << stationWithRelay(10) << QStringList{"margin 10 ms"}
                                 << QList<int>{};
    StationDescription slowAmplifier = stationWithRelay(10);
    slowAmplifier.output(3).release = 750;
    // In RX OUT-2 switches 700 ms after OUT-3, but a 750 ms release needs 50 ms more.
    QTest::newRow("RX: the amplifier's release")
        << settings << slowAmplifier << QStringList{"margin 10 ms", "HOT SWITCH: 50 ms short"}
        << QList<int>{50};
    StationDescription named;
    named.output(1).drives = QStringLiteral("Coax relay");
    QTest::newRow("no times: nothing checked")
        << settings << named << QStringList{} << QList<int>{};
    // The relay is still 5 ms short, but with feedback on OUT-1 the sequencer waits for it, so the
    // note names the margin and the wait, and no hot switch is reported.
    QTest::newRow("feedback: the sequencer waits")
        << withFeedbackOnOut1(Described) << stationWithRelay(25)
        << QStringList{"margin -5 ms, FB waits"} << QList<int>{};
    // A 250 ms relay needs longer than the sequencer waits for feedback, so the note raises the
    // feedback alarm instead.
    QTest::newRow("feedback: longer than it waits")
        << withFeedbackOnOut1(Described) << stationWithRelay(250)
        << QStringList{"FB ALARM: needs 250 ms"} << QList<int>{};
    // Times given for an OFF output change no note.
    StationDescription offTimes = stationWithRelay(10);
    offTimes.output(5) = {QStringLiteral("Spare"), 900, 900};
    QTest::newRow("OFF outputs unaffected")
        << settings << offTimes << QStringList{"margin 10 ms"} << QList<int>{};
}

// Under each step with a switching time its margin; a hot switch in words
// with a heavy bar over the shortfall on the time line, which says it in
// black and white too.
void TestChartFiles::marginsAndHotSwitchesWritten()
{
    QFETCH(SequencerSettings, settings);
    QFETCH(StationDescription, description);
    QFETCH(QStringList, notes);
    QFETCH(QList<int>, hotShortfalls);
    QStringList written;
    QList<int> shortfalls;
    for (const SwitchingSequence &sequence :
         {SwitchingSequence::transmit(settings), SwitchingSequence::receive(settings)}) {
        const Drawing drawing = SequenceChart::drawSequence(sequence, description);
        const Axis axis = Axis::of(drawing);
        for (const Drawing::Shape &shape : drawing.shapes) {
            if (shape.kind == Drawing::Shape::Kind::Text && NoteText.match(shape.text).hasMatch())
                written << shape.text;
            if (shape.kind == Drawing::Shape::Kind::Line && shape.size >= 3)
                shortfalls << qRound(shape.line.length() / axis.perMillisecond);
        }
    }
    QCOMPARE(written, notes);
    QCOMPARE(shortfalls, hotShortfalls);
    const QStringList chart = SequenceChart::draw(settings, description).texts();
    // In the whole chart each note still appears exactly once.
    for (const QString &note : notes)
        QCOMPARE(count(chart, note), 1);
}

void TestChartFiles::accessibleDescriptionSaysTheCheck()
{
    const SequencerSettings settings = decoded(Described);
    StationDescription description = stationWithRelay(25);
    description.output(3).drives = QStringLiteral("Exciter");
    const QString words = SequenceChart::accessibleDescription(settings, description);
    // The words open with the sequence's own description; the check's lines follow it.
    QVERIFY(words.startsWith(SwitchingSequence::description(settings)));
    const SwitchingCheck check = SwitchingCheck::of(settings, description);
    QVERIFY(!check.hotSwitches().isEmpty());
    for (const QString &line :
         check.hotSwitches() + QStringList{"OUT-1 Coax relay: operate 25 ms, release 15 ms",
                                           "OUT-3 Exciter: no switching time given",
                                           "operate 25 ms; margin -5 ms: hot switch",
                                           "no release time given for OUT-3: not checked"})
        QVERIFY2(words.contains(line), qPrintable(line + QStringLiteral(" in:\n") + words));

    // The SVG file says the same in its description.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.svg"));
    QString error;
    QVERIFY2(
        ChartFiles::saveChart(path, ChartFiles::ChartFormat::Svg, settings, description, &error),
        qPrintable(error));
    QFile svg(path);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QString desc, problem;
    // The SVG's texts are the drawing's texts, and its desc is the accessible description word for
    // word.
    QCOMPARE(svgTexts(svg.readAll(), &desc, &problem),
             SequenceChart::draw(settings, description).texts());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(desc, words);
}

void TestChartFiles::sheetHoldsEverySettingOnOnePage_data()
{
    // Reuses the chart's rows; only their settings are fetched here.
    chartShowsTotalsOffOutputsAndFeedback_data();
}

void TestChartFiles::sheetHoldsEverySettingOnOnePage()
{
    QFETCH(SequencerSettings, settings);
    const Drawing sheet = StationSheet::draw(settings, someFacts());
    const QStringList texts = sheet.texts();
    QCOMPARE(texts.first(), QStringLiteral("T/R Sequencer Station Sheet"));
    // Every setting line of the settings file is written on the sheet.
    for (const QString &line : SettingsFile::settingLines(settings))
        QVERIFY2(texts.contains(line), qPrintable(line));
    QVERIFY(texts.contains(QStringLiteral("image = ") + settings.encode()));
    QVERIFY(texts.contains(SwitchingSequence::transmit(settings).heading()));
    QVERIFY(texts.contains(SwitchingSequence::receive(settings).heading()));
    const QRectF page(0, 0, StationSheet::PageWidth, StationSheet::PageHeight);
    QCOMPARE(sheet.size, page.size());
    for (const Drawing::Shape &shape : sheet.shapes)
        QVERIFY2(inside(page.adjusted(40, 40, -40, -40), shape), qPrintable(shape.text));
}

void TestChartFiles::sheetSaysOnlyWhatIsKnown()
{
    const SequencerSettings settings = SequencerSettings::defaults();
    const QStringList full = StationSheet::draw(settings, someFacts()).texts();
    QVERIFY(full.contains(QStringLiteral("Date: 2026-12-17")));
    QVERIFY(full.contains(QStringLiteral("Settings from: station.trseq")));
    QVERIFY(full.contains(QStringLiteral(
        "As the file records: the read from COM7, firmware version 31, 2026-12-17 11:52:03")));

    // Facts with a date and no source at all.
    StationSheet::Facts facts;
    facts.date = QDate(2027, 1, 2);
    const QStringList bare = StationSheet::draw(settings, facts).texts();
    QVERIFY(bare.contains(QStringLiteral("Date: 2027-01-02")));
    for (const QString &text : bare) {
        QVERIFY2(!text.startsWith(QStringLiteral("Settings from")), qPrintable(text));
        QVERIFY2(!text.startsWith(QStringLiteral("As the file records")), qPrintable(text));
    }
    // Leaving out the source removes exactly the two source lines and nothing else.
    QCOMPARE(bare.size(), full.size() - 2);
}

void TestChartFiles::sheetSaysWhereTheSettingsCameFrom_data()
{
    QTest::addColumn<StationSheet::Source>("source");
    QTest::addColumn<QStringList>("lines");
    const QDateTime time(QDate(2026, 12, 17), QTime(11, 52, 3));
    const SettingsOrigin read = SettingsOrigin::of(SettingsOrigin::Transfer::Read,
                                                   QStringLiteral("/dev/ttyUSB0"), "31", time, {});
    const SettingsOrigin written =
        SettingsOrigin::of(SettingsOrigin::Transfer::Write, QStringLiteral("COM7"), "4C", time, {});
    const QString readText =
        QStringLiteral("the read from /dev/ttyUSB0, firmware version 31, 2026-12-17 11:52:03");
    const QString file = QStringLiteral("station.trseq");
    using Source = StationSheet::Source;
    // A Source holds a file name, an optional origin and whether the settings were changed in the
    // window since; the default means the start-up settings.
    QTest::newRow("start-up") << Source{} << QStringList{"Settings from: the start-up settings"};
    QTest::newRow("changed since start-up")
        << Source{{}, std::nullopt, true}
        << QStringList{"Settings from: changed in the window since start-up"};
    QTest::newRow("a read") << Source{{}, read, false} << QStringList{"Settings from: " + readText};
    QTest::newRow("a write") << Source{{}, written, false}
                             << QStringList{"Settings from: the write to COM7, firmware version "
                                            "4C, 2026-12-17 11:52:03"};
    QTest::newRow("changed since a read")
        << Source{{}, read, true}
        << QStringList{"Settings from: changed in the window since " + readText};
    QTest::newRow("a file") << Source{file, std::nullopt, false}
                            << QStringList{"Settings from: station.trseq"};
    QTest::newRow("a kept file") << Source{file, read, false}
                                 << QStringList{"Settings from: station.trseq",
                                                "As the file records: " + readText};
    // Once changed, the file's name alone is given, and its recorded origin is no longer shown.
    QTest::newRow("changed since a file")
        << Source{file, read, true}
        << QStringList{"Settings from: changed in the window since station.trseq was opened"};
}

void TestChartFiles::sheetSaysWhereTheSettingsCameFrom()
{
    QFETCH(StationSheet::Source, source);
    QFETCH(QStringList, lines);
    StationSheet::Facts facts;
    facts.date = QDate(2026, 12, 17);
    facts.source = source;
    const QStringList texts = StationSheet::draw(SequencerSettings::defaults(), facts).texts();
    // The expected lines must follow the Date line directly, in order.
    QCOMPARE(texts.mid(texts.indexOf(QStringLiteral("Date: 2026-12-17")) + 1, lines.size()), lines);
}

void TestChartFiles::pdfIsOnePageWithTheSheetsText()
{
    const SequencerSettings settings = decoded(Station);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QString error;
    QVERIFY2(ChartFiles::saveSheet(path, settings, someFacts(), &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    // Matches "/Type /Page" but not "/Pages", the page-tree node, so only page objects are
    // counted.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    QCOMPARE(int(QString::fromLatin1(pdf).count(page)), 1);

    // The words as a reader gets them back out of the file.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Only the text check is skipped; the page count above has already passed.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the text was checked in the drawing");
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits at most 30 seconds for pdftotext to finish.
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString &line : SettingsFile::settingLines(settings))
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" in:\n") + text));
    QVERIFY(text.contains(SwitchingSequence::transmit(settings).heading()));
    QVERIFY(text.contains(SwitchingSequence::receive(settings).heading()));
    QVERIFY(text.contains(QStringLiteral(
        "As the file records: the read from COM7, firmware version 31, 2026-12-17 11:52:03")));
}

void TestChartFiles::svgAndPngFiles()
{
    const SequencerSettings settings = decoded(Station);
    const Drawing chart = SequenceChart::draw(settings);
    QTemporaryDir dir;
    QString error;
    const QString svgPath = dir.filePath(QStringLiteral("chart.svg"));
    QVERIFY2(ChartFiles::saveChart(svgPath, ChartFiles::ChartFormat::Svg, settings, {}, &error),
             qPrintable(error));
    QFile svg(svgPath);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QString desc, problem;
    QCOMPARE(svgTexts(svg.readAll(), &desc, &problem), chart.texts());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(desc, SwitchingSequence::description(settings));

    const QString pngPath = dir.filePath(QStringLiteral("chart.png"));
    QVERIFY2(ChartFiles::saveChart(pngPath, ChartFiles::ChartFormat::Png, settings, {}, &error),
             qPrintable(error));
    const QImage png(pngPath, "PNG");
    // The PNG is drawn at twice the drawing's size.
    QCOMPARE(png.size(), (chart.size * 2).toSize());
    // Drawn on white, with the TX heading's colour somewhere in it.
    QCOMPARE(png.pixelColor(0, 0), QColor(Qt::white));
    bool red = false;
    // Searches the top 60 rows of pixels for the exact colour (192, 0, 0).
    for (int y = 0; y < 60 && !red; ++y)
        for (int x = 0; x < png.width() && !red; ++x)
            red = png.pixelColor(x, y) == QColor(192, 0, 0);
    QVERIFY(red);
}

void TestChartFiles::svgEscapesItsTexts()
{
    Drawing drawing;
    drawing.size = {100, 20};
    // Markup characters must round-trip through escaping; the \x01 control character, which XML
    // 1.0 does not allow, must be left out of the written text.
    const QString awkward = QStringLiteral("a < b & \"c\" > d\x01");
    drawing.addText({0, 0, 100, 20}, awkward, Qt::black, 10);
    QString desc, problem;
    const QStringList texts = svgTexts(
        SvgWriter::write(drawing, QStringLiteral("t"), QStringLiteral("<&>")), &desc, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(texts, QStringList{QStringLiteral("a < b & \"c\" > d")});
    QCOMPARE(desc, QStringLiteral("<&>"));
}

void TestChartFiles::chartFormatFromTheSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format"); // -1 for none
    QTest::newRow("svg") << "out/chart.svg" << int(ChartFiles::ChartFormat::Svg);
    // The suffix is matched regardless of letter case.
    QTest::newRow("SVG") << "CHART.SVG" << int(ChartFiles::ChartFormat::Svg);
    QTest::newRow("png") << "chart.Png" << int(ChartFiles::ChartFormat::Png);
    // PDF is not a chart format, and a bare "svg" with no dot is a name, not a suffix.
    QTest::newRow("pdf") << "chart.pdf" << -1;
    QTest::newRow("no suffix") << "svg" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestChartFiles::chartFormatFromTheSuffix()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    const std::optional<ChartFiles::ChartFormat> found = ChartFiles::chartFormatOf(path);
    QCOMPARE(found ? int(*found) : -1, format);
}

void TestChartFiles::failedWritesLeaveNothingBehind()
{
    QTemporaryDir dir;
    const SequencerSettings settings = SequencerSettings::defaults();
    // A folder where the file should go cannot be replaced by it.
    const QString folder = dir.filePath(QStringLiteral("taken.pdf"));
    QVERIFY(QDir().mkdir(folder));
    QString error;
    QVERIFY(!ChartFiles::saveSheet(folder, settings, someFacts(), &error));
    // The message names the path, then ": " and a reason.
    QVERIFY2(error.startsWith(QStringLiteral("cannot write ") + folder + QStringLiteral(": ")),
             qPrintable(error));
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/chart.svg"));
    QVERIFY(!ChartFiles::saveChart(missing, ChartFiles::ChartFormat::Svg, settings, {}, &error));
    QVERIFY(error.startsWith(QStringLiteral("cannot write ") + missing));
    // PNG fails on the same missing folder as SVG.
    QVERIFY(!ChartFiles::saveChart(missing, ChartFiles::ChartFormat::Png, settings, {}, &error));
    // Nothing is left in the folder but the directory made above: no temporary or partial files.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("taken.pdf")});
    // The directory in the way was not written into either.
    QVERIFY(QDir(folder).isEmpty());
}

// The sheet of a file without a description is the one drawn before
// descriptions were known: its own shapes as recorded then, and the chart
// below them where it was.
void TestChartFiles::sheetWithoutDescriptionIsAsBefore()
{
    QFile file(QFINDTESTDATA("data/sheet-without-description.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList recorded =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const SequencerSettings settings = decoded(Station);
    const Drawing sheet = StationSheet::draw(settings, someFacts());
    QCOMPARE(sheet.size, QSizeF(StationSheet::PageWidth, StationSheet::PageHeight));
    // The first recorded-count shapes must match the recorded lines exactly.
    QCOMPARE(shapeLines(sheet.shapes.mid(0, recorded.size())), recorded);

    Drawing chart;
    // The chart is drawn 56 narrower than the page on each side and placed at (56, 522); the
    // sheet's remaining shapes must be exactly that.
    chart.addDrawing(SequenceChart::draw(settings, {}, StationSheet::PageWidth - 2 * 56),
                     {56, 522});
    QCOMPARE(shapeLines(sheet.shapes.mid(recorded.size())), shapeLines(chart.shapes));
}

void TestChartFiles::describedSheetTitleAndHotSwitchFirst_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("title");
    QTest::newRow("named") << "K1ABC 2 m EME"
                           << "K1ABC 2 m EME";
    QTest::newRow("not named") << "" << StationSheet::Title;
    const QString awkward = QStringLiteral("K1ABC\x1b[2J\u202e");
    // A name holding control and direction characters becomes the title only as PrintableText
    // writes it.
    QTest::newRow("escaped") << awkward << PrintableText::fromText(awkward);
}

// The station's name is the title, and the hot switch is said in words
// right under it, framed, before anything else.
void TestChartFiles::describedSheetTitleAndHotSwitchFirst()
{
    QFETCH(QString, station);
    QFETCH(QString, title);
    StationDescription description = exampleStation();
    description.station = station;
    const Drawing sheet = StationSheet::draw(exampleSettings(), describedFacts(description));
    const QStringList texts = sheet.texts();
    QCOMPARE(texts.first(), title);
    const QString hot = QStringLiteral(
        "TX: OUT-2 Coax relay needs 25 ms; OUT-3 Amplifier switches 20 ms after it: 5 ms short");
    QCOMPARE(SwitchingCheck::of(exampleSettings(), description).hotSwitches(), QStringList{hot});
    // The explanation, then the hot switch itself, then the date: nothing comes between the title
    // and the hot switch.
    QCOMPARE(texts.mid(1, 3),
             (QStringList{QStringLiteral("HOT SWITCH: an output switches while the one before it "
                                         "is still switching"),
                          hot, QStringLiteral("Date: 2026-12-17")}));
    const QRectF hotLine = sheet.shapes.at(indexOfText(sheet, hot)).rect;
    int frameLines = 0;
    for (const Drawing::Shape &shape : sheet.shapes) {
        if (shape.kind == Drawing::Shape::Kind::Line && shape.colour == Colours::Ink &&
            shape.size >= 2 && shape.line.p1().y() <= hotLine.bottom() + 12)
            ++frameLines;
    }
    QCOMPARE(frameLines, 4);

    // None when the delays give each output its time.
    SequencerSettings slower = exampleSettings();
    // 30 ms leaves the 25 ms relay 5 ms to spare, so there is no hot switch and the date follows
    // the title directly.
    slower.txDelay[1] = 1; // 30 ms
    const QStringList calm = StationSheet::draw(slower, describedFacts(description)).texts();
    QCOMPARE(calm.mid(0, 2), (QStringList{title, QStringLiteral("Date: 2026-12-17")}));
}

// Each output's row says what it drives, its state at rest, feedback and
// its switching times; the settings' words and the image close the page
// in small print.
void TestChartFiles::describedSheetTableAndSmallPrint()
{
    const SequencerSettings settings = exampleSettings();
    const Drawing sheet = StationSheet::draw(settings, describedFacts(exampleStation()));
    const QList<QStringList> rows = {
        {"Output", "Drives", "At rest", "Feedback", "Operate", "Release"},
        {"OUT-1", "Preamp bypass", "N.O.", "off", "8 ms", "5 ms"},
        {"OUT-2", "Coax relay", "N.O.", "off", "25 ms", "15 ms"},
        {"OUT-3", "Amplifier", "N.C.", "off", "10 ms", "30 ms"},
        {"OUT-4", "Exciter", "N.O.", "on", "not given", "not given"},
        {"OUT-5", "-", "OFF", "off", "not given", "not given"},
        {"OUT-6", "-", "OFF", "off", "not given", "not given"}};
    // Each row's cells are consecutive text shapes starting at its first cell, all at the same
    // top.
    for (const QStringList &row : rows) {
        const int first = indexOfText(sheet, row.first());
        QVERIFY2(first >= 0, qPrintable(row.first()));
        QStringList shown;
        for (int i = first; i < first + row.size(); ++i) {
            QCOMPARE(sheet.shapes.at(i).rect.top(), sheet.shapes.at(first).rect.top());
            shown << sheet.shapes.at(i).text;
        }
        QCOMPARE(shown, row);
    }
    QVERIFY(sheet.texts().contains(SwitchingSequence::transmit(settings).heading()));
    QVERIFY(sheet.texts().contains(SwitchingSequence::receive(settings).heading()));

    const QStringList words = SettingsFile::settingLines(settings);
    QVERIFY(words.last().startsWith(QStringLiteral("image = ")));
    // The last settingLines-count shapes are the small print, in the same order as the lines and
    // smaller than 10 in size.
    const QList<Drawing::Shape> smallPrint = sheet.shapes.mid(sheet.shapes.size() - words.size());
    qreal smallPrintTop = StationSheet::PageHeight;
    for (int i = 0; i < words.size(); ++i) {
        QCOMPARE(smallPrint.at(i).text, words.at(i));
        QVERIFY(smallPrint.at(i).size < 10);
        smallPrintTop = qMin(smallPrintTop, smallPrint.at(i).rect.top());
    }
    // Every earlier shape ends above the small print, except the two shapes just before it. Lines
    // are tested by their ends, and a text's default line adds 0.
    for (const Drawing::Shape &shape : sheet.shapes.mid(0, sheet.shapes.size() - words.size() - 2))
        QVERIFY2(qMax(shape.rect.bottom(), qMax(shape.line.y1(), shape.line.y2())) <= smallPrintTop,
                 qPrintable(shape.text));
}

void TestChartFiles::sheetStaysOnItsPage_data()
{
    QTest::addColumn<SequencerSettings>("settings");
    QTest::addColumn<StationDescription>("station");
    QTest::addColumn<StationSheet::Paper>("paper");
    QTest::addColumn<QSizeF>("size");
    // At 96 per inch, A4 is 210 / 25.4 × 96 ≈ 793.7 by 1122.5, and Letter is 816 by 1056.
    const QSizeF a4(210 / 25.4 * 96, 297 / 25.4 * 96), letter(8.5 * 96, 11 * 96);
    using StationSheet::Paper;
    QTest::newRow("crowded, A4") << crowdedSettings() << crowdedStation() << Paper::A4 << a4;
    QTest::newRow("crowded, Letter")
        << crowdedSettings() << crowdedStation() << Paper::Letter << letter;
    QTest::newRow("example, Letter")
        << exampleSettings() << exampleStation() << Paper::Letter << letter;
    QTest::newRow("not described, A4")
        << decoded(Longest) << StationDescription() << Paper::A4 << a4;
    QTest::newRow("not described, Letter")
        << decoded(Longest) << StationDescription() << Paper::Letter << letter;
}

// Every shape within the page's printable part, every text as wide as it
// paints; and every hot switch there, however many.
void TestChartFiles::sheetStaysOnItsPage()
{
    QFETCH(SequencerSettings, settings);
    QFETCH(StationDescription, station);
    QFETCH(StationSheet::Paper, paper);
    QFETCH(QSizeF, size);
    StationSheet::Facts facts = describedFacts(station, paper);
    // A file name of over 200 characters must not push anything off the page; someFacts has
    // already set the source.
    facts.source->name = QStringLiteral("/home/k1abc/") + QString(200, QLatin1Char('W'));
    const Drawing sheet = StationSheet::draw(settings, facts);
    QCOMPARE(sheet.size, size);
    // A quarter of an inch all round is beyond what printers print.
    const QRectF printable = QRectF(QPointF(0, 0), size).adjusted(24, 24, -24, -24);
    for (const Drawing::Shape &shape : sheet.shapes) {
        QVERIFY2(inside(printable, shape), qPrintable(shape.text));
        if (shape.kind != Drawing::Shape::Kind::Text)
            continue;
        // Past its rectangle, each text's painted span must also stay within the printable part.
        const auto [left, right] = textExtent(shape);
        QVERIFY2(left >= printable.left() && right <= printable.right(),
                 qPrintable(QStringLiteral("%1: %2 to %3").arg(shape.text).arg(left).arg(right)));
    }
    const QStringList hot = SwitchingCheck::of(settings, station).hotSwitches();
    // Only the crowded A4 row has a known count of hot switches.
    if (QTest::currentDataTag() == QByteArrayLiteral("crowded, A4"))
        QCOMPARE(hot.size(), 2 * SequencerSettings::TransitionCount);
    // The texts are joined with spaces, so a hot-switch line broken over several texts at spaces
    // is still found.
    const QString all = sheet.texts().join(QLatin1Char(' '));
    for (const QString &line : hot)
        QVERIFY2(all.contains(line), qPrintable(line));
    const QStringList texts = sheet.texts();
    for (const QString &line : SettingsFile::settingLines(settings))
        QVERIFY2(texts.contains(line), qPrintable(line));
}

void TestChartFiles::sheetReadsInBlackAndWhite_data()
{
    QTest::addColumn<SequencerSettings>("settings");
    QTest::addColumn<StationDescription>("station");
    QTest::newRow("not described") << decoded(Station) << StationDescription();
    QTest::newRow("example") << exampleSettings() << exampleStation();
    QTest::newRow("crowded") << crowdedSettings() << crowdedStation();
}

// Printed in shades of grey, every text stands out from what it sits on and
// every line from the paper; the chart's faint grid is a guide only.
void TestChartFiles::sheetReadsInBlackAndWhite()
{
    QFETCH(SequencerSettings, settings);
    QFETCH(StationDescription, station);
    const Drawing sheet = StationSheet::draw(settings, describedFacts(station));
    const QColor paper = printedGrey(Colours::Paper);
    for (int i = 0; i < sheet.shapes.size(); ++i) {
        const Drawing::Shape &shape = sheet.shapes.at(i);
        // Boxes are skipped here; they serve as the background of the texts drawn over them.
        if (shape.kind == Drawing::Shape::Kind::Box)
            continue;
        if (shape.kind == Drawing::Shape::Kind::Line && shape.colour == Colours::ChartGrid)
            continue;
        const QColor behind =
            shape.kind == Drawing::Shape::Kind::Text ? printedGrey(backgroundOf(sheet, i)) : paper;
        const double contrast = Colours::contrastRatio(printedGrey(shape.colour), behind);
        QVERIFY2(
            contrast >= 3,
            qPrintable(
                QStringLiteral("%1 %2: %3").arg(shape.colour.name(), shape.text).arg(contrast)));
    }
}

void TestChartFiles::paperOfTheLocale_data()
{
    QTest::addColumn<QLocale::Territory>("territory");
    QTest::addColumn<StationSheet::Paper>("paper");
    using StationSheet::Paper;
    QTest::newRow("United States") << QLocale::UnitedStates << Paper::Letter;
    QTest::newRow("Canada") << QLocale::Canada << Paper::Letter;
    QTest::newRow("Mexico") << QLocale::Mexico << Paper::Letter;
    QTest::newRow("Philippines") << QLocale::Philippines << Paper::Letter;
    QTest::newRow("Germany") << QLocale::Germany << Paper::A4;
    QTest::newRow("United Kingdom") << QLocale::UnitedKingdom << Paper::A4;
    QTest::newRow("Brazil") << QLocale::Brazil << Paper::A4;
    // With no territory, the paper is A4.
    QTest::newRow("none") << QLocale::AnyTerritory << Paper::A4;
}

// Where the system keeps no paper size, the country chooses; where it does,
// its width (Letter and Legal are both 8.5 in wide).
void TestChartFiles::paperOfTheLocale()
{
    QFETCH(QLocale::Territory, territory);
    QFETCH(StationSheet::Paper, paper);
    QCOMPARE(StationSheet::paperOfTerritory(territory), paper);
    using StationSheet::Paper;
    // The width decides: 216 × 279 and 216 × 356 are both 216 wide and both become Letter, and 210
    // × 297 is A4.
    QCOMPARE(StationSheet::paperOfSize(216, 279), Paper::Letter);
    QCOMPARE(StationSheet::paperOfSize(216, 356), Paper::Letter);
    QCOMPARE(StationSheet::paperOfSize(210, 297), Paper::A4);
    QVERIFY(StationSheet::paperNamed(QStringLiteral("Letter")) == Paper::Letter);
    QVERIFY(StationSheet::paperNamed(QStringLiteral("a4")) == Paper::A4);
    // Names match regardless of letter case, but only Letter and A4 are known; "legal" gives
    // nothing.
    QVERIFY(!StationSheet::paperNamed(QStringLiteral("legal")));
}

QTEST_MAIN(TestChartFiles)
#include "tst_chartfiles.moc"
