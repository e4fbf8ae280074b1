// The guidance pictures and the generated data behind them. Reference
// pixel positions come from the axes as described (worked out by hand from
// the frame coordinates and the axis ranges), not from the drawing code.

#include "chart_geometry.hpp"
#include "guidance_pictures.hpp"
#include "scatter_clouds.hpp"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace ventolux;
using namespace ventolux::guidance;

Q_DECLARE_METATYPE(std::function<QImage()>)
Q_DECLARE_METATYPE(const CloudSpec*)
Q_DECLARE_METATYPE(std::function<bool(QColor)>)

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::vector<double> ys(const std::vector<ScatterPoint>& points) {
    std::vector<double> out;
    for (const ScatterPoint& p : points) out.push_back(p.y);
    return out;
}

double share(const std::vector<ScatterPoint>& points, const std::function<bool(const ScatterPoint&)>& test) {
    return double(std::count_if(points.begin(), points.end(), test)) / double(points.size());
}

// True when a pixel near (x, y) (within `slack` rows) satisfies `matches`.
bool nearColumn(const QImage& image, int x, double y, int slack, const std::function<bool(QColor)>& matches) {
    for (int row = int(y) - slack; row <= int(y) + slack + 1; ++row)
        if (matches(image.pixelColor(x, row))) return true;
    return false;
}

bool whitish(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }

// The core of an anti-aliased 1.5-pixel curve on the dark plot area: at
// least about 60 % covered by the white or the cyan (85, 232, 254) pen.
bool whiteCore(QColor c) { return c.red() > 180 && c.green() > 180 && c.blue() > 180; }
bool cyanCore(QColor c) { return c.red() < 110 && c.green() > 160 && c.blue() > 180; }

// Picture E's panel: frame columns 129 to 281 for CAPE 0 to 5400, rows 239
// to 70 for helicity 0 to 1150 (the top label, 1100, one grid step below).
constexpr int E_LEFT = 129, E_RIGHT = 281, E_TOP = 70, E_BOTTOM = 239;
double eCapeAt(double x) { return (x - E_LEFT) * 5400.0 / (E_RIGHT - E_LEFT); }
double eRowOf(double helicity) { return E_BOTTOM - helicity * (E_BOTTOM - E_TOP) / 1150.0; }

}  // namespace

class GuidancePicturesTest : public QObject {
    Q_OBJECT

private slots:
    void sizesAndBackgrounds_data() {
        QTest::addColumn<std::function<QImage()>>("draw");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("corner");
        QTest::newRow("T") << std::function<QImage()>(tornadoShearPicture) << QSize(412, 309) << QColor(12, 60, 108);
        QTest::newRow("B") << std::function<QImage()>(brnPicture) << QSize(412, 309) << QColor(35, 35, 35);
        QTest::newRow("E") << std::function<QImage()>(ehiPicture) << QSize(412, 309) << QColor(12, 60, 108);
        QTest::newRow("Q") << std::function<QImage()>(mesocyclonePicture) << QSize(537, 412) << QColor(0, 0, 0);
    }

    void sizesAndBackgrounds() {
        QFETCH(std::function<QImage()>, draw);
        QFETCH(QSize, size);
        QFETCH(QColor, corner);
        const QImage image = draw();
        QCOMPARE(image.size(), size);
        QCOMPARE(image.pixelColor(0, 0), corner);
        QCOMPARE(image.pixelColor(size.width() - 1, size.height() - 1), corner);
    }

