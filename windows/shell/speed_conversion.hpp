#pragma once
// The wind speed converter's arithmetic on the texts of its three fields.
// No Qt: the window only moves texts between its fields and these functions.

#include <optional>
#include <string>

namespace ventolux {

// The texts of the converter's fields, as typed or as last written.
struct SpeedTexts {
    std::string knots;
    std::string metersPerSecond;
    std::string milesPerHour;

    bool operator==(const SpeedTexts&) const = default;
};

enum class SpeedField { Knots, MetersPerSecond, MilesPerHour };

inline constexpr double METERS_PER_NAUTICAL_MILE = 1852.0;
inline constexpr double SECONDS_PER_HOUR = 3600.0;
// Miles per hour in one knot, as the converter has always used it (not 1.1508).
inline constexpr double MPH_PER_KNOT = 1.15;

// The three texts after Enter in `field`: the other two fields rewritten, the
// field itself untouched. nullopt when the field's text is not a number or a
// result would not be a finite number; the fields then stay as they are.
std::optional<SpeedTexts> convertSpeed(const SpeedTexts& texts, SpeedField field);

}  // namespace ventolux
