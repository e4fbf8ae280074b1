// The Skew-T picture tested by its pixels: a hand-made sounding drawn at a
// known size, its chart lines, traces and areas found where the log-p,
// 45-degree mapping puts them, computed here from the plot's rectangle alone.

#include <QImage>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <optional>

#include "colours.hpp"
#include "fonts.hpp"
#include "skewt_painter.hpp"

using namespace ventolux;
namespace ink = colours::skewt;

namespace {

// The chart's extent as the picture promises it: 1050 to 100 hPa, -30 to
// 50 deg C along the bottom edge, isotherms at 45 degrees.
struct Expected {
    QRectF plot;
    double y(double p) const { return plot.bottom() - std::log(1050.0 / p) / std::log(1050.0 / 100.0) * plot.height(); }
    double pressureAt(double row) const {
        return 1050.0 * std::pow(100.0 / 1050.0, (plot.bottom() - row) / plot.height());
    }
    double x(double t, double row) const {
        return plot.left() + (t + 30.0) * plot.width() / 80.0 + (plot.bottom() - row);
    }
};

// The environment's virtual temperature of the fixture, linear in ln p
// between its levels: two degrees warmer than its temperature.
const double PRESSURES[] = {1000, 900, 800, 700, 500, 300, 200};
const double TEMPERATURES[] = {30, 22, 14, 6, -12, -38, -55};
const double DEWPOINTS[] = {20, 16, 8, -4, -30, -50, -65};

double environmentAt(const double* values, double p) {
    for (int i = 1; i < 7; ++i) {
        if (p >= PRESSURES[i]) {
            const double f = std::log(PRESSURES[i - 1] / p) / std::log(PRESSURES[i - 1] / PRESSURES[i]);
            return values[i - 1] + (values[i] - values[i - 1]) * f;
        }
    }
    return values[6];
}

// The parcel's buoyancy in virtual temperature: -1 K up to 900 hPa, +4 K
// from 850 to 300 hPa, -3 K above 250 hPa, linear between.
double buoyancyAt(double p) {
    if (p >= 900) return -1.0;
    if (p >= 850) return -1.0 + 5.0 * (900 - p) / 50.0;
    if (p >= 300) return 4.0;
    if (p >= 250) return 4.0 - 7.0 * (300 - p) / 50.0;
    return -3.0;
}

SoundingAnalysis handMadeSounding() {
    SoundingAnalysis a;
    a.station = "TEST";
    a.time = "240601/0000";
    a.surfacePressureHpa = 1000.0;
    const double heights[] = {0, 950, 1950, 3050, 5800, 9400, 11900};
    const double directions[] = {160, 200, 230, 250, 260, 270, 270};
    const double speeds[] = {10, 25, 35, 45, 65, 85, 100};
    for (int i = 0; i < 7; ++i)
        a.levels.push_back({PRESSURES[i], heights[i], TEMPERATURES[i], DEWPOINTS[i], TEMPERATURES[i] + 2.0,
                            windFromDirSpeed(directions[i], speeds[i])});
    ParcelResult parcel;
    parcel.kind = ParcelKind::SurfaceBased;
    parcel.startPressureHpa = 1000.0;
    parcel.startTemperatureC = 30.0;
    parcel.startDewpointC = 20.0;
    parcel.capeJkg = 2345.0;
    parcel.cinJkg = -12.0;
    parcel.lclPressureHpa = 895.0;
    parcel.lclHeightAglM = 1000.0;
    parcel.lfcPressureHpa = 890.0;
    parcel.lfcHeightAglM = 1050.0;
    parcel.elPressureHpa = 271.4;
    parcel.elHeightAglM = 10300.0;
    for (double p = 1000.0; p >= 200.0; p -= 25.0) {
        const double env = environmentAt(TEMPERATURES, p) + 2.0;
        parcel.trace.push_back({p, 0.0, env + buoyancyAt(p) - 1.0, env + buoyancyAt(p), env});
    }
    a.sb = parcel;
    return a;
}

// Where a line of `colour` crosses pixel row `row` between x0 and x1: the
// centre of the pixels that are the colour laid over white with some
// coverage, weighted by it. nullopt when no pixel there is of that colour.
std::optional<double> lineCentre(const QImage& image, int row, double x0, double x1, const QColor& colour) {
    double weight = 0.0;
    double sum = 0.0;
    const double cr = 255 - colour.red(), cg = 255 - colour.green(), cb = 255 - colour.blue();
    const double norm = cr * cr + cg * cg + cb * cb;
    for (int x = static_cast<int>(std::floor(x0)); x <= static_cast<int>(std::ceil(x1)); ++x) {
        const QColor pixel = image.pixelColor(x, row);
        const double pr = 255 - pixel.red(), pg = 255 - pixel.green(), pb = 255 - pixel.blue();
        const double a = (pr * cr + pg * cg + pb * cb) / norm;  // the colour's coverage
        const double residual = std::max({std::abs(pr - a * cr), std::abs(pg - a * cg), std::abs(pb - a * cb)});
        if (a < 0.25 || a > 1.1 || residual > 18.0) continue;
        weight += a;
        sum += a * (x + 0.5);
    }
    if (weight == 0.0) return std::nullopt;
    return sum / weight;
}

// The line's centre on the pixel row through pressure p, and where it should be.
struct Found {
    std::optional<double> x;
    double expected = 0.0;
};

class SkewTPictureTest : public QObject {
    Q_OBJECT

private:
    QImage image_;
    SkewTLayout layout_;
    Expected expected_;

