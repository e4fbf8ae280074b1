// Bulk Richardson number ranges: the model's split and secondary storms and
// the BRN of observed supercells, multicells and tropical storms on a
// logarithmic axis.

#include "chart_painting.hpp"
#include "guidance_pictures.hpp"

#include <QFontMetrics>
#include <QPainter>

#include <array>
#include <cmath>
#include <vector>

namespace ventolux::guidance {

namespace {

const QColor BACKGROUND(35, 35, 35);
const QColor FRAME(31, 119, 199);
const QColor AXIS_LABEL(147, 170, 223);
const QColor ENTRY(255, 0, 0);

// The box's frame lines; BRN 1 at the left line, 5000 at the right one
// (83 pixels per power of ten).
constexpr int BOX_LEFT = 52, BOX_TOP = 57, BOX_RIGHT = 359, BOX_BOTTOM = 194;
constexpr int ROW_1_2 = 92;   // solid line between the first two rows
constexpr int ROW_2_3 = 152;  // dashed line between the last two
constexpr int ENTRY_FONT_PX = 9;
constexpr int STACK_STEP = 11;

const Scale BRN{1.0, 5000.0, double(BOX_LEFT), double(BOX_RIGHT), true};

struct StormCase {
    const char* code;
    double brn;
};
constexpr std::array<StormCase, 9> SUPERCELLS{
    {{"S1", 6}, {"S8", 17}, {"S2", 20}, {"S9", 20}, {"S7", 20}, {"S3", 23}, {"S5", 32}, {"S6", 35}, {"S4", 38}}};
constexpr std::array<StormCase, 9> MULTICELLS{{{"TR1", 48},
                                               {"TR2", 50},
                                               {"M2", 57},
                                               {"M1", 80},
                                               {"TR3", 140},
                                               {"M3", 180},
                                               {"TR4", 465},
                                               {"M4", 1000},
                                               {"M5", 2300}}};

// Codes centred on their BRN; a code that would touch one already placed
// goes one line lower (the first free line), so coinciding cases stack.
void drawStacked(QPainter& painter, std::span<const StormCase> cases, int top) {
    const QFontMetrics metrics(painter.font());
    std::vector<double> lineEnds;  // right end of the last code on each line
    for (const StormCase& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        const double half = metrics.horizontalAdvance(code) / 2.0;
        const double centre = BRN.at(c.brn);
        std::size_t line = 0;
        while (line < lineEnds.size() && lineEnds[line] + 2.0 > centre - half) ++line;
        if (line == lineEnds.size()) lineEnds.push_back(0.0);
        lineEnds[line] = centre + half;
        drawAnchoredText(painter, QPointF(centre, top + STACK_STEP * int(line)), Qt::AlignHCenter | Qt::AlignTop, code);
    }
}

void drawArrowHead(QPainter& painter, double tipX, double y, int direction) {
    const QPointF head[3] = {{tipX, y}, {tipX - 4.0 * direction, y - 2.5}, {tipX - 4.0 * direction, y + 2.5}};
    painter.drawPolygon(head, 3);
}

// "|<- text ->|" between two BRN values; without a right bar when `openRight`.
void drawBracket(QPainter& painter, double fromBrn, double toBrn, double y, const QString& text, bool openRight) {
    // Bars on pixel centres stay one crisp pixel wide.
    const double x1 = std::floor(BRN.at(fromBrn)) + 0.5;
    const double x2 = std::floor(BRN.at(toBrn)) + 0.5;
    const double textWidth = QFontMetrics(painter.font()).horizontalAdvance(text);
    const double textLeft = (x1 + x2 - textWidth) / 2.0;
    const double textRight = textLeft + textWidth;
    painter.setPen(QPen(ENTRY, 1.0));
    painter.setBrush(ENTRY);
    painter.drawLine(QPointF(x1, y - 4.5), QPointF(x1, y + 4.5));
    if (!openRight) painter.drawLine(QPointF(x2, y - 4.5), QPointF(x2, y + 4.5));
    painter.drawLine(QPointF(x1 + 1, y), QPointF(textLeft - 2, y));
    painter.drawLine(QPointF(textRight + 2, y), QPointF(x2 - 1, y));
    drawArrowHead(painter, x1 + 1, y, -1);
    drawArrowHead(painter, x2 - 1, y, +1);
    drawAnchoredText(painter, QPointF(textLeft, y), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void drawAxis(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(FRAME, 0));
    for (int decade = 10; decade <= 1000; decade *= 10) {
        for (int m = 1; m <= 9; ++m) {
            const int brn = decade * m;
            if (brn > 4000) break;
            const bool longTick = m == 1 || m == 5;
            const int x = int(std::lround(BRN.at(brn)));
            painter.drawLine(x, BOX_BOTTOM - 1, x, BOX_BOTTOM - (longTick ? 8 : 4));
        }
    }
    painter.restore();

    painter.setFont(chartFont(10));
    painter.setPen(AXIS_LABEL);
    for (int brn : {1, 10, 50, 100, 500, 1000, 5000}) {
        const QString label = QString::number(brn);
        drawAnchoredText(painter, QPointF(BRN.at(brn), BOX_TOP - 2), Qt::AlignHCenter | Qt::AlignBottom, label);
        drawAnchoredText(painter, QPointF(BRN.at(brn), BOX_BOTTOM + 2), Qt::AlignHCenter | Qt::AlignTop, label);
    }
}

void drawRowTitle(QPainter& painter, int top, const QString& text) {
    painter.setPen(Qt::white);
    painter.setFont(chartFont(10));
    painter.drawText(QRect(BOX_LEFT + 4, top + 3, 110, 30), Qt::AlignLeft | Qt::AlignTop, text);
}

void drawLegend(QPainter& painter) {
    struct Line {
        const char* code;
        const char* text;
    };
    constexpr std::array<Line, 4> LINES{
        {{"S", " = Supercells"}, {"TR", " = Tropical"}, {"", "Multicells"}, {"M", " = Multicells"}}};
    const QRect box(300, 234, 104, 62);
    painter.fillRect(box, Qt::black);
    drawOutline(painter, box.left(), box.top(), box.right(), box.bottom(), AXIS_LABEL);
    painter.setFont(chartFont(10));
    const QFontMetrics metrics(painter.font());
    const int textIndent = metrics.horizontalAdvance(QStringLiteral("TR = "));
    for (std::size_t i = 0; i < LINES.size(); ++i) {
        const double y = box.top() + 10 + 14.0 * int(i);
        double x = box.left() + 7;
        const QString code = QString::fromLatin1(LINES[i].code);
        if (code.isEmpty()) {
            x += textIndent;
        } else {
            painter.setPen(ENTRY);
            drawAnchoredText(painter, QPointF(x, y), Qt::AlignLeft | Qt::AlignVCenter, code);
            x += metrics.horizontalAdvance(code);
        }
        painter.setPen(Qt::white);
        drawAnchoredText(painter, QPointF(x, y), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(LINES[i].text));
    }
}

}  // namespace

QImage brnPicture() {
    QImage image = blankPicture(412, 309, BACKGROUND);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    painter.setPen(QPen(FRAME, 0));
    painter.drawLine(BOX_LEFT, ROW_1_2, BOX_RIGHT, ROW_1_2);
    painter.setPen(QPen(FRAME, 1.0, Qt::DashLine));
    painter.drawLine(BOX_LEFT, ROW_2_3, BOX_RIGHT, ROW_2_3);
    drawAxis(painter);
    drawOutline(painter, BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM, FRAME);

    drawRowTitle(painter, BOX_TOP, QStringLiteral("Model\nResults"));
    drawRowTitle(painter, ROW_1_2, QStringLiteral("Observed\nSupercells"));
    drawRowTitle(painter, ROW_2_3, QStringLiteral("Observed Multicells\nand Misc."));

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(chartFont(ENTRY_FONT_PX));
    drawBracket(painter, 8, 50, BOX_TOP + 11.5, QStringLiteral("Split Storms"), false);
    drawBracket(painter, 37, 500, BOX_TOP + 26.5, QStringLiteral("Secondary Storms"), true);
    painter.setPen(ENTRY);
    drawStacked(painter, SUPERCELLS, ROW_1_2 + 3);
    drawStacked(painter, MULTICELLS, ROW_2_3 + 2);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(Qt::white);
    painter.setFont(chartFont(11, true));
    drawAnchoredText(painter, QPointF((BOX_LEFT + BOX_RIGHT) / 2.0, 214), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("BRN Values of Observed Storms"));
    drawLegend(painter);
    painter.setFont(chartFont(10));
    painter.setPen(Qt::white);
    drawAnchoredText(painter, QPointF(BOX_LEFT, 300), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Adopted from Weisman and Klemp, 82."));
    return image;
}

}  // namespace ventolux::guidance
