#pragma once
// A sounding file (or pasted text) turned into everything that fills one
// calculator window: the level texts, Storm 1 and Storm 2 as the Bunkers
// right and left movers, and the surface-based CAPE. Shared by the calculator
// window and ventolux-sounding, so both load a file the same way.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sounding/levels.hpp"
#include "sounding/refusal.hpp"
#include "sounding/station_category.hpp"
#include "text/wind_profile.hpp"
#include "thermo/sounding_rows.hpp"

namespace ventolux {

// Larger texts are refused before they are read: a radiosonde ascent at one
// row per second is well under a megabyte.
inline constexpr std::size_t MAX_SOUNDING_BYTES = 16u << 20;

enum class SoundingFormat {
    SpcText,      // %TITLE%, station and time, %RAW% rows, %END%
    WyomingList,  // the fixed-width PRES HGHT TEMP ... table, alone or in its HTML page
    Csv,          // a header row naming the columns, values separated by commas
};

// "SPC text sounding", "TEXT:LIST table", "TEXT:LIST page", "CSV table".
std::string_view soundingFormatName(SoundingFormat format, bool htmlPage);

struct LoadedSounding {
    SoundingFormat format = SoundingFormat::SpcText;
    bool htmlPage = false;  // the table came inside a saved HTML page
    std::string station;    // empty when the file does not name it
    std::string time;       // as the file writes it; empty when not named
    int line = 0;           // where the sounding starts in its file (its title, station or header line)

    double surfacePressureHpa = 0.0;  // the first row that counts and has a wind
    int surfaceLine = 0;

    // Whole-number texts, surface first, as the window's level fields take them.
    std::vector<DirSpeedTexts> levelTexts;
    // Storm 1 = Bunkers right mover, Storm 2 = Bunkers left mover.
    std::array<DirSpeedTexts, 2> stormTexts;

    // Whole J/kg; empty when the sounding gives no CAPE (capeFound false).
    std::string capeText;
    bool capeFound = false;
    // How CAPE was found ("surface-based parcel from 965 mb (line 8),
    // heights from the file"), or
    // why there is none ("no row has a pressure, a temperature and a dewpoint").
    std::string capeNote;

    // Heights that do not rise up the sounding, left out (CAPE takes those
    // rows' heights from the hypsometric equation).
    std::vector<FallingHeight> fallingHeights;
    // What the reader converted ("speeds in m/s (line 1) converted to knots").
    std::vector<std::string> readerNotes;

    // The category the levels were reduced to.
    ElevationCategory category = ElevationCategory::Mid;
    // The station's elevation, the category it fits and how far this
    // category's 0-2 km layer reaches above it; empty when the file gives
    // neither a height for its surface row nor a station elevation. Also
    // filled for a sounding refused by the category's levels.
    std::optional<StationFit> stationFit;
    // The sounding as read (every row in file order, missing values NaN), for
    // the whole-sounding figures.
    Sounding asRead;

    // The advice when the station does not fit `category` (see
    // categoryAdvice; `where` names this category's place, "in this Mid
    // Elevation window"), otherwise nullopt.
    std::optional<std::string> advice(std::string_view where) const;

    // The profile a calculator takes from the sounding: the level, storm and
    // CAPE texts (CAPE empty when not found).
    WindProfile profile(ElevationCategory category) const;
    // One message for the user: station and time when named, the surface
    // pressure, the storm motions as Bunkers movers, the CAPE and how it was
    // found, then the heights left out and the units converted; lines
    // separated by '\n'.
    std::string summary() const;
};

struct SoundingLoad {
    std::optional<SoundingRefusal> refusal;  // set: nothing may change
    // Filled when refusal is empty; on a refusal only format, htmlPage,
    // station, time and line, as far as the file names them (so a list of a
    // file's soundings can name a refused one).
    LoadedSounding sounding;

    bool loaded() const { return !refusal.has_value(); }
};

// Detects the format from the content (never from a name), reads the rows,
// reduces them to the category's levels and computes the storm motions and
// CAPE. A refusal names the line and the reason.
SoundingLoad loadSounding(std::string_view content, ElevationCategory category);

struct SoundingLoads {
    std::optional<SoundingRefusal> refusal;  // the text as a whole: empty, binary, not a sounding
    std::vector<SoundingLoad> soundings;     // every sounding of the text in file order, each loaded or refused
};

// Every sounding of the text, each loaded as loadSounding loads one; a
// sounding that cannot be loaded does not stop the others. loadSounding is
// the first of these (or the refusal of the text as a whole).
SoundingLoads loadSoundings(std::string_view content, ElevationCategory category);

}  // namespace ventolux