    Found isothermAt(double t, double p, const QColor& colour) const {
        const int row = static_cast<int>(std::floor(expected_.y(p)));
        const double x = expected_.x(t, row + 0.5);
        return {lineCentre(image_, row, x - 5, x + 5, colour), x};
    }

private slots:
    void initTestCase() {
        image_ = renderSkewT(handMadeSounding(), ParcelKind::SurfaceBased, QSize(800, 800), &layout_);
        expected_.plot = layout_.plot;
        QVERIFY(layout_.plot.width() > 500 && layout_.plot.height() > 500);
    }

    // The plot is where the layout says: its frame is drawn on its edges.
    void frameIsOnThePlotEdges() {
        const QRectF plot = layout_.plot;
        const int middleRow = static_cast<int>(plot.center().y());
        for (const double edge : {plot.left(), plot.right()}) {
            const auto centre = lineCentre(image_, middleRow, edge - 3, edge + 3, ink::FRAME);
            QVERIFY(centre);
            QVERIFY2(std::abs(*centre - edge) <= 1.0, qPrintable(QString::number(*centre)));
        }
    }

    void zeroIsothermLiesOnItsPixels() {
        for (const double p : {950.0, 780.0, 420.0}) {
            const Found found = isothermAt(0.0, p, ink::ZERO_ISOTHERM);
            QVERIFY2(found.x, qPrintable(QStringLiteral("no 0 C isotherm at %1 hPa").arg(p)));
            QVERIFY2(std::abs(*found.x - found.expected) <= 1.0,
                     qPrintable(QStringLiteral("%1 hPa: %2 for %3").arg(p).arg(*found.x).arg(found.expected)));
        }
    }

    // Potential temperature 100 and 90 deg C, above the pseudo-adiabats' top.
    void dryAdiabatLiesOnItsPixels() {
        const struct { double thetaC, p; } cases[] = {{100.0, 150.0}, {90.0, 120.0}};
        for (const auto& c : cases) {
            const int row = static_cast<int>(std::floor(expected_.y(c.p)));
            const double p = expected_.pressureAt(row + 0.5);
            const double t = (c.thetaC + 273.15) * std::pow(p / 1000.0, 0.28537) - 273.15;
            const double x = expected_.x(t, row + 0.5);
            const auto found = lineCentre(image_, row, x - 4, x + 4, ink::DRY_ADIABAT);
            QVERIFY2(found, qPrintable(QStringLiteral("no dry adiabat at %1 hPa").arg(c.p)));
            QVERIFY2(std::abs(*found - x) <= 1.0, qPrintable(QStringLiteral("%1 for %2").arg(*found).arg(x)));
        }
    }

