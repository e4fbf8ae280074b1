#include "kinematics/wind_vector.hpp"

#include <cmath>

namespace ventolux {

namespace {
// pi as four times the arctangent of one; the two quotients are formed once.
const double PI = 4.0 * std::atan(1.0);
const double DEG_TO_RAD = PI / 180.0;
const double RAD_TO_DEG = 180.0 / PI;
}  // namespace

WindVector windFromDirSpeed(double dirDegrees, double speed) {
    const double r = dirDegrees * DEG_TO_RAD;
    return {-speed * std::sin(r), -speed * std::cos(r)};
}

double windSpeed(WindVector w) { return std::sqrt(w.u * w.u + w.v * w.v); }

double windDirection(WindVector w) {
    if (w.u == 0.0 && w.v == 0.0) return 0.0;
    if (w.u == 0.0) return w.v > 0.0 ? 180.0 : 0.0;
    const double a = std::atan(w.v / w.u) * RAD_TO_DEG;
    return w.u > 0.0 ? 270.0 - a : 90.0 - a;
}

}  // namespace ventolux
