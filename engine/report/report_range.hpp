#pragma once
// Whether every computed value the report prints can be display-rounded.

#include <optional>
#include <string>
#include <vector>

#include "kinematics/profile_results.hpp"
#include "text/wind_profile.hpp"

namespace ventolux {

// A computed value that the report would print but display rounding cannot
// hold, named as the report names it ("0-3 KM HELICITY", "Storm 2 0-3 KM SRH",
// "Storm 1 SR wind at 800 mb", "EHI").
struct UndisplayableValue {
    std::string quantity;
    double value = 0.0;  // unrounded; for the EHI the index before rounding
    // As a message writes it: "kt", "m/s", "m2/s2", "degrees"; empty for the
    // BRN and the EHI, which have none.
    std::string unit;
    // Chain indexes of the typed fields the value is computed from, in the
    // order to look at them: a storm's speed and direction, the CAPE, then
    // each level's speed and direction from the surface up. Only a large
    // speed or CAPE makes a value too large to show, so a speed or the CAPE
    // comes first.
    std::vector<int> sourceFields;
};

// The first such value in report order; nullopt when every value fits.
std::optional<UndisplayableValue> firstUndisplayableValue(ElevationCategory category, const ProfileResults& results);

}  // namespace ventolux