    // Between two levels the trace is straight on the chart: at 850 hPa,
    // 0.485 of the way from 900 hPa (22 C) to 800 hPa (14 C) in ln p.
    void temperatureTraceLiesOnItsPixels() {
        for (const double p : {850.0, 600.0}) {
            const int row = static_cast<int>(std::floor(expected_.y(p)));
            const double t = environmentAt(TEMPERATURES, expected_.pressureAt(row + 0.5));
            const double x = expected_.x(t, row + 0.5);
            const auto found = lineCentre(image_, row, x - 5, x + 5, ink::TEMPERATURE);
            QVERIFY2(found, qPrintable(QStringLiteral("no temperature trace at %1 hPa").arg(p)));
            QVERIFY2(std::abs(*found - x) <= 1.0,
                     qPrintable(QStringLiteral("%1 hPa: %2 for %3").arg(p).arg(*found).arg(x)));
        }
        // The dewpoint trace is in its own colour at its own place.
        const int row = static_cast<int>(std::floor(expected_.y(700.0)));
        const double x = expected_.x(environmentAt(DEWPOINTS, expected_.pressureAt(row + 0.5)), row + 0.5);
        const auto dewpoint = lineCentre(image_, row, x - 5, x + 5, ink::DEWPOINT);
        QVERIFY(dewpoint);
        QVERIFY(std::abs(*dewpoint - x) <= 1.0);
        QVERIFY(!lineCentre(image_, row, x - 5, x + 5, ink::TEMPERATURE));
    }

    // The parcel's virtual temperature, 4 K warmer than the environment's, at
    // 625 hPa (between its trace points at 650 and 600 hPa).
    void parcelTraceLiesOnItsPixels() {
        const int row = static_cast<int>(std::floor(expected_.y(625.0)));
        const double p = expected_.pressureAt(row + 0.5);
        const double x = expected_.x(environmentAt(TEMPERATURES, p) + 2.0 + 4.0, row + 0.5);
        const auto found = lineCentre(image_, row, x - 4, x + 4, ink::PARCEL);
        QVERIFY(found);
        QVERIFY2(std::abs(*found - x) <= 1.0, qPrintable(QStringLiteral("%1 for %2").arg(*found).arg(x)));
    }

    // Between the environment's and the parcel's virtual temperatures the
    // CAPE colour shows (under the chart's thin lines), never plain white;
    // beyond the parcel's curve it does not. Below the LFC the CIN colour does.
    void capeAndCinAreasLieBetweenParcelAndEnvironment() {
        for (const double p : {650.0, 550.0, 450.0}) {  // off the isobars
            const int row = static_cast<int>(std::floor(expected_.y(p)));
            const double pc = expected_.pressureAt(row + 0.5);
            const double environment = expected_.x(environmentAt(TEMPERATURES, pc) + 2.0, row + 0.5);
            const double parcel = expected_.x(environmentAt(TEMPERATURES, pc) + 6.0, row + 0.5);
            int cape = 0, white = 0, span = 0;
            for (int x = static_cast<int>(environment) + 4; x <= static_cast<int>(parcel) - 4; ++x, ++span) {
                const QColor c = image_.pixelColor(x, row);
                cape += c == ink::CAPE_AREA;
                white += c == QColor(Qt::white);
            }
            QVERIFY(span > 15);
            QCOMPARE(white, 0);
            QVERIFY2(cape * 10 >= span * 6, qPrintable(QStringLiteral("%1 hPa: %2 of %3").arg(p).arg(cape).arg(span)));
            for (int x = static_cast<int>(parcel) + 4; x < static_cast<int>(parcel) + 30; ++x)
                QVERIFY(image_.pixelColor(x, row) != ink::CAPE_AREA);
        }
        // CIN: the parcel 1 K colder than the environment at 950 hPa.
        const int row = static_cast<int>(std::floor(expected_.y(950.0)));
        const double pc = expected_.pressureAt(row + 0.5);
        const double middle = expected_.x(environmentAt(TEMPERATURES, pc) + 1.5, row + 0.5);
        bool cin = false;
        for (int x = static_cast<int>(middle) - 1; x <= static_cast<int>(middle) + 1; ++x)
            cin = cin || image_.pixelColor(x, row) == ink::CIN_AREA;
        QVERIFY(cin);
        QVERIFY(image_.pixelColor(static_cast<int>(middle), row) != ink::CAPE_AREA);
    }

