#pragma once
// Moist thermodynamics of an air parcel: vapour pressure, mixing ratio,
// virtual temperature, the lifting condensation level and the dry and
// pseudo-adiabatic ascent. Temperatures in kelvin, pressures in hPa, mixing
// ratios in kg of water vapour per kg of dry air.
//
// Sources:
//   Bolton, D., 1980: The computation of equivalent potential temperature.
//     Mon. Wea. Rev., 108, 1046-1053 (saturation vapour pressure, eq. 10;
//     temperature of the lifting condensation level, eq. 15).
//   Bohren, C. F., and B. A. Albrecht, 1998: Atmospheric Thermodynamics.
//     Oxford University Press, ch. 6 (the pseudo-adiabatic process), and the
//     AMS Glossary of Meteorology, "pseudoadiabatic lapse rate".
//   Emanuel, K. A., 1994: Atmospheric Convection. Oxford University Press,
//     ch. 4 (virtual temperature; the pseudo-adiabat).
//   Wallace, J. M., and P. V. Hobbs, 2006: Atmospheric Science, 2nd ed.,
//     ch. 3 (the hypsometric equation).

namespace ventolux {

inline constexpr double RD = 287.04;        // J/(kg K), gas constant of dry air
inline constexpr double RV = 461.5;         // J/(kg K), gas constant of water vapour
inline constexpr double EPSILON = RD / RV;  // 0.622, molar mass of water over that of dry air
inline constexpr double CP = 1005.7;        // J/(kg K), specific heat of dry air at constant pressure
inline constexpr double CPV = 1870.0;       // J/(kg K), specific heat of water vapour at constant pressure
inline constexpr double LV = 2.501e6;       // J/kg, latent heat of vaporisation at 0 deg C
inline constexpr double LV_SLOPE = 2370.0;  // J/(kg K), its fall per kelvin (Bolton eq. 2)
inline constexpr double G = 9.80665;        // m/s^2, standard gravity
inline constexpr double KAPPA = RD / CP;    // Poisson exponent of dry air, 0.2854
inline constexpr double ZERO_CELSIUS_K = 273.15;

inline constexpr double kelvin(double celsius) { return celsius + ZERO_CELSIUS_K; }
inline constexpr double celsius(double temperatureK) { return temperatureK - ZERO_CELSIUS_K; }

// Saturation vapour pressure over liquid water, hPa (Bolton eq. 10):
//   es = 6.112 exp(17.67 Tc / (Tc + 243.5)), Tc in deg C.
// Within 0.1 % of the exact values from -30 to +35 deg C. 0 at and below
// the formula's pole, -243.5 C, the limit it falls to there.
double saturationVapourPressureHpa(double temperatureK);

// The inverse of Bolton eq. 10: the temperature (the dewpoint) at which the
// vapour pressure e saturates, K:
//   Tc = 243.5 ln(e / 6.112) / (17.67 - ln(e / 6.112)).
double dewpointFromVapourPressureK(double vapourPressureHpa);

// Mixing ratio of vapour pressure e in air at pressure p: r = EPSILON e / (p - e).
double mixingRatio(double vapourPressureHpa, double pressureHpa);

// Mixing ratio of air saturated at temperature T and pressure p.
double saturationMixingRatio(double temperatureK, double pressureHpa);

// Virtual temperature, K: the temperature dry air would need to have the
// density of moist air at the same pressure (Emanuel 1994, sec. 4.3):
//   Tv = T (1 + r / EPSILON) / (1 + r).
double virtualTemperatureK(double temperatureK, double mixingRatio);

// The dry adiabat (Poisson's equation, potential temperature conserved):
//   T = T0 (p / p0)^KAPPA.
double dryAdiabatTemperatureK(double startK, double startHpa, double pressureHpa);

// Virtual temperature, K, of air at pressure p with temperature T and
// dewpoint Td (both K): a dewpoint above the temperature counts as the
// temperature (saturated air), a missing one (NaN) as dry air (Tv = T).
double virtualTemperatureFromDewpointK(double temperatureK, double dewpointK, double pressureHpa);

// Latent heat of vaporisation at temperature T, J/kg (Bolton eq. 2):
//   Lv = LV - LV_SLOPE (T - 273.15).
double latentHeatOfVaporisation(double temperatureK);

// Potential temperature, K: theta = T (1000 / p)^KAPPA.
double potentialTemperatureK(double temperatureK, double pressureHpa);

struct CondensationLevel {
    double pressureHpa;
    double temperatureK;
};

// The lifting condensation level of a parcel at pressure p, temperature T
// and dewpoint Td (Td above T is taken as T: the parcel is saturated). Its
// temperature from Bolton eq. 15,
//   TL = 1 / (1 / (Td - 56) + ln(T / Td) / 800) + 56   (kelvin),
// accurate to about 0.1 K; its pressure by the dry adiabat through (p, T):
//   pL = p (TL / T)^(1 / KAPPA).
CondensationLevel liftingCondensationLevel(double pressureHpa, double temperatureK, double dewpointK);

// The pseudo-adiabatic lapse in the logarithm of pressure, dT / d(ln p), K,
// of saturated air at T and p whose condensate falls out as it forms (AMS
// Glossary; Bohren and Albrecht 1998, ch. 6):
//   dT/dz = g (1 + rs) (1 + Lv rs / (RD T))
//           / (CP + rs CPV + Lv^2 rs (EPSILON + rs) / (RD T^2)),
// with rs the saturation mixing ratio and Lv = Lv(T) as above, taken to
// pressure with the parcel's own hydrostatic balance,
// dz = -RD Tv d(ln p) / g, where (1 + rs) Tv = T (1 + rs / EPSILON):
//   dT/d(ln p) = (1 + rs / EPSILON) (RD T + Lv rs)
//                / (CP + rs CPV + Lv^2 rs (EPSILON + rs) / (RD T^2)).
// Along it Bolton's equivalent potential temperature (his eq. 39) stays
// constant to within 0.1 K from 1000 to 200 hPa.
double pseudoAdiabatLapseK(double temperatureK, double pressureHpa);

// The largest step in ln p of the pseudo-adiabat's integration: 0.005 is
// 5 hPa near 1000 hPa and 1 hPa near 200 hPa.
inline constexpr double PSEUDO_ADIABAT_MAX_STEP = 0.005;

// Temperature of a saturated parcel lifted (or lowered) pseudo-adiabatically
// from (startHpa, startK) to endHpa: the lapse above integrated in ln p by
// the classical fourth-order Runge-Kutta method in equal steps no larger
// than PSEUDO_ADIABAT_MAX_STEP.
double pseudoAdiabatTemperatureK(double startK, double startHpa, double endHpa);

// Equivalent potential temperature, K (Bolton 1980, eq. 39), of air at
// pressure p, temperature T and dewpoint Td (Td above T taken as T):
//   theta_e = T (1000 / p)^(0.2854 (1 - 0.28e-3 r))
//             exp((3.376 / TL - 0.00254) r (1 + 0.81e-3 r)),
// r the mixing ratio in g/kg, TL the condensation temperature (eq. 15).
double equivalentPotentialTemperatureK(double pressureHpa, double temperatureK, double dewpointK);

// The hypsometric equation: the thickness, m, of the layer between the
// pressures pBottom and pTop whose mean virtual temperature is meanTv:
//   dz = (RD / g) meanTv ln(pBottom / pTop).
double hypsometricThicknessM(double meanVirtualTemperatureK, double bottomHpa, double topHpa);

}  // namespace ventolux
