/*
 * Carries a sounding text through to what a calculator window shows. The reader splits the text
 * into soundings, and loadRead takes each one through row checks, the station's fit, the level
 * winds, the storm motions and CAPE, in that order because the later steps use the results of the
 * earlier ones. A refusal stops the sounding at that step, whereas a missing CAPE only leaves a
 * note. The methods of LoadedSounding then work from the stored results alone and read no text
 * again.
 */
#include "sounding/load.hpp"

#include <cctype>
#include <cmath>

#include "kinematics/bunkers_motion.hpp"
#include "sounding/levels.hpp"
#include "sounding/read.hpp"
#include "text/number_text.hpp"
#include "thermo/parcel_cape.hpp"

namespace ventolux {

std::string_view soundingFormatName(SoundingFormat format, bool htmlPage) {
    switch (format) {
        case SoundingFormat::SpcText: return "SPC text sounding";
        case SoundingFormat::WyomingList: return htmlPage ? "TEXT:LIST page" : "TEXT:LIST table";
        case SoundingFormat::Csv: break;
    }
    return "CSV table";
}

// The category comes from the argument, not from the member, while the level texts are those of
// the category the sounding was loaded for. The two should therefore agree.
WindProfile LoadedSounding::profile(ElevationCategory category) const {
    WindProfile profile;
    profile.category = category;
    profile.levelTexts = levelTexts;
    profile.stormTexts = stormTexts;
    profile.capeText = capeText;
    return profile;
}

std::optional<std::string> LoadedSounding::advice(std::string_view where) const {
    if (!stationFit) return std::nullopt;
    return categoryAdvice(station, *stationFit, category, where);
}

std::string LoadedSounding::summary() const {
    std::string text;
    // The line is left out when neither is named, and the comma appears only between two named
    // parts.
    if (!station.empty() || !time.empty()) {
        text += station;
        if (!station.empty() && !time.empty()) text += ", ";
        text += time;
        text += '\n';
    }
    text += "Surface at " + numberToText(surfacePressureHpa) + " mb (line " + std::to_string(surfaceLine) + ").\n";
    text += "Storm 1 and Storm 2 are the Bunkers right and left movers.\n";
    if (capeFound) {
        text += "CAPE " + capeText + " J/kg: " + capeNote + ".";
    } else {
        text += "No CAPE: " + capeNote + ".";
    }
    // The first few heights left out by line; a long run of them by count.
    constexpr std::size_t NAMED_HEIGHTS = 3;
    for (std::size_t i = 0; i < fallingHeights.size() && i < NAMED_HEIGHTS; ++i) {
        const FallingHeight& f = fallingHeights[i];
        text += "\nThe height " + numberToText(f.heightM) + " m (line " + std::to_string(f.line) +
                ") does not rise above " + numberToText(f.belowHeightM) + " m (line " + std::to_string(f.belowLine) +
                "): left out.";
    }
    // Five such heights give three sentences above and "2 more heights" here.
    if (fallingHeights.size() > NAMED_HEIGHTS) {
        text += "\n" + std::to_string(fallingHeights.size() - NAMED_HEIGHTS) +
                " more heights that do not rise are left out.";
    }
    for (const std::string& note : readerNotes) {
        std::string sentence = note;
        // An empty note has no front to change. The cast to unsigned char is needed because
        // toupper is undefined for negative values other than EOF, which a plain char can hold.
        if (!sentence.empty())
            sentence.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
        text += "\n" + sentence + ".";
    }
    return text;
}

namespace {

// The largest whole number the report shows.
constexpr double LARGEST_CAPE = 32767.0;

// Finds the lowest row with both a temperature and a dewpoint, which need not be the surface row
// of the winds. The pointer leads into the caller's vector and is valid only as long as that is
// unchanged; it is null when no row has both.
const SoundingRow* parcelRow(const std::vector<SoundingRow>& countingRows) {
    for (const SoundingRow& row : countingRows) {
        if (!isMissing(row.temperatureC) && !isMissing(row.dewpointC)) return &row;
    }
    return nullptr;
}

// Where the heights of the parcel's ascent come from: the rows with a
// temperature from the parcel's row up. surfaceBasedCape takes a row's
// height from the file when it has one above the row below, otherwise from
// the hypsometric equation.
std::string heightsNote(const std::vector<SoundingRow>& countingRows, const SoundingRow& parcel) {
    bool withHeight = false;
    bool withoutHeight = false;
    double below = MISSING;
    for (const SoundingRow& row : countingRows) {
        // Rows are in file order, so a smaller line number means a row below the parcel's. Rows
        // without a temperature take no part in the ascent and are passed over.
        if (row.line < parcel.line || isMissing(row.temperatureC)) continue;
        // The first row has nothing below it to compare with, so having a height is enough there.
        // A height that rowsThatCount left out is missing by now and counts as one from the
        // equation.
        if (isMissing(row.heightM) || (!isMissing(below) && !(row.heightM > below))) {
            withoutHeight = true;
        } else {
            withHeight = true;
        }
        if (!isMissing(row.heightM)) below = row.heightM;
    }
    if (!withoutHeight) return "heights from the file";
    if (!withHeight) return "heights from the hypsometric equation";
    return "heights from the file and, where it has none, the hypsometric equation";
}

}  // namespace

namespace {

// Takes the read by value so that its parts can be moved into the result. The fields that identify
// the sounding are copied before the first possible refusal, so a refused sounding can still be
// named in a list.
SoundingLoad loadRead(SoundingRead read, ElevationCategory category) {
    SoundingLoad load;
    LoadedSounding& s = load.sounding;
    s.format = read.format;
    s.htmlPage = read.htmlPage;
    s.station = read.sounding.station;
    s.time = read.sounding.time;
    s.line = read.line;
    if (read.refusal) {
        load.refusal = std::move(read.refusal);
        return load;
    }
    const CountingRows counting = rowsThatCount(read.sounding.rows);
    if (counting.refusal) {
        load.refusal = counting.refusal;
        return load;
    }
    // Known before the levels are checked: a station the category cannot
    // take still names the one that fits.
    s.category = category;
    s.stationFit = stationFit(counting.rows, read.sounding.pageElevationM, category);
    LevelWinds levels = reduceToLevels(counting.rows, category);
    if (levels.refusal) {
        load.refusal = std::move(levels.refusal);
        return load;
    }
    const BunkersTexts storms = bunkersStormTexts(category, levels.levelTexts);
    if (storms.status != BunkersStatus::Done) {  // the level texts are whole numbers: never so
        load.refusal = SoundingRefusal{0, "the storm motions cannot be computed from the level winds"};
        return load;
    }

    // Filled only once no refusal can follow, so a refused load carries no winds or storm motions.
    s.surfacePressureHpa = levels.surfacePressureHpa;
    s.surfaceLine = levels.surfaceLine;
    s.levelTexts = std::move(levels.levelTexts);
    s.stormTexts = storms.storms;

    // From here on nothing refuses the sounding: without a usable CAPE the winds still load, and
    // capeNote says why.
    const std::optional<double> cape = surfaceBasedCape(counting.rows);
    const SoundingRow* parcel = parcelRow(counting.rows);
    // Rounds before comparing, as the report shows the rounded number: 32767.4 passes and 32767.5
    // does not. Written as a negated <= so that a NaN lands here too.
    if (cape && !(std::round(*cape) <= LARGEST_CAPE)) {
        // Only heights or temperatures far outside the atmosphere's give this.
        s.capeNote = "the CAPE comes out at " + numberToText(*cape) + " J/kg, more than the report shows (" +
                     numberToText(LARGEST_CAPE) + " J/kg)";
    } else if (cape && parcel) {
        s.capeFound = true;
        s.capeText = numberToText(std::round(*cape));  // halves away from zero
        s.capeNote = "surface-based parcel from " + numberToText(parcel->pressureHpa) + " mb (line " +
                     std::to_string(parcel->line) + "), " + heightsNote(counting.rows, *parcel);
    } else {
        s.capeNote = "no row has a pressure, a temperature and a dewpoint";
    }
    s.fallingHeights = counting.fallingHeights;
    s.readerNotes = std::move(read.notes);
    // Moved last, after the rows and the page's elevation have been used. The parcel pointer is
    // unaffected, as it leads into counting.rows, which holds copies.
    s.asRead = std::move(read.sounding);
    return load;
}

}  // namespace

// Gives one load for each read, in the same order, so a refused sounding keeps its place in the
// list. The refusal of the text as a whole is passed on separately from those of the single
// soundings.
SoundingLoads loadSoundings(std::string_view content, ElevationCategory category) {
    SoundingLoads loads;
    SoundingReads reads = readSoundings(content);
    loads.refusal = std::move(reads.refusal);
    loads.soundings.reserve(reads.soundings.size());
    for (SoundingRead& read : reads.soundings) loads.soundings.push_back(loadRead(std::move(read), category));
    return loads;
}

// Uses the same loadRead as the list does, so a sounding comes out alike by either way. A refusal
// from the reader arrives inside the read and is handed on there.
SoundingLoad loadSounding(std::string_view content, ElevationCategory category) {
    return loadRead(readSounding(content), category);
}

}  // namespace ventolux