    void frames_data() {
        QTest::addColumn<std::function<QImage()>>("draw");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("colour");
        const QColor blue(31, 119, 199), plot(47, 47, 47), tBackground(12, 60, 108), bBackground(35, 35, 35);
        const auto T = std::function<QImage()>(tornadoShearPicture);
        const auto B = std::function<QImage()>(brnPicture);
        const auto E = std::function<QImage()>(ehiPicture);
        const auto Q = std::function<QImage()>(mesocyclonePicture);
        // The two panels of T: frames on their described columns and rows,
        // background just outside, plot grey just inside.
        QTest::newRow("T left panel, left") << T << QPoint(31, 150) << blue;
        QTest::newRow("T left panel, right") << T << QPoint(183, 150) << blue;
        QTest::newRow("T left panel, top") << T << QPoint(120, 70) << blue;
        QTest::newRow("T left panel, bottom") << T << QPoint(120, 239) << blue;
        QTest::newRow("T between the panels") << T << QPoint(184, 100) << tBackground;
        QTest::newRow("T right panel, left") << T << QPoint(238, 150) << blue;
        QTest::newRow("T right panel, right") << T << QPoint(390, 150) << blue;
        QTest::newRow("T right panel, bottom") << T << QPoint(300, 239) << blue;
        QTest::newRow("T left plot area below the dots") << T << QPoint(33, 237) << plot;
        // CAPE 1000 is x = 31 + 152 * 1000 / 5400 = 59.1 on the left panel.
        QTest::newRow("T grid line at CAPE 1000") << T << QPoint(59, 236) << QColor(83, 83, 83);
        QTest::newRow("E panel, left") << E << QPoint(129, 150) << blue;
        QTest::newRow("E panel, right") << E << QPoint(281, 150) << blue;
        QTest::newRow("E panel, top") << E << QPoint(200, 70) << blue;
        QTest::newRow("E panel, bottom") << E << QPoint(200, 239) << blue;
        QTest::newRow("E outside the panel") << E << QPoint(127, 100) << tBackground;
        QTest::newRow("B box, left") << B << QPoint(52, 120) << blue;
        QTest::newRow("B box, right") << B << QPoint(359, 120) << blue;
        QTest::newRow("B box, top") << B << QPoint(320, 57) << blue;
        QTest::newRow("B box, bottom") << B << QPoint(320, 194) << blue;
        QTest::newRow("B outside the box") << B << QPoint(361, 120) << bBackground;
        QTest::newRow("B line under the first row") << B << QPoint(330, 92) << blue;
        // 83 px per power of ten from BRN 1 at x = 52: BRN 10 at 135, 100 at
        // 218, 1000 at 301 carry long ticks; BRN 20 at 160 a short one.
        QTest::newRow("B long tick at 10") << B << QPoint(135, 188) << blue;
        QTest::newRow("B long tick at 100") << B << QPoint(218, 188) << blue;
        QTest::newRow("B long tick at 1000") << B << QPoint(301, 188) << blue;
        QTest::newRow("B short tick at 20") << B << QPoint(160, 191) << blue;
        QTest::newRow("B short tick at 20 is short") << B << QPoint(160, 187) << bBackground;
        QTest::newRow("B no tick at 15") << B << QPoint(150, 191) << bBackground;
        QTest::newRow("Q chart area top left") << Q << QPoint(18, 18) << QColor(Qt::white);
        QTest::newRow("Q border outside it") << Q << QPoint(17, 17) << QColor(Qt::black);
        QTest::newRow("Q chart area bottom right") << Q << QPoint(518, 393) << QColor(Qt::white);
        QTest::newRow("Q border below it") << Q << QPoint(518, 394) << QColor(Qt::black);
    }

    void frames() {
        QFETCH(std::function<QImage()>, draw);
        QFETCH(QPoint, at);
        QFETCH(QColor, colour);
        QCOMPARE(draw().pixelColor(at), colour);
    }

    // The curves lie where their described points put them.
    void curvesThroughTheirPoints() {
        // T: the lower edge at (CAPE 2000, shear 9.2) is x 87.3, y 195.3.
        QVERIFY(nearColumn(tornadoShearPicture(), 87, 195.3, 2, whitish));
        const QImage e = ehiPicture();
        // E: EHI 2.5 at (2000, 190) is x 185.3, y 211.1; EHI 1.0 at (1000, 150)
        // is x 157.1, y 217.0.
        QVERIFY(nearColumn(e, 185, 211.1, 2, whitish));
        QVERIFY(
            nearColumn(e, 157, 217.0, 2, [](QColor c) { return c.blue() > 180 && c.green() > 150 && c.red() < 160; }));
        QVERIFY(!nearColumn(e, 157, 217.0 - 30, 4, [](QColor c) { return c.blue() > 180 && c.red() < 160; }));
    }

