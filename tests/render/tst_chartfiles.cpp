// SPDX-License-Identifier: GPL-3.0-or-later
// The timing chart and the station sheet as drawings and as files: what
// they show, that the sheet is one page holding every setting, and that
// the SVG, PNG and PDF files are sound and written whole or not at all.
#include "colours/Colours.h"
#include "protocol/SwitchingSequence.h"
#include "render/ChartFiles.h"
#include "render/SequenceChart.h"
#include "render/StationSheet.h"
#include "render/SvgWriter.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

using Output = SequencerSettings::Output;

SequencerSettings decoded(const char *image)
{
    return *SequencerSettings::decode(QString::fromLatin1(image));
}

// OUT-5 and OUT-6 OFF; feedback on OUT-1, OUT-4 and (OFF) OUT-6.
const char *const Station = "0B0102030405060708090A0801290613";
// OUT-3 to OUT-6 OFF, every delay 1000 ms, feedback everywhere.
const char *const Longest = "031313131313131313131302013F0713";

int count(const QStringList &texts, const QString &text)
{
    return int(texts.count(text));
}

// The colour a text of a drawing sits on: the last box drawn before it under
// its middle, else the paper.
QColor backgroundOf(const Drawing &drawing, int textIndex)
{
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
    if (shape.kind == Drawing::Shape::Kind::Line)
        return area.contains(shape.line.p1()) && area.contains(shape.line.p2());
    return area.contains(shape.rect);
}

} // namespace

class TestChartFiles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Colours::setHighContrast(false); }
    void everyTextLegibleWithHighContrast();
    void chartShowsTotalsOffOutputsAndFeedback_data();
    void chartShowsTotalsOffOutputsAndFeedback();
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
};

// The chart's grey texts (OFF, the time line) are lighter than a low-vision
// reader needs; high contrast darkens them and leaves the rest alone.
void TestChartFiles::everyTextLegibleWithHighContrast()
{
    const SequencerSettings settings = decoded(Station);
    const Drawing specified = SequenceChart::draw(settings);
    QVERIFY(lowestContrast(specified) < Colours::LegibleContrast);
    Colours::setHighContrast(true);
    const Drawing chart = SequenceChart::draw(settings);
    QVERIFY2(lowestContrast(chart) >= Colours::LegibleContrast,
             qPrintable(QString::number(lowestContrast(chart))));
    QVERIFY(lowestContrast(StationSheet::draw(settings, someFacts())) >= Colours::LegibleContrast);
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
    QCOMPARE(count(texts, SwitchingSequence::transmit(settings).heading()), 1);
    QCOMPARE(count(texts, SwitchingSequence::receive(settings).heading()), 1);
    // Each way: OFF outputs drawn as off, feedback marked on the outputs
    // that switch; the legend explains both once.
    QCOMPARE(count(texts, QStringLiteral("OFF")), 2 * off);
    QCOMPARE(count(texts, QStringLiteral("FB")), 2 * marked + 1);
    for (int output = 1; output <= SequencerSettings::OutputCount; ++output)
        QCOMPARE(count(texts, QStringLiteral("OUT-%1").arg(output)), 2);
    for (const SwitchingSequence &sequence :
         {SwitchingSequence::transmit(settings), SwitchingSequence::receive(settings)}) {
        for (const SwitchingSequence::Step &step : sequence.steps)
            QVERIFY(texts.contains(QStringLiteral("%1 ms").arg(step.at)));
    }
    const QRectF page(QPointF(0, 0), chart.size);
    for (const Drawing::Shape &shape : chart.shapes)
        QVERIFY2(inside(page, shape), qPrintable(shape.text));
}

void TestChartFiles::sheetHoldsEverySettingOnOnePage_data()
{
    chartShowsTotalsOffOutputsAndFeedback_data();
}

void TestChartFiles::sheetHoldsEverySettingOnOnePage()
{
    QFETCH(SequencerSettings, settings);
    const Drawing sheet = StationSheet::draw(settings, someFacts());
    const QStringList texts = sheet.texts();
    QCOMPARE(texts.first(), QStringLiteral("T/R Sequencer Station Sheet"));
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

    StationSheet::Facts facts;
    facts.date = QDate(2027, 1, 2);
    const QStringList bare = StationSheet::draw(settings, facts).texts();
    QVERIFY(bare.contains(QStringLiteral("Date: 2027-01-02")));
    for (const QString &text : bare) {
        QVERIFY2(!text.startsWith(QStringLiteral("Settings from")), qPrintable(text));
        QVERIFY2(!text.startsWith(QStringLiteral("As the file records")), qPrintable(text));
    }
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
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    QCOMPARE(int(QString::fromLatin1(pdf).count(page)), 1);

    // The words as a reader gets them back out of the file.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed; the text was checked in the drawing");
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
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
    QCOMPARE(png.size(), (chart.size * 2).toSize());
    // Drawn on white, with the TX heading's colour somewhere in it.
    QCOMPARE(png.pixelColor(0, 0), QColor(Qt::white));
    bool red = false;
    for (int y = 0; y < 60 && !red; ++y)
        for (int x = 0; x < png.width() && !red; ++x)
            red = png.pixelColor(x, y) == QColor(192, 0, 0);
    QVERIFY(red);
}

void TestChartFiles::svgEscapesItsTexts()
{
    Drawing drawing;
    drawing.size = {100, 20};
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
    QTest::newRow("SVG") << "CHART.SVG" << int(ChartFiles::ChartFormat::Svg);
    QTest::newRow("png") << "chart.Png" << int(ChartFiles::ChartFormat::Png);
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
    QVERIFY2(error.startsWith(QStringLiteral("cannot write ") + folder + QStringLiteral(": ")),
             qPrintable(error));
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/chart.svg"));
    QVERIFY(!ChartFiles::saveChart(missing, ChartFiles::ChartFormat::Svg, settings, {}, &error));
    QVERIFY(error.startsWith(QStringLiteral("cannot write ") + missing));
    QVERIFY(!ChartFiles::saveChart(missing, ChartFiles::ChartFormat::Png, settings, {}, &error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("taken.pdf")});
    QVERIFY(QDir(folder).isEmpty());
}

QTEST_MAIN(TestChartFiles)
#include "tst_chartfiles.moc"
