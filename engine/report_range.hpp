#pragma once
// Whether every computed value the report prints can be display-rounded.

#include <optional>
#include <string>

#include "profile_results.hpp"
#include "wind_profile.hpp"

namespace ventolux {

// A computed value that the report would print but display rounding cannot
// hold, named as the report names it ("0-3 KM HELICITY", "Storm 2 0-3 KM SRH",
// "Storm 1 SR wind at 800 mb", "EHI").
struct UndisplayableValue {
    std::string quantity;
    double value = 0.0;  // unrounded; for the EHI the index before rounding
};

// The first such value in report order; nullopt when every value fits.
std::optional<UndisplayableValue> firstUndisplayableValue(ElevationCategory category, const ProfileResults& results);

}  // namespace ventolux
