#pragma once
// Everything one calculation computes, as unrounded numbers (the EHI in
// tenths), and computeProfile, the engine's single entry.

#include <array>

#include "kinematics/environment.hpp"
#include "kinematics/storm_motion.hpp"
#include "text/wind_profile.hpp"

namespace ventolux {

struct ProfileResults {
    // Shear, mean winds, BRN shear and BRN (environment.hpp).
    Environment environment;
    // 0-3 km helicity without storm motion, m2/s2 (helicity03 with C = 0).
    double helicity03 = 0.0;
    // CAPE x helicity03 / 160000, floored at zero: the EHI before rounding.
    double ehiUnrounded = 0.0;
    // Rounded to tenths; NaN when ten times the index falls outside the
    // signed 16-bit range of the rounding (calculate refuses such a profile).
    double ehi = 0.0;
    std::array<StormResults, 2> storms{};  // Storm 1, Storm 2
};

enum class ProfileStatus { Computed, Incomplete, NotANumber };

struct ProfileOutcome {
    ProfileStatus status = ProfileStatus::Incomplete;
    int badField = -1;  // chain index of the first text that is not a number
    // The number each field text holds, in chain order; meaningful when
    // status == Computed.
    std::array<double, MAX_FIELDS> fieldValues{};
    ProfileResults results;  // meaningful when status == Computed
};

// The engine's single entry: completeness, reading, vectors, the category's
// configured winds, shear, mean winds, BRN, helicity, EHI and both storms.
// Never throws and allocates nothing. A profile whose level list does not
// have the category's number of levels counts as incomplete.
ProfileOutcome computeProfile(const WindProfile& profile);

}  // namespace ventolux
