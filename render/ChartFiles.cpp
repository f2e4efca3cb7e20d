// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ChartFiles.h"

#include "colours/Colours.h"

#include "protocol/PrintableText.h"
#include "protocol/SwitchingSequence.h"
#include "render/DrawingPainter.h"
#include "render/SequenceChart.h"
#include "render/SvgWriter.h"
#include "storage/LocalFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

namespace ChartFiles {

namespace {

// Pixels of the PNG for each unit of the drawing: sharp on a page or a
// high-density screen.
constexpr int PngScale = 2;

// Runs the writer into memory, then replaces the file with all of it or
// leaves it as it was, as the settings files are written.
bool writeWhole(const QString &path, const std::function<bool(QIODevice &)> &writer, QString *error)
{
    // The whole output is built in memory first, so a failing writer leaves the file untouched.
    // whyNot keeps its default reason unless replaceRegularFile gives another.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QString whyNot = QStringLiteral("the drawing could not be made");
    if (buffer.open(QIODevice::WriteOnly) && writer(buffer) &&
        LocalFiles::replaceRegularFile(path, bytes, &whyNot))
        return true;
    // error may be null, and then the failure shows only in the return value.
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(PrintableText::fromText(path), whyNot);
    return false;
}

bool writePng(QIODevice &file, const Drawing &drawing)
{
    // The image is PngScale times the drawing in each direction, so a 400 by 300 drawing gives 800
    // by 600 pixels. It is filled with the paper colour first because RGB32 has no transparency.
    QImage image((drawing.size * PngScale).toSize(), QImage::Format_RGB32);
    image.fill(Colours::Paper);
    {
        // The painter lives in its own block so that it ends before image.save reads the pixels.
        QPainter painter(&image);
        painter.scale(PngScale, PngScale);
        DrawingPainter::paint(painter, drawing);
    }
    return image.save(&file, "PNG");
}

QPageSize pdfPageSize(StationSheet::Paper paper)
{
    return QPageSize(paper == StationSheet::Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

bool writePdf(QIODevice &file, const Drawing &page, const StationSheet::Facts &facts)
{
    QPdfWriter writer(&file);
    writer.setPageSize(pdfPageSize(facts.paper));
    // With no margins, paintFitted can fit the drawing to the whole page.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(StationSheet::title(facts.description));
    writer.setCreator(QCoreApplication::applicationName());
    QPainter painter;
    // If painting cannot begin on the writer, nothing is drawn and the save fails.
    if (!painter.begin(&writer))
        return false;
    DrawingPainter::paintFitted(painter, page, QRectF(0, 0, writer.width(), writer.height()));
    // The result of end() is returned, so a PDF that cannot be finished counts as a failure.
    return painter.end();
}

} // namespace

std::optional<ChartFormat> chartFormatOf(const QString &path)
{
    // The suffix is compared in lower case, so "CHART.SVG" is SVG. Any other suffix gives none,
    // leaving the format to the caller.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return ChartFormat::Svg;
    if (suffix == QLatin1String("png"))
        return ChartFormat::Png;
    return std::nullopt;
}

bool saveChart(const QString &path, ChartFormat format, const SequencerSettings &settings,
               const StationDescription &description, QString *error)
{
    // The chart is drawn once, before the writer. The lambda captures it by reference, which holds
    // because writeWhole calls the writer before it returns.
    const Drawing chart = SequenceChart::draw(settings, description);
    return writeWhole(
        path,
        [&](QIODevice &file) {
            if (format == ChartFormat::Png)
                return writePng(file, chart);
            const QByteArray svg =
                SvgWriter::write(chart, SequenceChart::Title,
                                 SequenceChart::accessibleDescription(settings, description));
            // A short write counts as a failure, so the file is left as it was.
            return file.write(svg) == svg.size();
        },
        error);
}

bool saveSheet(const QString &path, const SequencerSettings &settings,
               const StationSheet::Facts &facts, QString *error)
{
    const Drawing page = StationSheet::draw(settings, facts);
    return writeWhole(
        path, [&](QIODevice &file) { return writePdf(file, page, facts); }, error);
}

} // namespace ChartFiles