    // E: inside the panel the centre of every core pixel of a curve lies
    // within 1.1 px of helicity = 160000 x EHI / CAPE (the 1.5-pixel pen
    // reaches 0.75 px to each side), and almost every pixel column the
    // formula crosses holds such a pixel. The straightened curve that
    // reached helicity 0 at the right edge strays 4 px from it there.
    void ehiCurvesFollowTheFormula_data() {
        QTest::addColumn<double>("ehi");
        QTest::addColumn<std::function<bool(QColor)>>("core");
        QTest::newRow("EHI = 2.5, white") << 2.5 << std::function<bool(QColor)>(whiteCore);
        QTest::newRow("EHI = 1.0, cyan") << 1.0 << std::function<bool(QColor)>(cyanCore);
    }

    void ehiCurvesFollowTheFormula() {
        QFETCH(double, ehi);
        QFETCH(std::function<bool(QColor)>, core);
        const QImage e = ehiPicture();
        // The formula in drawing coordinates, finely enough that neighbours
        // lie less than a tenth of a pixel apart where it is steepest.
        std::vector<QPointF> formula;
        for (double x = E_LEFT + 0.5; x <= E_RIGHT; x += 0.002)
            formula.emplace_back(x, eRowOf(160000.0 * ehi / eCapeAt(x)));
        auto distance = [&](double px, double py) {
            double best = 1e9;
            for (const QPointF& f : formula)
                if (std::abs(f.x() - px) < 2.0) best = std::min(best, std::hypot(f.x() - px, f.y() - py));
            return best;
        };
        int columns = 0, hits = 0;
        for (int x = E_LEFT + 1; x < E_RIGHT; ++x) {
            bool hit = false;
            for (int y = E_TOP + 1; y < E_BOTTOM; ++y) {
                if (!core(e.pixelColor(x, y))) continue;
                const double d = distance(x + 0.5, y + 0.5);
                QVERIFY2(d <= 1.1,
                         qPrintable(
                             QStringLiteral("curve pixel (%1, %2) lies %3 px from the formula").arg(x).arg(y).arg(d)));
                hit = true;
            }
            // Columns the formula crosses inside the panel.
            if (eRowOf(160000.0 * ehi / eCapeAt(x + 1.0)) < E_TOP + 1) continue;
            ++columns;
            hits += hit;
        }
        QVERIFY(columns > 140);  // the curves enter at the top by CAPE 348 (x 139) and 139 (x 133)
        // Violent tornadoes lie over the curves and may hide them in a column.
        QVERIFY2(hits >= columns * 95 / 100, qPrintable(QStringLiteral("%1 of %2").arg(hits).arg(columns)));
    }