    // The key names every line in the colour the diagram draws it with: its
    // sample stands just left of its name.
    void keyNamesEveryLineInItsColour() {
        const struct {
            const char* name;
            QColor colour;
        } entries[] = {
            {"Temperature", ink::TEMPERATURE},
            {"Dewpoint", ink::DEWPOINT},
            {"Virtual temperature", ink::VIRTUAL_TEMPERATURE},
            {"SB parcel (virtual temperature)", ink::PARCEL},
            {"CAPE", ink::CAPE_AREA},
            {"CIN", ink::CIN_AREA},
            {"Isotherm (0 \u00b0C)", ink::ZERO_ISOTHERM},
            {"Isotherm, isobar", ink::ISOTHERM},
            {"Dry adiabat", ink::DRY_ADIABAT},
            {"Pseudo-adiabat", ink::PSEUDO_ADIABAT},
            {"Mixing ratio (g/kg)", ink::MIXING_RATIO},
        };
        for (const auto& e : entries) {
            const auto label = std::find_if(layout_.labels.begin(), layout_.labels.end(),
                                            [&](const PlacedLabel& l) { return l.text == QString::fromUtf8(e.name); });
            QVERIFY2(label != layout_.labels.end(), e.name);
            const int row = static_cast<int>(label->rect.center().y());
            // The sample spans the 22 px before a 4 px gap; dashes and dots leave gaps.
            const auto found = lineCentre(image_, row, label->rect.left() - 26, label->rect.left() - 5, e.colour);
            QVERIFY2(found, e.name);
        }
    }

    // No two texts overlap, at any size, for the fixture and for a sounding
    // whose parcel levels crowd together (LCL, LFC and EL close by).
    void labelsNeverOverlap() {
        SoundingAnalysis crowded = handMadeSounding();
        crowded.sb->lclPressureHpa = 905.0;
        crowded.sb->lfcPressureHpa = 900.0;
        crowded.sb->elPressureHpa = 895.0;
        SoundingAnalysis noParcel = handMadeSounding();
        noParcel.sb.reset();
        for (const SoundingAnalysis* a : {&crowded, &noParcel}) {
            for (const QSize size : {QSize(400, 400), QSize(800, 800), QSize(1400, 700), QSize(500, 1000)}) {
                SkewTLayout layout;
                renderSkewT(*a, ParcelKind::SurfaceBased, size, &layout);
                QVERIFY(layout.labels.size() > 20);
                for (std::size_t i = 0; i < layout.labels.size(); ++i) {
                    QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(layout.labels[i].rect));
                    for (std::size_t j = i + 1; j < layout.labels.size(); ++j)
                        QVERIFY2(!layout.labels[i].rect.intersects(layout.labels[j].rect),
                                 qPrintable(layout.labels[i].text + " / " + layout.labels[j].text));
                }
            }
        }
        // Every crowded mark is still named.
        SkewTLayout layout;
        renderSkewT(crowded, ParcelKind::SurfaceBased, QSize(800, 800), &layout);
        for (const char* mark : {"LCL", "LFC", "EL"})
            QVERIFY2(std::any_of(layout.labels.begin(), layout.labels.end(),
                                 [&](const PlacedLabel& l) { return l.text.split(", ").contains(mark); }),
                     mark);
    }

    void figuresLineNamesTheParcel() {
        const SoundingAnalysis a = handMadeSounding();
        QCOMPARE(parcelFiguresLine(ParcelKind::SurfaceBased, chosenParcel(a, ParcelKind::SurfaceBased)),
                 QStringLiteral("SB parcel   CAPE 2345 J/kg   CIN \u221212 J/kg   LCL 895 hPa 1000 m   "
                                "LFC 890 hPa 1050 m   EL 271 hPa 10300 m"));
        QVERIFY(chosenParcel(a, ParcelKind::MixedLayer) == nullptr);
        QVERIFY(parcelFiguresLine(ParcelKind::MixedLayer, nullptr).startsWith("ML parcel: none"));
        SkewTLayout layout;
        renderSkewT(a, ParcelKind::MixedLayer, QSize(800, 800), &layout);
        QVERIFY(std::none_of(layout.labels.begin(), layout.labels.end(),
                             [](const PlacedLabel& l) { return l.text == "CAPE" || l.text == "LFC"; }));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installProgramFont(app);
    SkewTPictureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_skewt_picture.moc"
