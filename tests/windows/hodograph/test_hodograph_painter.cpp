// What the hodograph painter draws, read back from its pixels and from the
// layout it painted from: small hand-made geometries at known sizes.

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "colours.hpp"
#include "fonts.hpp"
#include "hodograph_painter.hpp"
#include "kinematics/wind_vector.hpp"
#include "pictures/sounding_hodograph.hpp"
#include "text/wind_profile.hpp"

using namespace ventolux;

namespace {

using L = ShearLayer;

// A clockwise turn from SFC to 700 mb round a calm Storm 1 and a backing
// piece above it:
//   SFC (-20, 0) -> 850 (0, 20)   0-2 km, positive area
//   850 (0, 20)  -> 700 (20, 0)   2-3 km, positive area
//   700 (20, 0)  -> 500 (40, 20)  3-6 km, negative area
const WindVector SFC{-20, 0}, L850{0, 20}, L700{20, 0}, L500{40, 20}, CALM{0, 0};

// Builds the geometry by hand, without the parser or the analysis, so the pixels expected from it
// follow from the numbers above alone. fitView comes last because it works on the winds filled in
// before it.
HodographGeometry turningProfile() {
    HodographGeometry g;
    g.category = ElevationCategory::Mid;
    g.levels = {{"SFC", SFC}, {"850", L850}, {"700", L700}, {"500", L500}};
    g.segments = {{SFC, L850, L::Km0To2}, {L850, L700, L::Km2To3}, {L700, L500, L::Km3To6}};
    g.storms[0] = HodographStorm{CALM, 0.0, 0.0};
    // The areas can be checked by hand. With the storm at (0, 0), the first triangle has legs of
    // 20 kt, so 20 * 20 / 2 = 200, positive because (-20, 0) to (0, 20) runs clockwise. The third,
    // (20, 0) to (40, 20), has the same size but runs the other way, so it is -200.
    g.helicityTriangles = {{CALM, SFC, L850, 200.0}, {CALM, L850, L700, 200.0}, {CALM, L700, L500, -200.0}};
    fitView(g);
    return g;
}

// A typed profile as the calculator reads it.
HodographGeometry typedProfile(ElevationCategory category, const std::vector<std::string>& chain) {
    // Takes the typed strings through the parser and then the geometry builder. Tests using it
    // depend on both, unlike those using turningProfile.
    return hodographGeometry(profileFromChain(category, chain));
}

// Mid: SFC 850 800 700 600 500 400, Storm 1, Storm 2, CAPE.
const std::vector<std::string> VEERING{"160", "15", "190", "25", "210", "30",   "240", "35", "250", "45",
                                       "255", "50", "260", "60", "240", "28.5", "250", "20", "2500"};
// Winds up to 130 kt, which give ringsAreLabelledWithTheirSpeed enough rings to check.
const std::vector<std::string> STRONG{"180", "40",  "200", "60",  "220", "80", "240", "100", "250", "110",
                                      "255", "120", "260", "130", "250", "60", "230", "50",  "4000"};
// All winds and storm motions are 2 or 3 kt, so the view has to zoom in a long way.
const std::vector<std::string> WEAK{"200", "3", "210", "3", "220", "2", "230", "3", "240", "2",
                                    "250", "3", "260", "3", "240", "2", "250", "2", "500"};
// The direction falls steadily from 250 to 160 degrees with height, the opposite turn to VEERING.
const std::vector<std::string> BACKING{"250", "30", "240", "25", "220", "20", "200", "20", "180", "25",
                                       "170", "30", "160", "35", "200", "20", "180", "10", "1000"};
// The direction goes 90, 180, 270, 0 and then round again to 270, so the trace crosses its own
// neighbourhood and crowds the labels.
const std::vector<std::string> LOOPING{"90",  "10", "180", "20", "270", "20", "0",  "20", "90",  "20",
                                       "180", "25", "270", "30", "240", "20", "90", "10", "2000"};

// Uses the frame stored in the layout, so expected positions follow the view that was chosen for
// the size in question. Passing {} gives the calm wind, the centre of the rings.
QPointF at(const HodographLayout& layout, WindVector w) {
    const PixelPoint p = toPixels(layout.frame, w);
    return {p.x, p.y};
}

// Pixel n covers the span from n up to n + 1, so the coordinate is floored: 12.9 lies in pixel 12,
// whereas rounding would read pixel 13.
QColor pixel(const QImage& image, QPointF p) {
    return image.pixelColor(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

// The sum of the three channel differences, from 0 for equal colours to 765 for black against
// white. Alpha is ignored. The limits of 24 and 90 used below are on this scale.
double distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Close to the expected ink, and clearly not the colour it could be mistaken for.
bool looksLike(const QColor& seen, const QColor& expected) { return distance(seen, expected) <= 24; }

// Nearer the expected ink than any other ink of the picture: a thin
// antialiased line at a small size is a blend, but of its own colour.
bool nearestIs(const QColor& seen, const QColor& expected) {
    using namespace colours;
    const QColor inks[] = {HODOGRAPH_RED, HODOGRAPH_GREEN, HODOGRAPH_BLUE,   HODOGRAPH_GOLD, POSITIVE_SRH,
                           NEGATIVE_SRH,  HODOGRAPH_INK,   STORM_2_INK,      MOVER_INK,      MEAN_WIND_INK,
                           INFLOW_INK,    HODOGRAPH_RING,  QColor(Qt::white)};
    // A tie with another ink counts as a failure, since the colour would then be ambiguous. Inks
    // equal to the expected one are passed over, or they would tie with it.
    for (const QColor& ink : inks)
        if (ink != expected && distance(seen, ink) <= distance(seen, expected)) return false;
    // Being nearest isn't enough: a colour far from all the inks would still be nearest to one of
    // them, so the distance is capped too.
    return distance(seen, expected) <= 90;
}

// The box is widened by 2 pixels so that a sample doesn't land on the fringe of a label. The
// warning names the label because the caller's check reports just true or false.
bool coveredByLabel(const HodographLayout& layout, QPointF p) {
    for (const HodographLayout::Label& l : layout.labels) {
        if (l.rect.adjusted(-2, -2, 2, 2).contains(p)) {
            qWarning() << "covered by" << l.text;
            return true;
        }
    }
    return false;
}

// Hands back the layout along with the image, so a test reads pixels at the positions that were
// really painted. The image isn't filled here: its pixels start undefined, and the background has
// to come from paintHodograph.
QImage paint(const HodographGeometry& g, QSize size, HodographLayout& layout) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    layout = layoutHodograph(QRectF(QPointF(0, 0), QSizeF(size)), g);
    paintHodograph(painter, layout, g);
    painter.end();
    return image;
}

// Returns the first match, or null if there is none. The pointer leads into layout.labels, so it
// is good while that layout lives unchanged.
const HodographLayout::Label* labelStartingWith(const HodographLayout& layout, const QString& start) {
    for (const HodographLayout::Label& label : layout.labels)
        if (label.text.startsWith(start)) return &label;
    return nullptr;
}

// The distance from the point to the nearest part of the rectangle, and 0 inside it. With x from
// 10 to 30 and a point at x = 33, dx is 3; if dy is 4 the result is 5.
double gap(const QRectF& rect, QPointF p) {
    const double dx = std::max({rect.left() - p.x(), 0.0, p.x() - rect.right()});
    const double dy = std::max({rect.top() - p.y(), 0.0, p.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

struct Case {
    const char* name;
    HodographGeometry geometry;
};

// A sounding of the fixtures, drawn whole.
HodographGeometry soundingCase(const char* name) {
    // A missing fixture ends the whole run through qFatal. QVERIFY can't be used here, as it
    // returns without a value and this function must return a geometry.
    QFile file(QStringLiteral(VENTOLUX_FIXTURES_DIR "/soundings/hodograph/%1.txt").arg(name));
    if (!file.open(QIODevice::ReadOnly)) qFatal("no fixture %s", name);
    const SoundingAnalysis analysis = analyseSoundingText(file.readAll().toStdString());
    return soundingHodograph(analysis);
}

// Mixes typed chains, the hand-made profile and analysed soundings, so the layout rules are tried
// on geometries from all three sources. The names serve to identify a case in failure messages.
QList<Case> realLookingCases() {
    return {{"veering", typedProfile(ElevationCategory::Mid, VEERING)},
            {"strong", typedProfile(ElevationCategory::Mid, STRONG)},
            {"weak", typedProfile(ElevationCategory::Mid, WEAK)},
            {"backing", typedProfile(ElevationCategory::Mid, BACKING)},
            {"looping", typedProfile(ElevationCategory::Mid, LOOPING)},
            {"hand-made", turningProfile()},
            {"sounding veering", soundingCase("veering")},
            {"sounding weak", soundingCase("weak")},
            {"sounding backing", soundingCase("backing")},
            {"sounding jet", soundingCase("jet")},
            {"sounding looping", soundingCase("looping")}};
}

// From cramped to roomy, and square, tall and wide, so that sometimes the width and sometimes the
// height is what limits the plot.
const QList<QSize> SIZES{{320, 320}, {320, 800}, {720, 800}, {2000, 1200}};

}  // namespace

// Slots run in the order declared here. They share no state: each makes its own geometry and
// layout, and those that read pixels paint their own image.
class HodographPainterTest : public QObject {
    Q_OBJECT
private slots:
    // Qt silently substitutes another face for a missing family. The text widths would then be
    // measured in the wrong font and later failures would mislead, so the font is checked first.
    void initTestCase() { QVERIFY(QFontDatabase::hasFamily(QString::fromLatin1(SANS_FAMILY))); }
    void helicityAreaIsFilledInTheLegendsColoursBySign_data();
    void helicityAreaIsFilledInTheLegendsColoursBySign();
    void traceIsColouredByLayer();
    void oneSignOverlappingMakesOneColourWithoutSeams();
    void rightMoverLiesRightOfTheShearWithItsValues();
    void labelsCoverNoLabelMarkerOrDot();
    void everyDotIsVisible();
    void legendShowsEveryEntryWholeAtTheSmallestSize();
    void aLabelWithNoRoomIsNamedInTheLegend();
    void ringsAreLabelledWithTheirSpeed();
    void aWeakProfileFillsThePicture();
    void helicityAndInflowEndAtAMoverMarkedAtTheEdge();
    void stormTwoIsInkedNotGreyed();
};

void HodographPainterTest::helicityAreaIsFilledInTheLegendsColoursBySign_data() {
    QTest::addColumn<QSize>("size");
    for (const QSize& size : SIZES)
        QTest::newRow(qPrintable(QString("%1x%2").arg(size.width()).arg(size.height()))) << size;
}

void HodographPainterTest::helicityAreaIsFilledInTheLegendsColoursBySign() {
    QFETCH(QSize, size);
    const HodographGeometry g = turningProfile();
    HodographLayout layout;
    const QImage image = paint(g, size, layout);
    for (const HelicityTriangle& t : g.helicityTriangles) {
        // The mean of the three corners lies inside a triangle of whatever shape, away from its
        // edges and from the trace drawn along one of them.
        const QPointF centroid = (at(layout, t.storm) + at(layout, t.lower) + at(layout, t.upper)) / 3.0;
        QVERIFY2(!coveredByLabel(layout, centroid), "the fixture keeps its centroids free of labels");
        // The sign alone decides the colour here. In this fixture the two lower triangles expect
        // the positive colour and the top one, at -200, the negative.
        const QColor expected = t.signedAreaKt2 > 0 ? colours::POSITIVE_SRH : colours::NEGATIVE_SRH;
        const QColor other = t.signedAreaKt2 > 0 ? colours::NEGATIVE_SRH : colours::POSITIVE_SRH;
        const QColor seen = pixel(image, centroid);
        // Both halves are needed: if the two colours were ever brought within the tolerance of
        // each other, the second would fail and show that the signs can't be told apart.
        QVERIFY2(looksLike(seen, expected) && !looksLike(seen, other), qPrintable(seen.name() + " at a centroid"));
    }
    // The legend names the area and shows both colours.
    int named = 0;
    for (const HodographLayout::LegendEntry& e : layout.legend) {
        if (!e.text.startsWith("Storm 1 0-3 km SRH >") && !e.text.startsWith("Storm 1 0-3 km SRH <")) continue;
        ++named;
        const QColor expected = e.text.contains('>') ? colours::POSITIVE_SRH : colours::NEGATIVE_SRH;
        QVERIFY(looksLike(pixel(image, e.swatchRect.center()), expected));
    }
    // Two matches stand for the positive and the negative entry. Without this count, a legend
    // lacking both would pass the loop unnoticed.
    QCOMPARE(named, 2);
}

void HodographPainterTest::traceIsColouredByLayer() {
    const HodographGeometry g = turningProfile();
    for (const QSize& size : SIZES) {
        HodographLayout layout;
        const QImage image = paint(g, size, layout);
        for (const TraceSegment& s : g.segments) {
            // The middle of a segment is the point farthest from the dots at its ends, so the
            // line's own colour is read. For the first segment that is the wind (-10, 10).
            const QPointF middle = (at(layout, s.from) + at(layout, s.to)) / 2.0;
            QVERIFY(!coveredByLabel(layout, middle));
            // The line is thin and antialiased, so its pixel may be a blend; that is why nearestIs
            // judges it and not the tighter looksLike.
            const QColor seen = pixel(image, middle);
            const QColor expected = s.layer == L::Km0To2   ? colours::HODOGRAPH_RED
                                    : s.layer == L::Km2To3 ? colours::HODOGRAPH_GREEN
                                                           : colours::HODOGRAPH_BLUE;
            QVERIFY2(nearestIs(seen, expected), qPrintable(seen.name() + " at a segment's middle"));
        }
        // Each layer's swatch in the legend in the trace's colour, beside its name.
        for (const auto& [layer, name] :
             {std::pair{L::Km0To2, "0-2 km"}, {L::Km2To3, "2-3 km"}, {L::Km3To6, "3-6 km"}}) {
            // The text must match whole, so an entry that merely contains "0-2 km" among other
            // words isn't taken for the layer's own.
            const auto entry = std::find_if(layout.legend.begin(), layout.legend.end(),
                                            [&](const HodographLayout::LegendEntry& e) { return e.text == name; });
            QVERIFY(entry != layout.legend.end());
            QVERIFY(nearestIs(pixel(image, entry->swatchRect.center()), layerColour(layer)));
        }
    }
    // Red, green, blue from the ground up, and the sounding's layers in the same order with gold above 6 km.
    const std::pair<L, QColor> inks[] = {{L::Km0To2, colours::HODOGRAPH_RED},   {L::Km2To3, colours::HODOGRAPH_GREEN},
                                         {L::Km3To6, colours::HODOGRAPH_BLUE},  {L::Km0To1, colours::HODOGRAPH_RED},
                                         {L::Km1To3, colours::HODOGRAPH_GREEN}, {L::Km6To9, colours::HODOGRAPH_GOLD}};
    for (const auto& [layer, ink] : inks) QCOMPARE(layerColour(layer), ink);
}

// Positive triangles that share an edge or overlap: one colour throughout,
// no lighter line where two meet. Pixels on a ring or an axis are skipped.
void HodographPainterTest::oneSignOverlappingMakesOneColourWithoutSeams() {
    // Keeps the frame of the hand-made profile but drops its trace, levels and storm, so that
    // little besides the fill, the rings and the axes is painted. The view is fitted again because
    // the winds have changed.
    HodographGeometry g = turningProfile();
    const WindVector storm{15, -15}, a{-5, -15}, b{15, 5}, c{25, -10}, d{0, 5};
    g.helicityTriangles = {{storm, a, b, 200.0}, {storm, b, c, 125.0}, {storm, a, d, 150.0}};
    g.segments.clear();
    g.levels.clear();
    g.storms[0].reset();
    fitView(g);
    for (const QSize& size : {QSize(720, 800), QSize(333, 357)}) {
        HodographLayout layout;
        const QImage image = paint(g, size, layout);
        const QPointF origin = at(layout, {});
        const double ringStep = g.ringStepKt * layout.frame.pixelsPerKnot;
        int checked = 0;
        // Across the shared edge u = 15 kt and the overlap's edges, at several heights.
        for (const double v : {-14.0, -13.0, -12.0, -10.0}) {
            // Each run goes from u = 2 to 16.5 kt at a fixed height, so it crosses the shared edge
            // at 15. It also crosses the slanting edge of the third triangle from (0, 5) to (15,
            // -15): at v = -10 that is at u = 11.25, at v = -14 at u = 14.25. The whole run stays
            // inside the filled area.
            const QPointF from = at(layout, {2, v});
            const QPointF to = at(layout, {16.5, v});
            for (double x = std::ceil(from.x()); x <= to.x(); x += 1.0) {
                // Half a pixel is added so that distances to the rings and axes are taken from the
                // pixel's centre.
                const QPointF p(x + 0.5, from.y());
                const double r = QLineF(origin, p).length();
                // Works out the distance to the nearest ring in pixels. With rings 50 pixels apart
                // and r = 148, r / ringStep is 2.96, which is 0.04 from 3, or 2 pixels, so the
                // sample is skipped.
                if (std::abs(r / ringStep - std::round(r / ringStep)) * ringStep < 2.5) continue;
                if (std::abs(p.x() - origin.x()) < 2.5 || std::abs(p.y() - origin.y()) < 2.5) continue;
                if (coveredByLabel(layout, p)) continue;
                const QColor seen = pixel(image, p);
                // Exact equality, not looksLike: a seam is a faint blend with the background and
                // would slip through a tolerance.
                QVERIFY2(seen == colours::POSITIVE_SRH, qPrintable(seen.name() + " between the triangles"));
                ++checked;
            }
        }
        // The skips above could leave nothing to compare, so a minimum of compared pixels is
        // required for each size.
        QVERIFY(checked > 40);
    }
}

void HodographPainterTest::rightMoverLiesRightOfTheShearWithItsValues() {
    const HodographGeometry g = typedProfile(ElevationCategory::Mid, VEERING);
    // These values are optional and are dereferenced below, so the test stops here if the profile
    // didn't yield them.
    QVERIFY(g.rightMover && g.leftMover && g.meanWind06);
    for (const QSize& size : SIZES) {
        HodographLayout layout;
        const QImage image = paint(g, size, layout);
        const QPointF mean = at(layout, *g.meanWind06);
        const QPointF right = at(layout, *g.rightMover);
        const QPointF left = at(layout, *g.leftMover);
        // The 0-6 km shear on the screen, surface to the top level.
        const QPointF shear = at(layout, *g.levels.back().wind) - at(layout, *g.levels.front().wind);
        // The cross product of the shear and d. With y growing downwards on the screen, a positive
        // result means to the right of the shear: for a shear of (1, 0) and d = (0, 1), pointing
        // down, it is 1.
        const auto side = [&shear](QPointF d) { return shear.x() * d.y() - shear.y() * d.x(); };
        QVERIFY(side(right - mean) > 0);  // clockwise of the shear on the map: right of it
        QVERIFY(side(left - mean) < 0);
        // Each mover's label beside its own marker, naming its values.
        const HodographLayout::Label* rm = labelStartingWith(layout, "RM ");
        const HodographLayout::Label* lm = labelStartingWith(layout, "LM ");
        QVERIFY(rm && lm);
        // The label gives direction and speed rounded to whole numbers, worked out here from the
        // same vector that places the marker.
        QCOMPARE(rm->text,
                 QString("RM %1/%2").arg(qRound(windDirection(*g.rightMover))).arg(qRound(windSpeed(*g.rightMover))));
        // Both distances are taken from the same label box, so this catches labels swapped between
        // the two movers without fixing where exactly a label must sit.
        QVERIFY(gap(rm->rect, right) < gap(rm->rect, left));
        QVERIFY(gap(lm->rect, left) < gap(lm->rect, right));
        // The diamonds in the movers' ink: on the marker's outline, right of its centre.
        const auto diamond = std::find_if(layout.markers.begin(), layout.markers.end(), [&](const auto& m) {
            return m.kind == LegendSwatch::Diamond && QLineF(m.centre, right).length() < 0.5;
        });
        // The search yields end() when no diamond lies within half a pixel of the right mover, and
        // the next check reads its radius, so this comes first.
        QVERIFY(diamond != layout.markers.end());
        QVERIFY(looksLike(pixel(image, right + QPointF(diamond->radius - 0.5, 0)), colours::MOVER_INK));
        // And a key for them.
        QVERIFY(std::any_of(layout.legend.begin(), layout.legend.end(),
                            [](const auto& e) { return e.swatch == LegendSwatch::Diamond && e.text.contains("RM"); }));
    }
}

void HodographPainterTest::labelsCoverNoLabelMarkerOrDot() {
    for (const Case& c : realLookingCases()) {
        for (const QSize& size : SIZES) {
            // Rectangles are all this test needs, so it lays out without painting.
            const HodographLayout layout = layoutHodograph(QRectF(QPointF(0, 0), QSizeF(size)), c.geometry);
            const QString where = QString("%1 at %2x%3").arg(c.name).arg(size.width()).arg(size.height());
            QVERIFY2(layout.labels.size() >= 5, qPrintable(where));
            for (qsizetype i = 0; i < layout.labels.size(); ++i) {
                const QRectF& a = layout.labels[i].rect;
                QVERIFY2(layout.plot.contains(a),
                         qPrintable(where + ": " + layout.labels[i].text + " leaves the plot"));
                // Starting at i + 1 compares each pair once and keeps a label from being compared
                // with itself.
                for (qsizetype j = i + 1; j < layout.labels.size(); ++j)
                    QVERIFY2(!a.adjusted(0.01, 0.01, -0.01, -0.01).intersects(layout.labels[j].rect),
                             qPrintable(where + ": " + layout.labels[i].text + " over " + layout.labels[j].text));
                // The label's box is shrunk by 0.01 before the comparison, so boxes that just
                // touch, or overlap by rounding error, are allowed.
                for (const QRectF& m : layout.markerRects)
                    QVERIFY2(!a.adjusted(0.01, 0.01, -0.01, -0.01).intersects(m),
                             qPrintable(where + ": " + layout.labels[i].text + " over a marker"));
                for (const QRectF& d : layout.dotRects)
                    QVERIFY2(!a.adjusted(0.01, 0.01, -0.01, -0.01).intersects(d),
                             qPrintable(where + ": " + layout.labels[i].text + " over a dot"));
            }
            // Every level is labelled, or named as left out.
            for (const HodographLevel& level : c.geometry.levels) {
                const QString name = QString::fromStdString(level.label);
                // Neighbouring levels may share one label. The text is split at hyphens, commas
                // and blanks, so "850-700" counts for both 850 and 700. The plain comparison comes
                // first for a name that holds such a character itself.
                const bool shown = std::any_of(layout.labels.begin(), layout.labels.end(), [&](const auto& l) {
                    return l.text == name || l.text.split(QRegularExpression("[-, ]+")).contains(name);
                });
                // A level may go unlabelled, but the layout has to report it; one that vanished
                // silently fails here.
                QVERIFY2(shown || layout.labelsLeftOut.contains(name), qPrintable(where + ": " + name + " unlabelled"));
            }
        }
    }
}

void HodographPainterTest::everyDotIsVisible() {
    for (const Case& c : realLookingCases()) {
        for (const QSize& size : SIZES) {
            HodographLayout layout;
            const QImage image = paint(c.geometry, size, layout);
            // Without dots the loop below would pass without checking anything.
            QVERIFY(!layout.dotRects.isEmpty());
            for (const QRectF& dot : layout.dotRects) {
                // Reads the painted image, not the layout, so a fill, line or marker drawn over a
                // dot is noticed.
                const QColor seen = pixel(image, dot.center());
                QVERIFY2(looksLike(seen, colours::HODOGRAPH_INK), qPrintable(QString("%1 at %2x%3: %4 at a dot")
                                                                                 .arg(c.name)
                                                                                 .arg(size.width())
                                                                                 .arg(size.height())
                                                                                 .arg(seen.name())));
            }
        }
    }
}

void HodographPainterTest::legendShowsEveryEntryWholeAtTheSmallestSize() {
    for (const Case& c : realLookingCases()) {
        for (const QSize& size : {SMALLEST_HODOGRAPH_SIZE, QSize(430, 320), QSize(320, 430)}) {
            HodographLayout layout;
            const QImage image = paint(c.geometry, size, layout);
            const QRectF area(QPointF(0, 0), QSizeF(size));
            QVERIFY(!layout.legend.isEmpty());
            for (qsizetype i = 0; i < layout.legend.size(); ++i) {
                const HodographLayout::LegendEntry& e = layout.legend[i];
                QCOMPARE(e.shownText, e.text);  // nothing elided
                // Entries without a swatch have no rectangle to check, so theirs is left out of
                // the test.
                QVERIFY2(area.contains(e.textRect) && (e.swatch == LegendSwatch::None || area.contains(e.swatchRect)),
                         qPrintable(
                             QString("%1 at %2x%3: %4").arg(c.name).arg(size.width()).arg(size.height()).arg(e.text)));
                // The text's drawn width fits its rectangle.
                QFont font(QString::fromLatin1(SANS_FAMILY));
                // Builds the font again from the family and size the layout reports, rounded
                // because a pixel size is a whole number. The check on the width then allows half
                // a pixel for measuring differences.
                font.setPixelSize(qRound(layout.legendPixels));
                QVERIFY(QFontMetricsF(font).horizontalAdvance(e.text) <= e.textRect.width() + 0.5);
                for (qsizetype j = i + 1; j < layout.legend.size(); ++j)
                    QVERIFY2(!e.textRect.intersects(layout.legend[j].textRect),
                             qPrintable(e.text + " / " + layout.legend[j].text));
                // The legend must stay clear of the plot, or its text would be painted over by the
                // hodograph or hide part of it.
                QVERIFY(!e.textRect.intersects(layout.plot));
            }
            // The key figures are all there.
            for (const QString& figure : keyFigures(c.geometry))
                QVERIFY(std::any_of(layout.legend.begin(), layout.legend.end(),
                                    [&](const auto& e) { return e.text == figure; }));
            // The legend may not squeeze the picture away: at a height of 320 the plot must keep
            // more than about 107 pixels.
            QVERIFY(layout.plot.height() > size.height() / 3.0);
            // Something is drawn in the legend's band: its text is not blank.
            int inked = 0;
            // Counts pixels that aren't white across the full width of the legend's band. The
            // layout checks above would pass even if nothing had been painted there.
            for (int y = int(layout.legendRect.top()); y < int(layout.legendRect.bottom()); ++y)
                for (int x = 0; x < size.width(); ++x) inked += image.pixelColor(x, y) != Qt::white ? 1 : 0;
            QVERIFY(inked > 500);
        }
    }
}

// Thirty levels crowded round one spot cannot all be labelled: those left
// out are named in the legend, and what is placed still overlaps nothing.
void HodographPainterTest::aLabelWithNoRoomIsNamedInTheLegend() {
    HodographGeometry g;
    for (int i = 0; i < 30; ++i) {
        // The points wind outwards round (20, 0): 29 steps of 0.21 make 6.09 radians, just short
        // of a full turn, while the radius grows from 0.4 to 0.4 * 3.9 = 1.56 kt. The labels run
        // from 1000 down to 710.
        const double angle = i * 0.21;
        g.levels.push_back({std::to_string(1000 - 10 * i), WindVector{20 + 0.4 * std::cos(angle) * (1 + i / 10.0),
                                                                      0.4 * std::sin(angle) * (1 + i / 10.0)}});
    }
    // One distant level forces a wide view, which shrinks the spiral to a small patch and leaves
    // its labels too little room.
    g.levels.push_back({"far", WindVector{-40, 40}});
    fitView(g);
    const HodographLayout layout = layoutHodograph(QRectF(0, 0, 320, 320), g);
    // The layout has to run out of room for this test to mean anything; otherwise the loop below
    // would have nothing to check.
    QVERIFY(!layout.labelsLeftOut.isEmpty());
    for (const QString& name : layout.labelsLeftOut) {
        QVERIFY(
            std::none_of(layout.labels.begin(), layout.labels.end(), [&](const auto& l) { return l.text == name; }));
        // The legend lists the names one entry apiece, with a comma after those that others
        // follow, so both forms are accepted.
        QVERIFY2(std::any_of(layout.legend.begin(), layout.legend.end(),
                             [&](const auto& e) { return e.text == name || e.text == name + ","; }),
                 qPrintable(name));
    }
    QVERIFY(std::any_of(layout.legend.begin(), layout.legend.end(),
                        [](const auto& e) { return e.text == "Labels left out:"; }));
    for (qsizetype i = 0; i < layout.labels.size(); ++i)
        for (qsizetype j = i + 1; j < layout.labels.size(); ++j)
            QVERIFY(!layout.labels[i].rect.adjusted(0.01, 0.01, -0.01, -0.01).intersects(layout.labels[j].rect));
    // A label set far from its point is joined to it.
    QVERIFY(
        std::any_of(layout.labels.begin(), layout.labels.end(), [](const auto& l) { return l.leader.has_value(); }));
}

void HodographPainterTest::ringsAreLabelledWithTheirSpeed() {
    const HodographGeometry g = typedProfile(ElevationCategory::Mid, STRONG);
    const HodographLayout layout = layoutHodograph(QRectF(0, 0, 720, 800), g);
    // Ring labels carry no kind of their own; they are told from the level and storm labels by the
    // small size together with the ring text colour. The pointers lead into layout.labels, which
    // stays unchanged here.
    QList<const HodographLayout::Label*> rings;
    for (const HodographLayout::Label& l : layout.labels)
        if (l.small && l.ink == colours::HODOGRAPH_RING_TEXT) rings.append(&l);
    QVERIFY(rings.size() >= 4);
    const QPointF origin = at(layout, {});
    for (const HodographLayout::Label* l : rings) {
        // "110" or "130 kt": the label's centre lies on the ring of its speed, its box sized by its text.
        const double speed = l->text.split(' ').front().toDouble();
        // Rings stand at multiples of 10 kt. From "130 kt" the part before the blank gives 130,
        // and the remainder by 10 is 0.
        QCOMPARE(std::fmod(speed, 10.0), 0.0);
        // The centre of the label is at most a pixel off the ring it names, measured from the calm
        // wind at the scale of the frame, so a label with the wrong speed fails.
        QVERIFY(std::abs(QLineF(origin, l->rect.center()).length() - speed * layout.frame.pixelsPerKnot) < 1.0);
        QFont font(QString::fromLatin1(SANS_FAMILY));
        font.setPixelSize(qRound(layout.smallPixels));
        QVERIFY(l->rect.width() >= QFontMetricsF(font).horizontalAdvance(l->text));
    }
    QVERIFY(std::any_of(rings.begin(), rings.end(), [](const auto* l) { return l->text.endsWith(" kt"); }));
}

void HodographPainterTest::aWeakProfileFillsThePicture() {
    const HodographGeometry g = typedProfile(ElevationCategory::Mid, WEAK);
    const HodographLayout layout = layoutHodograph(QRectF(0, 0, 720, 800), g);
    // The limits start out reversed, so the first dot sets all four of them.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const QRectF& d : layout.dotRects) {
        left = std::min(left, d.center().x());
        right = std::max(right, d.center().x());
        top = std::min(top, d.center().y());
        bottom = std::max(bottom, d.center().y());
    }
    // A 3 kt profile spreads over at least a third of the plot's shorter side.
    QVERIFY(std::max(right - left, bottom - top) > std::min(layout.plot.width(), layout.plot.height()) / 3.0);
    // The movers beyond the plot are marked at its edge, pointing their way.
    for (const HodographLayout::Marker& m : layout.markers) {
        // Other markers are passed over. Each diamond has to be one moved to the edge: its centre
        // inside the plot, and a direction in beyond, which would be null for a mover in view.
        if (m.kind != LegendSwatch::Diamond) continue;
        QVERIFY(layout.plot.contains(m.centre));
        QVERIFY(!m.beyond.isNull());
    }
}

// A weak-shear sounding: the right mover lies far below the fitted view and
// is marked at the plot's edge. The helicity area and the inflow lines are
// drawn to that marker: no pixel of theirs lies beyond the box of the marker
// and the 0-3 km winds, none outside the plot, none over the legend.
void HodographPainterTest::helicityAndInflowEndAtAMoverMarkedAtTheEdge() {
    const HodographGeometry g = soundingCase("weak");
    // The later checks dereference the mover and both inflow winds and loop over the triangles, so
    // a sounding without them must stop here.
    QVERIFY(g.rightMover && g.inflowBottom && g.inflowTop && !g.helicityTriangles.empty());
    for (const QSize& size : SIZES) {
        const QString where = QString("%1x%2").arg(size.width()).arg(size.height());
        HodographLayout layout;
        const QImage image = paint(g, size, layout);
        // Looks the mover up by its true position in point. Its centre can't serve for that,
        // because an edge marker's centre is moved into the plot.
        const auto rm = std::find_if(layout.markers.begin(), layout.markers.end(), [&](const auto& m) {
            return m.kind == LegendSwatch::Diamond && QLineF(m.point, at(layout, *g.rightMover)).length() < 0.5;
        });
        QVERIFY(rm != layout.markers.end());
        QVERIFY2(!rm->beyond.isNull() && !layout.plot.contains(rm->point),
                 qPrintable(where + ": the mover is in view"));
        // Every triangle and both lines start at the marker.
        QCOMPARE(layout.helicityTriangles.size(), qsizetype(g.helicityTriangles.size()));
        for (qsizetype i = 0; i < layout.helicityTriangles.size(); ++i) {
            const QPolygonF& t = layout.helicityTriangles[i];
            // Corner 0 is the storm's, moved to the marker, while corner 1 keeps the true position
            // of the lower wind. Just the storm's end is shifted.
            QVERIFY(QLineF(t[0], rm->centre).length() < 0.01);
            QVERIFY(QLineF(t[1], at(layout, g.helicityTriangles[std::size_t(i)].lower)).length() < 0.01);
        }
        QCOMPARE(layout.inflowLines.size(), 2);
        // Both inflow lines run from the marker to the wind at the bottom and at the top of the
        // inflow layer, in that order.
        QVERIFY(QLineF(layout.inflowLines[0].p1(), rm->centre).length() < 0.01);
        QVERIFY(QLineF(layout.inflowLines[0].p2(), at(layout, *g.inflowBottom)).length() < 0.01);
        QVERIFY(QLineF(layout.inflowLines[1].p2(), at(layout, *g.inflowTop)).length() < 0.01);
        // The box the fill and the lines may reach, a pen's width and the antialiasing beyond.
        QRectF box(rm->centre, QSizeF(0.01, 0.01));
        for (const HelicityTriangle& t : g.helicityTriangles) {
            for (const WindVector w : {t.lower, t.upper}) {
                const QPointF p = at(layout, w);
                // The tiny size is needed because united() ignores a null rectangle: a point given
                // as a box of zero width and height would not extend the result.
                box = box.united(QRectF(p, QSizeF(0.01, 0.01)));
            }
        }
        for (const WindVector w : {*g.inflowBottom, *g.inflowTop})
            box = box.united(QRectF(at(layout, w), QSizeF(0.01, 0.01)));
        box = box.adjusted(-3, -3, 3, 3);
        // The legend's samples use the same inks as the fill and the lines, so pixels in them,
        // with 2 pixels around, must not be counted as strays.
        QList<QRectF> swatches;
        for (const HodographLayout::LegendEntry& e : layout.legend)
            if (e.swatch == LegendSwatch::Area || e.swatch == LegendSwatch::Inflow)
                swatches.append(e.swatchRect.adjusted(-2, -2, 2, 2));
        int filled = 0;
        int strays = 0;
        QPoint firstStray;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor seen = image.pixelColor(x, y);
                // The fill is compared exactly, so blended pixels along its edges aren't counted.
                // The inflow lines are thin and antialiased and get the tolerance of looksLike.
                const bool fill = seen == colours::POSITIVE_SRH || seen == colours::NEGATIVE_SRH;
                if (!fill && !looksLike(seen, colours::INFLOW_INK)) continue;
                const QPointF p(x + 0.5, y + 0.5);
                if (std::any_of(swatches.begin(), swatches.end(), [&](const QRectF& r) { return r.contains(p); }))
                    continue;
                if (fill) ++filled;
                if (!box.contains(p) || !layout.plot.contains(p)) {
                    // The count is raised in the test itself, so just the first stray's place is
                    // kept for the message.
                    if (strays++ == 0) firstStray = QPoint(x, y);
                }
            }
        }
        // No strays would also be the outcome of drawing nothing, so a minimum of filled pixels
        // comes first.
        QVERIFY2(filled > 200, qPrintable(where + ": the helicity area is drawn"));
        QVERIFY2(strays == 0,
                 qPrintable(QString("%1: %2 pixels of the fill or the inflow beyond the marker, the first at %3,%4")
                                .arg(where)
                                .arg(strays)
                                .arg(firstStray.x())
                                .arg(firstStray.y())));
    }
}

void HodographPainterTest::stormTwoIsInkedNotGreyed() {
    const QColor ink = colours::STORM_2_INK;
    // hslSaturation runs from 0 for a pure grey to 255, so 150 asks for a clearly coloured ink.
    QVERIFY(ink.hslSaturation() > 150);  // a colour, not a grey that reads as disabled
    const HodographGeometry g = typedProfile(ElevationCategory::Mid, VEERING);
    HodographLayout layout;
    const QImage image = paint(g, {720, 800}, layout);
    // Index 1 is the second storm, typed in VEERING as 250 degrees at 20 kt, the pair just before
    // the CAPE value.
    const QPointF storm2 = at(layout, g.storms[1]->motion);
    const auto disc = std::find_if(layout.markers.begin(), layout.markers.end(),
                                   [](const auto& m) { return m.kind == LegendSwatch::Disc && m.number == "2"; });
    QVERIFY(disc != layout.markers.end());
    // Samples the topmost part of the disc, half a pixel inside its radius; y grows downwards,
    // hence the minus sign.
    QVERIFY(looksLike(pixel(image, storm2 + QPointF(0, -disc->radius + 0.5)), ink));
    // The label starts with the storm's direction and speed as typed, and its text must carry the
    // same ink as the disc so that the two read as one.
    const HodographLayout::Label* label = labelStartingWith(layout, "250/20");
    QVERIFY(label != nullptr);
    QCOMPARE(label->ink, ink);
}

QTEST_MAIN(HodographPainterTest)
#include "test_hodograph_painter.moc"