    // The curves stop at the frame; each label sits just right of the panel
    // beside its curve's end at CAPE 5400 (EHI 2.5 at helicity 74, row 228.1;
    // EHI 1.0 at 29.6, row 234.6), the white one above the cyan one.
    void ehiCurvesClippedAndLabelled() {
        const QImage e = ehiPicture();
        auto curveColour = [](QColor c) { return cyanCore(c) || (c.red() > 230 && c.green() > 230 && c.blue() > 230); };
        for (int x = E_LEFT - 30; x <= E_RIGHT; ++x)
            for (int y = E_TOP - 9; y <= E_BOTTOM + 12; ++y) {
                const bool inside = x >= E_LEFT && y >= E_TOP && y <= E_BOTTOM;
                if (!inside)
                    QVERIFY2(!curveColour(e.pixelColor(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        auto meanRow = [&](const std::function<bool(QColor)>& matches) {
            double sum = 0;
            int count = 0;
            for (int x = E_RIGHT + 2; x < E_RIGHT + 60; ++x)
                for (int y = E_TOP; y < E_BOTTOM + 20; ++y)
                    if (matches(e.pixelColor(x, y))) sum += y, ++count;
            return count > 20 ? sum / count : -1000.0;
        };
        const double white = meanRow(whiteCore);
        const double cyan = meanRow(cyanCore);
        QVERIFY2(std::abs(white - 228.1) <= 8, qPrintable(QString::number(white)));
        QVERIFY2(std::abs(cyan - 234.6) <= 8, qPrintable(QString::number(cyan)));
        QVERIFY2(cyan - white >= 10, qPrintable(QStringLiteral("%1 %2").arg(white).arg(cyan)));
    }

    // Every violent tornado (36, the smaller group) keeps at least half of
    // its 2 x 2 dot in pure red on both helicity panels: neither the 200
    // strong tornadoes nor a curve hides one.
    void violentTornadoesStayVisible_data() {
        QTest::addColumn<std::function<QImage()>>("draw");
        QTest::addColumn<int>("left");
        QTest::newRow("T, right panel") << std::function<QImage()>(tornadoShearPicture) << 238;
        QTest::newRow("E") << std::function<QImage()>(ehiPicture) << E_LEFT;
    }

    void violentTornadoesStayVisible() {
        QFETCH(std::function<QImage()>, draw);
        QFETCH(int, left);
        const QImage image = draw();
        const Scale cape{0.0, 5400.0, double(left), double(left + 152)};
        const Scale helicity{0.0, 1150.0, double(E_BOTTOM), double(E_TOP)};
        for (const ScatterPoint& p : generateCloud(violentTornadoCloud())) {
            const int x = int(std::floor(cape.at(p.x)));
            const int y = int(std::floor(helicity.at(p.y)));
            int red = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) red += image.pixelColor(x + dx, y + dy) == QColor(255, 0, 0);
            QVERIFY2(red >= 2,
                     qPrintable(QStringLiteral("CAPE %1, helicity %2: %3 red pixels").arg(p.x).arg(p.y).arg(red)));
        }
    }

    // Q: every one of the 34 nontornadic squares (the smaller group) shows at
    // least a 2 x 2 patch's worth of its own blue, whatever lies near it.
    // The plot frame runs from (78, 54) to (498, 338): helicity / minimum
    // wind 10 to 1000 by powers of ten, Qmax 8 to 22.
    void nontornadicSquaresStayVisible() {
        const QImage q = mesocyclonePicture();
        const Scale ratio{10.0, 1000.0, 78.0, 498.0, true};
        const Scale qmax{8.0, 22.0, 338.0, 54.0};
        for (const ScatterPoint& p : generateCloud(nontornadicMesocycloneCloud())) {
            const int cx = int(std::floor(ratio.at(p.x)));
            const int cy = int(std::floor(qmax.at(p.y)));
            int blue = 0;
            for (int y = cy - 3; y <= cy + 3; ++y)
                for (int x = cx - 3; x <= cx + 3; ++x) blue += q.pixelColor(x, y) == QColor(0, 0, 255);
            QVERIFY2(blue >= 4, qPrintable(QStringLiteral("(%1, %2): %3 blue pixels").arg(p.x).arg(p.y).arg(blue)));
        }
    }

    // Q's two lines, straight on the log axis: y at pixel columns 110, 150
    // and 190 worked out from their end points.
    void qmaxSeparatingLines() {
        const QImage q = mesocyclonePicture();
        auto green = [](QColor c) { return c.green() > 120 && c.red() < 90 && c.blue() < 90; };
        const struct {
            int x;
            double lower, upper;
        } columns[] = {{110, 181.7, 62.7}, {150, 224.7, 105.7}, {190, 267.7, 148.7}};
        int lowerHits = 0, upperHits = 0;
        for (const auto& c : columns) {
            lowerHits += nearColumn(q, c.x, c.lower, 2, green);
            upperHits += nearColumn(q, c.x, c.upper, 2, green);
        }
        // A square may cover the line at one column, not at all three.
        QVERIFY(lowerHits >= 2);
        QVERIFY(upperHits >= 2);
    }

    // S: a grey-scale scan on white; nothing but paper outside x 22 to 476.
    void scanIsGreyAndKeepsItsMargins() {
        const QImage s = stormRelativeWindPicture();
        QCOMPARE(s.size(), QSize(495, 359));
        int dark = 0;
        for (int y = 0; y < s.height(); ++y) {
            for (int x = 0; x < s.width(); ++x) {
                const QColor c = s.pixelColor(x, y);
                QVERIFY2(c.red() == c.green() && c.green() == c.blue(),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                if (x < 22 || x > 476) QVERIFY2(c.red() > 190, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                dark += c.red() < 80;
            }
        }
        QVERIFY(s.pixelColor(0, 0).red() >= 235);
        QVERIFY(dark > 1000);  // ink of the frame, text and marks
    }

    void cloudsMatchTheirCountsAndRanges_data() {
        QTest::addColumn<const CloudSpec*>("cloud");
        QTest::addColumn<int>("count");
        QTest::addColumn<QRectF>("range");  // left = x min, width = x span, top = y min, height = y span
        QTest::newRow("tornado events") << &tornadoShearCloud() << 242 << QRectF(150, 6, 5150, 21);
        QTest::newRow("violent tornadoes") << &violentTornadoCloud() << 36 << QRectF(100, 30, 5200, 1010);
        QTest::newRow("strong tornadoes") << &strongTornadoCloud() << 200 << QRectF(100, 30, 5200, 1010);
        QTest::newRow("tornadic mesocyclones") << &tornadicMesocycloneCloud() << 47 << QRectF(11, 9.4, 97, 8.0);
        QTest::newRow("nontornadic mesocyclones") << &nontornadicMesocycloneCloud() << 34 << QRectF(10, 10.1, 72, 8.7);
        QTest::newRow("tornadic supercells") << &tornadicSupercellWindCloud() << 40 << QRectF(3, 0, 21, 34);
        QTest::newRow("nontornadic supercells") << &nontornadicSupercellWindCloud() << 30 << QRectF(3, 0, 21, 34);
    }

    void cloudsMatchTheirCountsAndRanges() {
        QFETCH(const CloudSpec*, cloud);
        QFETCH(int, count);
        QFETCH(QRectF, range);
        const std::vector<ScatterPoint> points = generateCloud(*cloud);
        QCOMPARE(int(points.size()), count);
        for (const ScatterPoint& p : points) {
            QVERIFY2(p.x >= range.left() - 1e-9 && p.x <= range.right() + 1e-9, qPrintable(QString::number(p.x)));
            QVERIFY2(p.y >= range.top() - 1e-9 && p.y <= range.bottom() + 1e-9, qPrintable(QString::number(p.y)));
        }
    }

    void sameDotsEveryRun() {
        const std::vector<ScatterPoint> a = generateCloud(tornadoShearCloud());
        const std::vector<ScatterPoint> b = generateCloud(tornadoShearCloud());
        QCOMPARE(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            QCOMPARE(a[i].x, b[i].x);
            QCOMPARE(a[i].y, b[i].y);
        }
        // The published splitmix64 sequence from seed 0.
        SplitMix64 random(0);
        QCOMPARE(random.next(), 0xe220a8397b1dcdafULL);
        QCOMPARE(random.next(), 0x6e789e6aa1b965f4ULL);
        QCOMPARE(random.next(), 0x06c45d188009454fULL);
    }

    // 242 events spread widely, densest at CAPE 1000-3000 and 10-16 m/s,
    // every one on or above the lower-edge curve, which hugs the cloud.
    void tornadoEventsShape() {
        const std::vector<ScatterPoint> events = generateCloud(tornadoShearCloud());
        const double inCore =
            share(events, [](const ScatterPoint& p) { return p.x >= 1000 && p.x <= 3000 && p.y >= 10 && p.y <= 16; });
        QVERIFY2(inCore > 0.4, qPrintable(QString::number(inCore)));  // 11 % of the area
        const auto [minX, maxX] =
            std::minmax_element(events.begin(), events.end(), [](auto& a, auto& b) { return a.x < b.x; });
        QVERIFY(minX->x < 300 && maxX->x > 5000);

        const std::vector<ScatterPoint> edge = monotoneCurve(tornadoShearLowerEdge(), 64);
        auto edgeAt = [&](double cape) {
            double y = 0;
            floorAt(edge, cape, y);
            return y;
        };
        QCOMPARE(edge.front().x, 300.0);
        QCOMPARE(edge.back().x, 3600.0);
        QCOMPARE(edge.back().y, 7.3);
        for (const ScatterPoint& p : events)
            if (p.x >= 300 && p.x <= 3600) QVERIFY2(p.y >= edgeAt(p.x) - 1e-6, qPrintable(QString::number(p.x)));
        for (double from : {300.0, 1300.0, 2300.0}) {
            const bool close = std::any_of(events.begin(), events.end(), [&](const ScatterPoint& p) {
                return p.x >= from && p.x < from + 1000 && p.y < edgeAt(p.x) + 1.0;
            });
            QVERIFY2(close, qPrintable(QString::number(from)));
        }
    }

    // Violent tornadoes lie higher than strong ones: medians near 385 and 310.
    void helicityMedians() {
        const std::vector<ScatterPoint> violent = generateCloud(violentTornadoCloud());
        const std::vector<ScatterPoint> strong = generateCloud(strongTornadoCloud());
        const double violentMedian = median(ys(violent));
        const double strongMedian = median(ys(strong));
        QVERIFY2(std::abs(violentMedian - 385) <= 20, qPrintable(QString::number(violentMedian)));
        QVERIFY2(std::abs(strongMedian - 310) <= 20, qPrintable(QString::number(strongMedian)));
        std::vector<ScatterPoint> all = violent;
        all.insert(all.end(), strong.begin(), strong.end());
        QVERIFY(share(all, [](const ScatterPoint& p) { return p.y >= 100 && p.y <= 500; }) > 0.65);
    }

    // The tornadic group at 65-80 with Qmax 9.4-11.7 has no nontornadic case.
    void mesocycloneRedOnlyGroup() {
        auto inGroup = [](const ScatterPoint& p) { return p.x >= 65 && p.x <= 80 && p.y >= 9.4 && p.y <= 11.7; };
        const std::vector<ScatterPoint> tornadic = generateCloud(tornadicMesocycloneCloud());
        const std::vector<ScatterPoint> nontornadic = generateCloud(nontornadicMesocycloneCloud());
        QVERIFY(std::count_if(tornadic.begin(), tornadic.end(), inGroup) >= 5);
        QCOMPARE(std::count_if(nontornadic.begin(), nontornadic.end(), inGroup), 0);
        QCOMPARE(int(extremeWindCases().size()), 6);
    }

    // Squares mostly 8-18 m/s at 500 mb, crosses mostly 2-12.
    void stormRelativeWindGroups() {
        const std::vector<ScatterPoint> tornadic = generateCloud(tornadicSupercellWindCloud());
        const std::vector<ScatterPoint> nontornadic = generateCloud(nontornadicSupercellWindCloud());
        QVERIFY(share(tornadic, [](const ScatterPoint& p) { return p.y >= 8 && p.y <= 18; }) >= 0.7);
        QVERIFY(share(nontornadic, [](const ScatterPoint& p) { return p.y >= 2 && p.y <= 12; }) >= 0.7);
        const double highest =
            std::max_element(tornadic.begin(), tornadic.end(), [](auto& a, auto& b) { return a.y < b.y; })->y;
        QVERIFY(highest > 28 && highest <= 32);
    }

    void logScale() {
        const Scale brn{1.0, 5000.0, 52.0, 359.0, true};
        QCOMPARE(brn.at(1.0), 52.0);
        QCOMPARE(brn.at(5000.0), 359.0);
        QVERIFY(std::abs(brn.at(10.0) - 134.996) < 0.01);
        QVERIFY(std::abs(brn.at(50.0) - 193.008) < 0.01);
        const Scale linear{3.0, 27.0, 239.0, 70.0};
        QVERIFY(std::abs(linear.at(9.2) - 195.342) < 0.01);
    }

    // The smooth curve passes its knots and never overshoots between them.
    void monotoneCurveStaysBetweenKnots() {
        const ScatterPoint knots[] = {{139, 1150}, {250, 640}, {500, 310}, {1000, 150},
                                      {2000, 86},  {3000, 60}, {5400, 0}};
        const std::vector<ScatterPoint> curve = monotoneCurve(knots, 10);
        QCOMPARE(int(curve.size()), 61);
        for (int k = 0; k < 7; ++k) {
            QCOMPARE(curve[10 * k].x, knots[k].x);
            QCOMPARE(curve[10 * k].y, knots[k].y);
        }
        for (std::size_t i = 1; i < curve.size(); ++i) QVERIFY(curve[i].y <= curve[i - 1].y + 1e-9);
        // A flat stretch stays flat rather than dipping.
        const ScatterPoint step[] = {{0, 0}, {1, 5}, {2, 5}, {3, 8}};
        for (const ScatterPoint& p : monotoneCurve(step, 8))
            if (p.x >= 1 && p.x <= 2) QCOMPARE(p.y, 5.0);
    }
};

QTEST_MAIN(GuidancePicturesTest)
#include "test_guidance_pictures.moc"
