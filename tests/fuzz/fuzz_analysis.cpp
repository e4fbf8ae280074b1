// The sounding analysis under the fuzzer: the body read as a sounding file
// and analysed (the parcels, the kinematics by height, the composites), then
// written as the parameter row, the figure texts and the plain text, drawn
// as the Skew-T (for no parcel and for each of the three) and as the
// sounding's hodograph, alone and with the typed profile. What a picture
// receives must be a finite pixel; what a text shows must be a number or
// nothing.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/hodograph_geometry.hpp"
#include "pictures/skewt_geometry.hpp"
#include "pictures/skewt_sounding.hpp"
#include "pictures/sounding_hodograph.hpp"
#include "sounding/analysis.hpp"
#include "sounding/analysis_text.hpp"
#include "sounding/composites.hpp"
#include "sounding/parameter_columns.hpp"
#include "text/number_text.hpp"
#include "thermo/parcel.hpp"

namespace {

using namespace ventolux;

// Aborting is what makes a broken rule visible to the fuzzer, as a crash with the message on
// stderr. The detail is printed with an explicit length because a string_view need not end in a
// null character. Callers build their detail before the check is made, so it has to be valid to
// compute even when the rule holds.
void require(bool holds, const char* what, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "INVARIANT BROKEN: %s [%.*s]\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Only finite numbers reach numberToText; NaN and the infinities get words of their own, so a
// failure message can name the very values being hunted.
std::string show(double x) { return std::isfinite(x) ? numberToText(x) : (std::isnan(x) ? "NaN" : "infinite"); }

void requireFinite(double x, const char* what) { require(std::isfinite(x), what, show(x)); }

void requireFinite(const std::optional<double>& x, const char* what) {
    // An absent value passes: the rule is that a figure is finite or missing. A present one goes
    // on to the overload for double.
    if (x) requireFinite(*x, what);
}

void requireFinite(const std::optional<WindVector>& w, const char* what) {
    if (!w) return;
    requireFinite(w->u, what);
    requireFinite(w->v, what);
}

void requireFinite(PixelPoint p, const char* what) {
    requireFinite(p.x, what);
    requireFinite(p.y, what);
}

// A whole number or nothing for a text written in fixed decimals: no special
// value and no exponent.
bool isFixedDecimal(std::string_view s) {
    // Steps over one optional minus, then counts digits. "-12.5" passes; "-", ".5" and "5." fail
    // for want of digits on one side, and "1e5" fails because the scan stops at the e before the
    // end of the text.
    std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        std::size_t decimals = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++decimals;
        if (decimals == 0) return false;
    }
    return digits > 0 && i == s.size();
}

// A plain substring search, so a word such as "inflow" would count as well. It is therefore meant
// for figures, not for names taken from the sounding file.
bool holdsSpecialValue(std::string_view s) {
    for (const std::string_view bad : {"nan", "NaN", "NAN", "inf", "Inf", "INF"}) {
        if (s.find(bad) != std::string_view::npos) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The analysis itself.

void checkParcel(const ParcelResult& p, const char* name) {
    // CAPE is held as zero or positive, CIN as zero or negative. NaN and the infinities are
    // stopped by the isfinite test before the sign is looked at.
    require(std::isfinite(p.capeJkg) && p.capeJkg >= 0.0, "CAPE negative or not finite", show(p.capeJkg));
    require(std::isfinite(p.cinJkg) && p.cinJkg <= 0.0, "CIN positive or not finite", show(p.cinJkg));
    requireFinite(p.startPressureHpa, "parcel start pressure");
    requireFinite(p.startHeightAglM, "parcel start height");
    requireFinite(p.startTemperatureC, "parcel start temperature");
    requireFinite(p.mixingRatioGkg, "parcel mixing ratio");
    require(p.startPressureHpa > 0.0, "parcel starts at no pressure", name);
    // Pointers to the optionals, so the list can be walked without copying them; a level that was
    // not found is empty and passes.
    for (const auto* v :
         {&p.lclPressureHpa, &p.lclHeightAglM, &p.lfcPressureHpa, &p.lfcHeightAglM, &p.elPressureHpa, &p.elHeightAglM})
        requireFinite(*v, "a parcel level not finite");
    // A level has a height only with its pressure, and lacks one only when
    // it lies above the top of the data, where no height can be found.
    const double topHpa = p.trace.empty() ? p.startPressureHpa : p.trace.back().pressureHpa;
    // With data up to 200 hPa, a level at 150 hPa may lack a height, but one at 500 hPa without a
    // height breaks the rule, and so does a height without a pressure.
    const auto paired = [&](const std::optional<double>& pressure, const std::optional<double>& height,
                            const char* what) {
        require(!height || pressure, what, name);
        if (pressure && !height) require(*pressure < topHpa, what, show(*pressure) + " within the data");
    };
    paired(p.lclPressureHpa, p.lclHeightAglM, "an LCL without its height");
    paired(p.lfcPressureHpa, p.lfcHeightAglM, "an LFC without its height");
    paired(p.elPressureHpa, p.elHeightAglM, "an EL without its height");
    // The equilibrium level is where the buoyancy that began at the LFC ends, so it has no meaning
    // alone.
    require(!p.elHeightAglM || p.lfcHeightAglM, "an EL without an LFC", name);
    // The orders are tested only between levels that both exist. Equal heights are allowed: a
    // parcel may be buoyant from its condensation level on.
    if (p.lclHeightAglM && p.lfcHeightAglM)
        require(*p.lclHeightAglM <= *p.lfcHeightAglM, "LFC below the LCL",
                show(*p.lclHeightAglM) + " > " + show(*p.lfcHeightAglM));
    if (p.lfcHeightAglM && p.elHeightAglM)
        require(*p.lfcHeightAglM <= *p.elHeightAglM, "EL below the LFC",
                show(*p.lfcHeightAglM) + " > " + show(*p.elHeightAglM));
    // Pressure falls with height, so the order is reversed here. Testing pressures as well covers
    // levels above the data, which have no heights to compare.
    if (p.lfcPressureHpa && p.elPressureHpa)
        require(*p.lfcPressureHpa >= *p.elPressureHpa, "EL pressure above the LFC's", name);
    // An LFC above the data (at an LCL there) still has the CIN below it.
    if (!p.lfcPressureHpa) require(p.cinJkg == 0.0, "CIN without an LFC", show(p.cinJkg));
    // Unlike the sounding's own levels, every point of the trace must have a height, because the
    // parcel is drawn and integrated from complete points.
    for (const ParcelPoint& point : p.trace) {
        requireFinite(point.pressureHpa, "parcel trace pressure");
        requireFinite(point.heightAglM, "parcel trace height");
        requireFinite(point.temperatureC, "parcel trace temperature");
        requireFinite(point.virtualTemperatureC, "parcel trace virtual temperature");
        requireFinite(point.environmentVirtualTemperatureC, "parcel trace environment");
    }
}

// Only finiteness is asked of a composite and its terms; sign and size are left open.
void checkComposite(const Composite& c, const char* name) {
    requireFinite(c.value, name);
    for (const CompositeTerm& term : c.terms) requireFinite(term.value, name);
}

void checkAnalysisValues(const SoundingAnalysis& a) {
    // A refusal must leave no levels and no parcels behind, and nothing else is looked at then.
    // Past this point the analysis must hold at least one level.
    if (a.refusal) {
        require(a.levels.empty() && !a.sb && !a.ml && !a.mu, "a refused sounding was analysed");
        return;
    }
    require(!a.levels.empty(), "an analysed sounding without levels");
    requireFinite(a.surfacePressureHpa, "surface pressure");
    requireFinite(a.stationElevationM, "station elevation");
    for (const AnalysisLevel& level : a.levels) {
        requireFinite(level.pressureHpa, "level pressure");
        // NaN is allowed as the mark of a level without a height; an infinite height is not.
        require(std::isnan(level.heightAglM) || std::isfinite(level.heightAglM), "level height infinite");
        requireFinite(level.windKt, "level wind");
    }
    if (a.sb) checkParcel(*a.sb, "SB");
    if (a.ml) checkParcel(*a.ml, "ML");
    if (a.mu) checkParcel(*a.mu, "MU");
    // Each of these may be missing, when the sounding does not reach high enough for instance, but
    // must be finite if present.
    for (const auto* v :
         {&a.t700C, &a.t500C, &a.t300C, &a.lapseRate03kmCPerKm, &a.lapseRate700500CPerKm, &a.lapseRate500300CPerKm,
          &a.freezingLevelAglM, &a.precipitableWaterMm, &a.srh01M2s2, &a.srh03M2s2, &a.criticalAngleDeg,
          &a.effectiveBottomAglM, &a.effectiveTopAglM, &a.effectiveSrhM2s2, &a.effectiveShearKt})
        requireFinite(*v, "an analysis figure not finite");
    for (const auto* w :
         {&a.shear01Kt, &a.shear03Kt, &a.shear06Kt, &a.shear09Kt, &a.meanWind06Kt, &a.bunkersRightKt, &a.bunkersLeftKt})
        requireFinite(*w, "an analysis wind not finite");
    if (a.precipitableWaterMm) require(*a.precipitableWaterMm >= 0.0, "negative precipitable water");
    // Bottom and top may be equal; only a bottom above the top is wrong.
    if (a.effectiveBottomAglM && a.effectiveTopAglM)
        require(*a.effectiveBottomAglM <= *a.effectiveTopAglM, "effective layer upside down");
    checkComposite(a.stpCin, "effective-layer STP");
    checkComposite(a.stpFixed, "fixed-layer STP");
    checkComposite(a.scp, "SCP");
    checkComposite(a.ship, "SHIP");
}

// ---------------------------------------------------------------------------
// The texts of the analysis.

void checkTexts(const SoundingAnalysis& a) {
    const std::vector<std::string> row = parameterRow(a, "fuzz.txt");
    // Checked before the loop, because isTextColumn is asked about the same index i that is used
    // for the row.
    require(row.size() == parameterColumns().size(), "parameter row width");
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Text columns may hold any wording, and an empty cell stands for a missing figure. All
        // the rest must be plain decimals, so neither "nan" nor an exponent can reach a table.
        if (isTextColumn(i) || row[i].empty()) continue;
        require(isFixedDecimal(row[i]), "a parameter column is neither empty nor a number", row[i]);
    }
    const std::string json = jsonObject(row);
    // The size test comes first: front and back may not be called on an empty string, and one
    // brace must not count as both.
    require(json.size() >= 2 && json.front() == '{' && json.back() == '}', "a JSON object without braces", json);
    const std::string csv = csvLine(row);
    require(csv.find('\n') == std::string::npos || csv.find('"') != std::string::npos,
            "a CSV line break outside quotes", csv);

    // Here a missing value is shown as ABSENT_TEXT, not as an empty cell as in the parameter row.
    for (const ParcelRowTexts& parcel : parcelRows(a)) {
        for (const std::string& value : parcel.values)
            require(value == ABSENT_TEXT || isFixedDecimal(value), "a parcel cell is neither a number nor absent",
                    value);
    }
    // These values need not be bare numbers, so they are searched for special values and not held
    // to the decimal form.
    for (const FigureSection& section : figureSections(a)) {
        for (const FigureRow& figure : section.rows)
            require(!holdsSpecialValue(figure.value), "a figure shows a value that is not finite",
                    figure.label + ": " + figure.value);
    }
    require(!holdsSpecialValue(headlineFigures(a)), "the headline shows a value that is not finite",
            headlineFigures(a));
    const std::string text = analysisText(a);
    require(text.empty() || text.back() == '\n', "the analysis text does not end its last line");
    // The station line's figures, after what the file names: printable numbers.
    const std::string station = stationLine(a);
    // Searched from the end, since a station name taken from the file could itself contain
    // "surface ". What stands before the match is not judged below, so such a name may also hold
    // "inf" or bytes outside ASCII.
    const std::size_t figures = station.rfind("surface ");
    require(figures != std::string::npos, "the station line names no surface pressure", station);
    for (std::size_t i = figures; i < station.size(); ++i)
        require(station[i] >= ' ' && station[i] <= '~', "the station line's figures hold a non-printable byte",
                station);
    require(!holdsSpecialValue(std::string_view(station).substr(figures)),
            "the station line shows a value that is not finite", station);
}

// ---------------------------------------------------------------------------
// The pictures.

void requireFinite(const std::vector<Polyline>& pieces, const char* what) {
    // Declared after the other overloads because it belongs to the pictures; a list without pieces
    // passes, as when there is no CAPE area to draw.
    for (const Polyline& piece : pieces) {
        for (const PixelPoint& p : piece) requireFinite(p, what);
    }
}

// Every coordinate of the barb is tested, the calm circle's radius too, whichever of the parts the
// wind's speed calls for.
void checkBarb(const WindBarb& barb, const char* what) {
    requireFinite(barb.base, what);
    requireFinite(barb.staffEnd, what);
    requireFinite(barb.calmRadius, what);
    for (const auto& line : barb.barbs) {
        for (const PixelPoint& p : line) requireFinite(p, what);
    }
    for (const auto& flag : barb.flags) {
        for (const PixelPoint& p : flag) requireFinite(p, what);
    }
}

void checkSkewT(const SoundingAnalysis& a) {
    // The plot is the same for each input. The skipping of backgrounds below depends on that, as
    // another plot would change the pixels without changing the range.
    const PixelRect plot{64.0, 40.0, 560.0, 640.0};
    const SkewTRange range = skewTRangeFor(plot, a.levels);
    for (const double v : {range.bottomHpa, range.topHpa, range.bottomLeftC, range.bottomRightC})
        requireFinite(v, "Skew-T range");
    const SkewTFrame frame = skewTFrame(plot, range);
    requireFinite(frame.pixelsPerDegree, "Skew-T scale");

    // The background depends on the range only, which moves in 10-degree
    // steps: drawn once per range.
    static std::vector<double> drawnRanges;
    // The list of ranges already drawn outlives the call, so one run of the fuzzer checks each
    // background once and spends its time on the soundings. Exact comparison of the doubles is
    // enough because the left edge moves in whole steps.
    bool drawn = false;
    for (const double left : drawnRanges) drawn = drawn || left == range.bottomLeftC;
    if (!drawn) {
        drawnRanges.push_back(range.bottomLeftC);
        const SkewTBackground background = skewTBackground(frame);
        for (const auto* lines : {&background.isotherms, &background.dryAdiabats, &background.pseudoAdiabats,
                                  &background.mixingRatioLines}) {
            for (const ChartLine& line : *lines) {
                for (const PixelPoint& p : line.points) requireFinite(p, "Skew-T chart line");
            }
        }
    }

    // The first entry is null on purpose and asks for the sounding without a parcel. The others
    // point into the analysis, which has to outlive this loop.
    const ParcelResult* parcels[] = {nullptr, a.sb ? &*a.sb : nullptr, a.ml ? &*a.ml : nullptr,
                                     a.mu ? &*a.mu : nullptr};
    for (std::size_t k = 0; k < 4; ++k) {
        const ParcelResult* parcel = parcels[k];
        // A null after the first entry means that parcel was not found; without the skip the bare
        // sounding would be drawn again. A sounding with only the SB parcel is drawn twice, for k
        // = 0 and k = 1.
        if (k > 0 && parcel == nullptr) continue;
        const SkewTSounding s = skewTSounding(frame, a.levels, parcel, plot.left + plot.width + 40.0, 28.0, 22.0);
        requireFinite(s.temperature, "Skew-T temperature");
        requireFinite(s.dewpoint, "Skew-T dewpoint");
        requireFinite(s.virtualTemperature, "Skew-T virtual temperature");
        requireFinite(s.capeAreas, "Skew-T CAPE area");
        requireFinite(s.cinAreas, "Skew-T CIN area");
        for (const PixelPoint& p : s.parcel) requireFinite(p, "Skew-T parcel");
        for (const ParcelMark& mark : s.marks) {
            requireFinite(mark.at, "Skew-T parcel mark");
            requireFinite(mark.pressureHpa, "Skew-T parcel mark pressure");
        }
        for (const HeightTick& tick : s.heightTicks) requireFinite(tick.y, "Skew-T height tick");
        for (const HeightBarb& barb : s.barbs) {
            requireFinite(barb.heightAglM, "Skew-T barb height");
            requireFinite(barb.pressureHpa, "Skew-T barb pressure");
            // The explicit optional picks the overload that tests both wind components.
            requireFinite(std::optional<WindVector>(barb.windKt), "Skew-T barb wind");
            checkBarb(barb.barb, "Skew-T barb");
        }
        // Without a parcel none of its parts may appear. With one, its curve must appear unless
        // the trace has no points; the areas and marks may still be empty, as a parcel can lack
        // CAPE and an LFC.
        if (parcel == nullptr) {
            require(s.parcel.empty() && s.capeAreas.empty() && s.cinAreas.empty() && s.marks.empty(),
                    "a parcel drawn without a parcel");
        } else {
            require(!s.parcel.empty() || parcel->trace.empty(), "a parcel's trace not drawn");
        }
    }
}

void checkHodographPixels(const HodographGeometry& g) {
    requireFinite(g.rangeKt, "hodograph range");
    requireFinite(g.ringStepKt, "hodograph ring step");
    require(g.rangeKt > 0.0 && g.ringStepKt > 0.0, "hodograph rings not positive");
    for (const double v : {g.view.uMin, g.view.uMax, g.view.vMin, g.view.vMax}) requireFinite(v, "hodograph view");
    // Strict on both axes: a view without width or height would leave no scale to derive, so this
    // comes before the frame is made.
    require(g.view.uMin < g.view.uMax && g.view.vMin < g.view.vMax, "hodograph view empty");
    const HodographFrame frame = hodographFrame({20.0, 20.0, 480.0, 480.0}, g.view);
    requireFinite(frame.pixelsPerKnot, "hodograph scale");
    requireFinite(frame.origin, "hodograph origin");
    // Takes an optional so that absent winds are skipped, and tests the wind after conversion to
    // pixels, which is what a picture would receive. Plain winds convert to an optional on the
    // call.
    const auto pixel = [&](const std::optional<WindVector>& w, const char* what) {
        if (w) requireFinite(toPixels(frame, *w), what);
    };
    for (const HodographLevel& level : g.levels) pixel(level.wind, "hodograph level pixel");
    // A storm is itself optional and only its motion is drawn, so an absent storm is turned into
    // an absent wind here.
    for (const auto& storm : g.storms) pixel(storm ? std::optional<WindVector>(storm->motion) : std::nullopt, "storm");
    pixel(g.rightMover, "hodograph right mover pixel");
    pixel(g.leftMover, "hodograph left mover pixel");
    pixel(g.meanWind06, "hodograph mean wind pixel");
    pixel(g.inflowBottom, "hodograph inflow pixel");
    pixel(g.inflowTop, "hodograph inflow pixel");
    for (const WindVector& w : g.calculatorLevels) pixel(w, "hodograph calculator level pixel");
    for (const TraceSegment& segment : g.segments) {
        pixel(segment.from, "hodograph segment pixel");
        pixel(segment.to, "hodograph segment pixel");
    }
    for (const LayerTopTick& tick : g.ticks) pixel(tick.at, "hodograph tick pixel");
    // The area is tested in knots squared and again in pixels, since a finite area can still be
    // spoiled by the scaling.
    for (const HelicityTriangle& t : g.helicityTriangles) {
        requireFinite(t.signedAreaKt2, "hodograph triangle area");
        requireFinite(signedPixelArea(frame, t), "hodograph triangle pixel area");
    }
    requireFinite(g.figures.shear06Kt, "hodograph shear");
    requireFinite(g.figures.srh03Storm1, "hodograph SRH");
    requireFinite(g.figures.meanWind06, "hodograph mean wind");
    requireFinite(g.figures.criticalAngleDeg, "hodograph critical angle");
}

}  // namespace

// The one function here with external linkage, for the fuzz target to call; the helpers stay in
// the unnamed namespace. Values are checked before texts and pictures, so a bad figure is reported
// at its source and not as a bad pixel further on.
void checkAnalysis(std::string_view body, const WindProfile& typed) {
    const SoundingAnalysis analysis = analyseSoundingText(body);
    checkAnalysisValues(analysis);
    checkTexts(analysis);
    // A refused sounding still has to give well-formed texts, checked above, but it has no levels
    // to draw.
    if (analysis.refusal) return;
    checkSkewT(analysis);
    const HodographGeometry alone = soundingHodograph(analysis);
    require(alone.fromSounding, "a sounding's hodograph not marked as one");
    checkHodographPixels(alone);
    // The typed profile adds its own levels and storms, which can widen the view, so the whole
    // geometry is checked again.
    checkHodographPixels(soundingHodograph(analysis, &typed));
}
