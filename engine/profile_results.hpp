#pragma once
// Everything one calculation computes, as unrounded numbers (the EHI in tenths).

#include <array>

#include "wind_profile.hpp"

namespace ventolux {

struct SrWind {
    double dir = 0.0;      // degrees
    double speedKt = 0.0;  // knots
};

struct StormResults {
    double motionMs = 0.0;
    double srh03 = 0.0;
    double srWind500Kt = 0.0;
    double srWind500Ms = 0.0;
    double inflow02Kt = 0.0;
    double inflow02Ms = 0.0;
    // One per level, surface first; the first levelCount(category) entries are used.
    std::array<SrWind, MAX_LEVELS> srWinds{};
};

struct ProfileResults {
    double meanWind06Dir = 0.0;
    double meanWind06Kt = 0.0;
    double meanWind06Ms = 0.0;
    double shear06Kt = 0.0;
    double shear06Ms = 0.0;
    double shear03Kt = 0.0;
    double shear03Ms = 0.0;
    double brnShear = 0.0;
    double brn = 0.0;
    double helicity03 = 0.0;
    // CAPE x helicity03 / 160000, floored at zero: the EHI before rounding.
    double ehiUnrounded = 0.0;
    // Rounded to tenths; NaN when ten times the index falls outside the
    // signed 16-bit range of the rounding (calculate refuses such a profile).
    double ehi = 0.0;
    std::array<StormResults, 2> storms{};
};

enum class ProfileStatus { Computed, Incomplete, NotANumber };

struct ProfileOutcome {
    ProfileStatus status = ProfileStatus::Incomplete;
    int badField = -1;       // chain index of the first text that is not a number
    ProfileResults results;  // meaningful when status == Computed
    // The numbers read from the texts in chain order, so that no caller
    // reads them again; meaningful when status == Computed.
    std::array<double, MAX_FIELDS> fieldValues{};
};

// The engine's single entry: completeness, reading, vectors, the category's
// configured winds, shear, mean winds, BRN, helicity, EHI and both storms.
// Never throws and allocates nothing. A profile whose level list does not
// have the category's number of levels counts as incomplete.
ProfileOutcome computeProfile(const WindProfile& profile);

}  // namespace ventolux
