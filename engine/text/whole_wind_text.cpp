/*
 * Turns a numeric wind into field texts: rounds both numbers, settles calm and north, then formats
 * each with numberToText.
 */
#include "text/whole_wind_text.hpp"

#include <cmath>

#include "text/number_text.hpp"

namespace ventolux {

DirSpeedTexts wholeWindTexts(double dirDegrees, double speedKt) {
    const double speed = std::round(speedKt);  // halves away from zero
    // A speed of -0.4 rounds to -0.0, which also equals 0.0 and so counts as calm.
    if (speed == 0.0) return {"0", "0"};
    double dir = std::round(dirDegrees);
    if (dir == 0.0) dir = 360.0;
    return {numberToText(dir), numberToText(speed)};
}

}  // namespace ventolux
