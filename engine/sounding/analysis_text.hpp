#pragma once
// The figures of a sounding's analysis as people read them: the parcel
// table, the sections of figures (kinematics by height, the Bunkers movers,
// the effective inflow layer, the composites with their terms, temperatures
// and lapse rates), the three figures a load message leads with, and all of it
// as plain text. A figure the data cannot give is written ABSENT_TEXT (in a
// sentence "none"), never as a number.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "sounding/analysis.hpp"

namespace ventolux {

inline constexpr std::string_view ABSENT_TEXT = "\u2014";  // an em dash

// "CAPE J/kg", "CIN J/kg", "LCL m AGL", "LFC m AGL", "EL m AGL".
inline constexpr std::array<std::string_view, 5> PARCEL_COLUMNS = {"CAPE J/kg", "CIN J/kg", "LCL m AGL", "LFC m AGL",
                                                                   "EL m AGL"};

struct ParcelRowTexts {
    std::string parcel;                 // "SB", "ML", "MU"
    std::array<std::string, 5> values;  // in PARCEL_COLUMNS order: whole numbers or ABSENT_TEXT
};

// Always three rows, SB, ML and MU; a parcel the sounding cannot give is
// absent in every column.
std::array<ParcelRowTexts, 3> parcelRows(const SoundingAnalysis& analysis);

struct FigureRow {
    std::string label;  // "0-1 km bulk shear"
    std::string value;  // "35 kt", "240/36 kt", ABSENT_TEXT
    bool term = false;  // a composite's term, shown under its composite
};

struct FigureSection {
    std::string title;  // "Kinematics by height"
    std::vector<FigureRow> rows;
};

// "Kinematics by height", "Bunkers storm motions (whole sounding)",
// "Effective inflow layer", "Composites", "Temperatures and lapse rates", in
// that order. A composite that is 0 marks the terms that make it 0.
std::vector<FigureSection> figureSections(const SoundingAnalysis& analysis);

// "OAX, 140616/1900: surface 965 mb, station 350 m (1148 ft), Low Elevation
// fits it" (what the file names; the station part only when its elevation is
// known).
std::string stationLine(const SoundingAnalysis& analysis);

// "MLCAPE 2150 J/kg, 0-1 km SRH 245 m2/s2, effective-layer STP 3.2", with
// "none" for an absent figure.
std::string headlineFigures(const SoundingAnalysis& analysis);

// Everything above as aligned plain text, lines ended by '\n'.
std::string analysisText(const SoundingAnalysis& analysis);

}  // namespace ventolux
