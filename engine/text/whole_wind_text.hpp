#pragma once
// A wind written as the whole-number direction and speed texts a forecaster
// would type into the fields.

#include "text/wind_profile.hpp"

namespace ventolux {

// Direction (degrees the wind comes from) and speed (knots) rounded to the
// nearest whole number, halves away from zero. A speed that rounds to 0 is a
// calm, written "0" and "0"; otherwise a direction that rounds to 0 is
// written "360", as a typed north wind is.
DirSpeedTexts wholeWindTexts(double dirDegrees, double speedKt);

}  // namespace ventolux
