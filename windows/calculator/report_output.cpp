#include "report_output.hpp"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "file_replace.hpp"
#include "fonts.hpp"

namespace ventolux {

namespace {
// The size the report is printed in; the lines are at most about 70 characters.
constexpr double PRINT_POINTS = 10.0;

}  // namespace

std::optional<QString> saveLinesWithCrLf(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    return replaceFile(path, bytes);
}

std::optional<QString> printLines(QPrinter& printer, const QStringList& lines) {
    if (lines.isEmpty()) return std::nullopt;  // no job at all: nothing comes out of the printer
    QPainter painter;
    if (!painter.begin(&printer)) return QStringLiteral("The printer did not accept the job.");

    // Point sizes, not pixel sizes: the printer's resolution is far above the
    // screen's.
    QFont font = courierNew(PRINT_POINTS);
    font.setPointSizeF(PRINT_POINTS);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int pageHeight = painter.viewport().height();

    int baseline = metrics.ascent();
    for (const QString& line : lines) {
        if (baseline + metrics.descent() > pageHeight) {
            if (!printer.newPage()) {
                painter.end();
                return QStringLiteral("The printer could not start a new page.");
            }
            baseline = metrics.ascent();
        }
        painter.drawText(QPoint(0, baseline), line);
        baseline += metrics.lineSpacing();
    }
    if (!painter.end()) return QStringLiteral("The printer could not finish the document.");
    return std::nullopt;
}

}  // namespace ventolux
