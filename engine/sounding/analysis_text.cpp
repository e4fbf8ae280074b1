/*
 * Turns a finished SoundingAnalysis into display strings, with no meteorology of its own. Small
 * helpers round the values and put ABSENT_TEXT where one is missing; parcelRows and figureSections
 * build rows from them, and analysisText pads those rows into columns under the line from
 * stationLine. headlineFigures uses the same helpers but swaps the dash for a word. Nothing here
 * looks at the analysis's refusal, so a caller has to test it first: a refused analysis would
 * print as surface 0 mb with its figures absent.
 */
#include "sounding/analysis_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "kinematics/wind_vector.hpp"
#include "sounding/station_category.hpp"

namespace ventolux {

namespace {

// A number with a fixed count of decimals; -0 is written 0. The buffer holds
// every finite double in full (a file's absurd height of 1e81 m included),
// and a value too large to scale is already whole.
std::string fixed(double value, int decimals) {
    char buffer[std::numeric_limits<double>::max_exponent10 + 32];
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Rounding is done before to_chars, which would take an exact half to the even digit: 2.5 with
    // no decimals becomes 3, not 2. Adding 0.0 turns the -0 that round gives for -0.3 into a plain
    // 0.
    const double rounded = (std::isfinite(scaled) ? std::round(scaled) / scale : value) + 0.0;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string absent() { return std::string(ABSENT_TEXT); }

std::string orAbsent(const std::optional<double>& value, int decimals, std::string_view unit = {}) {
    // An empty optional and a NaN both end here, before fixed could print the letters nan. The
    // unit is dropped with the number, so the result equals ABSENT_TEXT exactly, which noneOr and
    // the padding in analysisText compare against.
    if (!value || std::isnan(*value)) return absent();
    std::string text = fixed(*value, decimals);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

std::string speedText(const std::optional<WindVector>& wind) {
    if (!wind) return absent();
    return fixed(windSpeed(*wind), 0) + " kt";
}

// "240/36 kt": the direction it comes from, whole degrees (360 for north).
std::string dirSpeedText(const std::optional<WindVector>& wind) {
    if (!wind) return absent();
    const double speed = std::round(windSpeed(*wind));
    double direction = std::round(windDirection(*wind));
    // Judged on the rounded figures: a wind from 0.3 degrees at 12 kt prints as 360/12 kt, but at
    // 0.4 kt as 0/0 kt.
    if (direction == 0.0 && speed > 0.0) direction = 360.0;
    return fixed(direction, 0) + "/" + fixed(speed, 0) + " kt";
}

std::array<std::string, 5> parcelValues(const std::optional<ParcelResult>& parcel) {
    if (!parcel) return {absent(), absent(), absent(), absent(), absent()};
    // The three heights are optional on their own, so a parcel without an EL still shows its CAPE,
    // with a dash in the last column.
    return {fixed(parcel->capeJkg, 0), fixed(parcel->cinJkg, 0), orAbsent(parcel->lclHeightAglM, 0),
            orAbsent(parcel->lfcHeightAglM, 0), orAbsent(parcel->elHeightAglM, 0)};
}

void addComposite(FigureSection& section, std::string label, const Composite& composite) {
    section.rows.push_back({std::move(label), orAbsent(composite.value, 1)});
    // Tests the composite as printed with one decimal, so 0.04 counts as zero. An unknown
    // composite marks nothing, even if one of its terms is 0.
    const bool zero = composite.value && std::round(*composite.value * 10.0) == 0.0;
    for (const CompositeTerm& term : composite.terms) {
        std::string value = orAbsent(term.value, 2);
        // Only a term of exactly 0 is marked; one of 0.004 prints as 0.00 without the mark.
        if (zero && term.value && *term.value == 0.0) value += " (makes it 0)";
        section.rows.push_back({term.name, value, true});
    }
}

std::string noneOr(const std::string& text) { return text == ABSENT_TEXT ? "none" : text; }

}  // namespace

std::array<ParcelRowTexts, 3> parcelRows(const SoundingAnalysis& analysis) {
    return {ParcelRowTexts{"SB", parcelValues(analysis.sb)}, ParcelRowTexts{"ML", parcelValues(analysis.ml)},
            ParcelRowTexts{"MU", parcelValues(analysis.mu)}};
}

std::vector<FigureSection> figureSections(const SoundingAnalysis& a) {
    std::vector<FigureSection> sections;

    sections.push_back({"Kinematics by height",
                        {
                            {"0-1 km bulk shear", speedText(a.shear01Kt)},
                            {"0-3 km bulk shear", speedText(a.shear03Kt)},
                            {"0-6 km bulk shear", speedText(a.shear06Kt)},
                            {"0-9 km bulk shear", speedText(a.shear09Kt)},
                            {"0-6 km mean wind", dirSpeedText(a.meanWind06Kt)},
                            {"0-1 km SRH (right mover)", orAbsent(a.srh01M2s2, 0, "m2/s2")},
                            {"0-3 km SRH (right mover)", orAbsent(a.srh03M2s2, 0, "m2/s2")},
                            {"Critical angle", orAbsent(a.criticalAngleDeg, 0, "deg")},
                        }});

    sections.push_back({"Bunkers storm motions (whole sounding)",
                        {
                            {"Right mover", dirSpeedText(a.bunkersRightKt)},
                            {"Left mover", dirSpeedText(a.bunkersLeftKt)},
                        }});

    FigureSection effective{"Effective inflow layer", {}};
    // A layer needs both ends. The SRH and shear rows follow in either case, so the section keeps
    // its three rows.
    if (a.effectiveBottomAglM && a.effectiveTopAglM) {
        effective.rows.push_back(
            {"Layer", fixed(*a.effectiveBottomAglM, 0) + "-" + fixed(*a.effectiveTopAglM, 0) + " m AGL"});
    } else {
        effective.rows.push_back({"Layer", "none"});
    }
    effective.rows.push_back({"Effective SRH (right mover)", orAbsent(a.effectiveSrhM2s2, 0, "m2/s2")});
    effective.rows.push_back({"Effective bulk shear", orAbsent(a.effectiveShearKt, 0, "kt")});
    sections.push_back(std::move(effective));

    FigureSection composites{"Composites", {}};
    addComposite(composites, "STP (effective layer, CIN)", a.stpCin);
    addComposite(composites, "STP (fixed layer)", a.stpFixed);
    addComposite(composites, "SCP (effective layer)", a.scp);
    addComposite(composites, "SHIP", a.ship);
    sections.push_back(std::move(composites));

    FigureSection thermo{"Temperatures and lapse rates", {}};
    thermo.rows = {
        {"700 mb temperature", orAbsent(a.t700C, 1, "C")},
        {"500 mb temperature", orAbsent(a.t500C, 1, "C")},
        {"300 mb temperature", orAbsent(a.t300C, 1, "C")},
        {"0-3 km lapse rate", orAbsent(a.lapseRate03kmCPerKm, 1, "C/km")},
        {"700-500 mb lapse rate", orAbsent(a.lapseRate700500CPerKm, 1, "C/km")},
        {"500-300 mb lapse rate", orAbsent(a.lapseRate500300CPerKm, 1, "C/km")},
        {"Freezing level", orAbsent(a.freezingLevelAglM, 0, "m AGL")},
        {"Precipitable water", orAbsent(a.precipitableWaterMm, 1, "mm")},
    };
    if (a.mu) {
        thermo.rows.push_back({"Most-unstable parcel from",
                               fixed(a.mu->startPressureHpa, 0) + " mb, " + fixed(a.mu->mixingRatioGkg, 1) + " g/kg"});
    } else {
        thermo.rows.push_back({"Most-unstable parcel from", absent()});
    }
    sections.push_back(std::move(thermo));
    return sections;
}

std::string stationLine(const SoundingAnalysis& a) {
    std::string text = a.station;
    // The comma needs both names and the colon at least one, so with neither the text starts at
    // the surface pressure.
    if (!a.station.empty() && !a.time.empty()) text += ", ";
    text += a.time;
    if (!text.empty()) text += ": ";
    text += "surface " + fixed(a.surfacePressureHpa, 0) + " mb";
    if (a.stationElevationM) {
        // Feet come from the unrounded elevation, not from the metres just printed.
        text += ", station " + fixed(*a.stationElevationM, 0) + " m (" +
                fixed(*a.stationElevationM / METRES_PER_FOOT, 0) + " ft)";
        if (a.category) text += ", " + std::string(categoryTitle(*a.category)) + " Elevation fits it";
    }
    return text;
}

std::string headlineFigures(const SoundingAnalysis& a) {
    // A parcel without buoyancy reads 0 J/kg; "none" means there is no mixed-layer parcel at all.
    const std::string mlcape = a.ml ? fixed(a.ml->capeJkg, 0) + " J/kg" : "none";
    return "MLCAPE " + mlcape + ", 0-1 km SRH " + noneOr(orAbsent(a.srh01M2s2, 0, "m2/s2")) + ", effective-layer STP " +
           noneOr(orAbsent(a.stpCin.value, 1));
}

std::string analysisText(const SoundingAnalysis& a) {
    std::string text = "Sounding parameters\n" + stationLine(a) + "\n\n";
    // The parcel table: a column per figure, right-aligned under its name.
    constexpr std::size_t FIRST = 8;
    text += std::string("Parcel").append(FIRST - 6, ' ');
    for (const std::string_view column : PARCEL_COLUMNS) text += "  " + std::string(column);
    text += '\n';
    for (const ParcelRowTexts& row : parcelRows(a)) {
        std::string line = row.parcel;
        // The subtraction is unsigned, so a label must not be longer than FIRST; SB, ML and MU
        // take six blanks.
        line.append(FIRST - row.parcel.size(), ' ');
        for (std::size_t c = 0; c < PARCEL_COLUMNS.size(); ++c) {
            const std::string& value = row.values[c];
            // The em dash is one character in three bytes.
            const std::size_t shown = value == ABSENT_TEXT ? 1 : value.size();
            line += "  ";
            // The min keeps the unsigned subtraction from wrapping when a value is wider than its
            // heading; such a value gets no padding and pushes the rest of its row right. 2150
            // under the nine characters of "CAPE J/kg" gets five blanks.
            line.append(PARCEL_COLUMNS[c].size() - std::min(shown, PARCEL_COLUMNS[c].size()), ' ');
            line += value;
        }
        text += line + '\n';
    }
    // One width serves every section, so values line up down the whole text. A term counts two
    // more because its row is indented by four blanks, not two.
    std::size_t width = 0;
    const std::vector<FigureSection> sections = figureSections(a);
    for (const FigureSection& section : sections)
        for (const FigureRow& row : section.rows) width = std::max(width, row.label.size() + (row.term ? 2 : 0));
    for (const FigureSection& section : sections) {
        text += '\n' + section.title + '\n';
        for (const FigureRow& row : section.rows) {
            std::string line = row.term ? "    " + row.label : "  " + row.label;
            // Indent and label together take at most width + 2, so the count cannot wrap and at
            // least two blanks stand before the value.
            line.append(width + 4 - line.size(), ' ');
            text += line + row.value + '\n';
        }
    }
    return text;
}

}  // namespace ventolux
