#include "speed_conversion.hpp"

#include <cmath>

#include "text/number_text.hpp"
#include "text/wind_profile.hpp"

namespace ventolux {

namespace {

// A result worth writing into a field; an overflow to infinity is not.
std::optional<std::string> finiteText(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return numberToText(value);
}

// Each conversion reads its field, writes the second field, then reads a
// field again (the one it reads first on knots and mph, the knots text it
// has just written on m/s) for the third: the mph value from m/s is thus
// computed from the knots value as rounded to text.
std::optional<SpeedTexts> fromKnots(const SpeedTexts& texts) {
    const std::optional<double> k = readNumber(texts.knots);
    if (!k) return std::nullopt;
    const std::optional<std::string> ms = finiteText((*k * METERS_PER_NAUTICAL_MILE) / SECONDS_PER_HOUR);
    const std::optional<std::string> mph = finiteText(*k * MPH_PER_KNOT);
    if (!ms || !mph) return std::nullopt;
    return SpeedTexts{texts.knots, *ms, *mph};
}

std::optional<SpeedTexts> fromMetersPerSecond(const SpeedTexts& texts) {
    const std::optional<double> m = readNumber(texts.metersPerSecond);
    if (!m) return std::nullopt;
    const std::optional<std::string> kt = finiteText((*m * SECONDS_PER_HOUR) / METERS_PER_NAUTICAL_MILE);
    if (!kt) return std::nullopt;
    const std::optional<double> knotsAsWritten = readNumber(*kt);
    if (!knotsAsWritten) return std::nullopt;
    const std::optional<std::string> mph = finiteText(*knotsAsWritten * MPH_PER_KNOT);
    if (!mph) return std::nullopt;
    return SpeedTexts{*kt, texts.metersPerSecond, *mph};
}

std::optional<SpeedTexts> fromMilesPerHour(const SpeedTexts& texts) {
    const std::optional<double> p = readNumber(texts.milesPerHour);
    if (!p) return std::nullopt;
    const std::optional<std::string> ms =
        finiteText(((*p / MPH_PER_KNOT) * METERS_PER_NAUTICAL_MILE) / SECONDS_PER_HOUR);
    const std::optional<std::string> kt = finiteText(*p / MPH_PER_KNOT);
    if (!ms || !kt) return std::nullopt;
    return SpeedTexts{*kt, *ms, texts.milesPerHour};
}

}  // namespace

std::optional<SpeedTexts> convertSpeed(const SpeedTexts& texts, SpeedField field) {
    switch (field) {
        case SpeedField::Knots: return fromKnots(texts);
        case SpeedField::MetersPerSecond: return fromMetersPerSecond(texts);
        case SpeedField::MilesPerHour: return fromMilesPerHour(texts);
    }
    return std::nullopt;
}

}  // namespace ventolux
