#pragma once
// Wind vectors in the meteorological convention and the knots to m/s factors.

namespace ventolux {

// u positive toward the east, v positive toward the north; knots unless converted.
struct WindVector {
    double u = 0.0;
    double v = 0.0;
};

// 1852/3600 held in single precision, for converting computed values.
inline constexpr double KT_TO_MS = static_cast<double>(static_cast<float>(1852.0 / 3600.0));
// 1852/3600 in double precision, used only for the two typed storm speeds.
inline constexpr double KT_TO_MS_TYPED = 1852.0 / 3600.0;

inline WindVector operator+(WindVector a, WindVector b) { return {a.u + b.u, a.v + b.v}; }
inline WindVector operator-(WindVector a, WindVector b) { return {a.u - b.u, a.v - b.v}; }
inline WindVector operator*(double k, WindVector a) { return {k * a.u, k * a.v}; }

// Direction the wind comes from (degrees clockwise from north) and speed -> vector.
WindVector windFromDirSpeed(double dirDegrees, double speed);
double windSpeed(WindVector w);
// Direction in degrees, 0 to 360, not wrapped: exact comparisons with zero.
double windDirection(WindVector w);

}  // namespace ventolux
