#include "thermo/thermodynamics.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace ventolux {
namespace {

// Saturation vapour pressure over water, hPa, of the CRC Handbook of
// Chemistry and Physics table "Vapor pressure of water" (IAPWS-95). Bolton
// fitted eq. 10 to within about 0.1 % of such values; from 0 to 40 deg C it
// is within 0.15 % (the largest: 0.10 % low at 20 deg C, 0.14 % high at 40).
struct VapourPressureCase {
    double celsius;
    double hPa;
};

TEST(Thermodynamics, SaturationVapourPressureMatchesTheTable) {
    const VapourPressureCase cases[] = {
        {0.0, 6.1121}, {10.0, 12.282}, {20.0, 23.393}, {25.0, 31.699}, {30.0, 42.470}, {35.0, 56.290}, {40.0, 73.849},
    };
    for (const VapourPressureCase& c : cases) {
        const double es = saturationVapourPressureHpa(kelvin(c.celsius));
        EXPECT_NEAR(es / c.hPa, 1.0, 0.0015) << c.celsius << " deg C: " << es << " hPa";
    }
}

// Beyond the formula's pole at -243.5 C the exponent turns large and
// positive (-250 C once gave about 1e298 hPa): such cold air holds nothing.
TEST(Thermodynamics, SaturationVapourPressureFallsToZeroAtThePole) {
    EXPECT_LT(saturationVapourPressureHpa(kelvin(-150.0)), 1e-5);
    EXPECT_GT(saturationVapourPressureHpa(kelvin(-150.0)), 0.0);
    for (const double c : {-243.5, -243.6, -250.0, -273.15, -2710.0})
        EXPECT_EQ(saturationVapourPressureHpa(kelvin(c)), 0.0) << c;
}

TEST(Thermodynamics, APseudoAdiabatWithoutAPressureHasNoTemperature) {
    for (const double p : {std::nan(""), 0.0, -5.0}) {
        EXPECT_TRUE(std::isnan(pseudoAdiabatTemperatureK(290.0, 850.0, p))) << p;
        EXPECT_TRUE(std::isnan(pseudoAdiabatTemperatureK(290.0, p, 500.0))) << p;
    }
}

TEST(Thermodynamics, DewpointInvertsTheVapourPressure) {
    for (double c = -60.0; c <= 40.0; c += 5.0) {
        EXPECT_NEAR(dewpointFromVapourPressureK(saturationVapourPressureHpa(kelvin(c))), kelvin(c), 1e-9) << c;
    }
}

TEST(Thermodynamics, MixingRatioAndVirtualTemperatureByHand) {
    // e = 23.37 hPa at 1000 hPa: r = 0.62197 x 23.37 / 976.63 = 0.014883 kg/kg.
    EXPECT_NEAR(mixingRatio(23.37, 1000.0), 0.014883, 1e-6);
    // T = 30 deg C, r = 0.02: Tv = 303.15 (1 + 0.02 / 0.62197) / 1.02 = 306.762 K.
    EXPECT_NEAR(virtualTemperatureK(kelvin(30.0), 0.02), 306.762, 1e-3);
    EXPECT_DOUBLE_EQ(virtualTemperatureK(kelvin(30.0), 0.0), kelvin(30.0));
}

TEST(Thermodynamics, DryAdiabatConservesPotentialTemperature) {
    // 300 K at 1000 hPa: 300 x 0.5^0.28542 = 246.16 K at 500 hPa.
    EXPECT_NEAR(dryAdiabatTemperatureK(300.0, 1000.0, 500.0), 246.16, 0.01);
    for (const double p : {950.0, 850.0, 700.0, 500.0, 300.0, 100.0}) {
        const double t = dryAdiabatTemperatureK(kelvin(25.0), 980.0, p);
        EXPECT_NEAR(potentialTemperatureK(t, p), potentialTemperatureK(kelvin(25.0), 980.0), 1e-9) << p;
    }
}

// The condensation level found without Bolton's eq. 15: the pressure on the
// dry adiabat through (p, T) at which the parcel's own mixing ratio
// saturates, by bisection.
CondensationLevel condensationLevelByBisection(double p, double t, double td) {
    const double r = saturationMixingRatio(td, p);
    double low = 100.0;  // saturated up here
    double high = p;     // unsaturated down here
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (low + high);
        (saturationMixingRatio(dryAdiabatTemperatureK(t, p, mid), mid) > r ? high : low) = mid;
    }
    return {high, dryAdiabatTemperatureK(t, p, high)};
}

TEST(Thermodynamics, BoltonCondensationLevelWithinAFewHundredthsOfAKelvin) {
    struct Case {
        double p, t, td;  // hPa, deg C, deg C
    };
    const Case cases[] = {{1000, 30, 20}, {1000, 35, 5},  {1000, 25, 24}, {950, 20, 10},
                          {850, 10, -10}, {700, -5, -20}, {1013, 40, 25}, {900, 15, -30}};
    for (const Case& c : cases) {
        const CondensationLevel bolton = liftingCondensationLevel(c.p, kelvin(c.t), kelvin(c.td));
        const CondensationLevel exact = condensationLevelByBisection(c.p, kelvin(c.t), kelvin(c.td));
        // Bolton gives eq. 15 as good to about 0.1 K; on these cases it is
        // within 0.03 K, and 0.05 K along the dry adiabat is about 0.5 hPa.
        EXPECT_NEAR(bolton.temperatureK, exact.temperatureK, 0.05) << c.p << " " << c.t << " " << c.td;
        EXPECT_NEAR(bolton.pressureHpa, exact.pressureHpa, 0.5) << c.p << " " << c.t << " " << c.td;
    }
    // By hand: 30 / 20 deg C at 1000 hPa, TL = 1 / (1 / 237.15 + ln(303.15 / 293.15) / 800) + 56
    // = 290.82 K (17.67 deg C), pL = 1000 (290.82 / 303.15)^3.5037 = 864.6 hPa.
    const CondensationLevel lcl = liftingCondensationLevel(1000.0, kelvin(30.0), kelvin(20.0));
    EXPECT_NEAR(celsius(lcl.temperatureK), 17.67, 0.01);
    EXPECT_NEAR(lcl.pressureHpa, 864.6, 0.1);
}

TEST(Thermodynamics, SaturatedParcelIsAtItsCondensationLevel) {
    const CondensationLevel lcl = liftingCondensationLevel(900.0, kelvin(12.0), kelvin(12.0));
    EXPECT_EQ(lcl.pressureHpa, 900.0);
    EXPECT_EQ(lcl.temperatureK, kelvin(12.0));
    // A dewpoint above the temperature (bad data) is read as saturation.
    EXPECT_EQ(liftingCondensationLevel(900.0, kelvin(12.0), kelvin(14.0)).pressureHpa, 900.0);
}

// Bolton's equivalent potential temperature, his eq. 39, written from the
// paper: theta_E = T (1000 / (p - e))^0.2854 (T / TL)^(0.28 r)
//                  x exp((3036 / TL - 1.78) r (1 + 0.448 r)), r in kg/kg.
// For a saturated parcel TL = T and e = es(T).
double boltonSaturatedThetaE(double p, double t) {
    const double e = saturationVapourPressureHpa(t);
    const double r = mixingRatio(e, p);
    return t * std::pow(1000.0 / (p - e), 0.2854) * std::exp((3036.0 / t - 1.78) * r * (1.0 + 0.448 * r));
}

TEST(Thermodynamics, PseudoAdiabatKeepsBoltonsEquivalentPotentialTemperature) {
    // Bolton's eq. 39 is the most accurate of his formulas (Davies-Jones
    // 2009, Mon. Wea. Rev. 137, 3137-3148), within a few hundredths of a
    // kelvin of the exact pseudo-adiabat. The integrated pseudo-adiabats of
    // wet-bulb potential temperature 10, 20 and 28 deg C keep it within
    // 0.08 K from 1000 to 200 hPa; 0.15 K is allowed.
    for (const double thetaW : {10.0, 20.0, 28.0}) {
        const double start = boltonSaturatedThetaE(1000.0, kelvin(thetaW));
        for (const double p : {925.0, 850.0, 700.0, 500.0, 400.0, 300.0, 250.0, 200.0}) {
            const double t = pseudoAdiabatTemperatureK(kelvin(thetaW), 1000.0, p);
            EXPECT_NEAR(boltonSaturatedThetaE(p, t), start, 0.15) << thetaW << " deg C at " << p << " hPa";
        }
    }
}

TEST(Thermodynamics, PseudoAdiabatOfTwentyDegrees) {
    // The 20 deg C pseudo-adiabat by Bolton's eq. 39 solved for T (theta_E
    // = 335.60 K) by bisection: -8.70 deg C at 500 hPa, -36.65 deg C at 300 hPa.
    EXPECT_NEAR(celsius(pseudoAdiabatTemperatureK(kelvin(20.0), 1000.0, 500.0)), -8.7, 0.1);
    EXPECT_NEAR(celsius(pseudoAdiabatTemperatureK(kelvin(20.0), 1000.0, 300.0)), -36.65, 0.1);
    // Down again, the same curve back to the start.
    const double up = pseudoAdiabatTemperatureK(kelvin(20.0), 1000.0, 300.0);
    EXPECT_NEAR(pseudoAdiabatTemperatureK(up, 300.0, 1000.0), kelvin(20.0), 1e-6);
    // It cools more slowly than the dry adiabat (RD T / CP in ln p): at
    // 1000 hPa and 20 deg C less than half as fast (36.9 against 83.7 K per
    // unit of ln p); it comes within 0.2 % of it where the air holds almost
    // no vapour.
    EXPECT_NEAR(pseudoAdiabatLapseK(kelvin(20.0), 1000.0), 36.9, 0.1);
    EXPECT_NEAR(pseudoAdiabatLapseK(kelvin(-80.0), 200.0), RD * kelvin(-80.0) / CP, 0.002 * RD * kelvin(-80.0) / CP);
}

TEST(Thermodynamics, HypsometricThicknessByHand) {
    // 1000 to 500 hPa at a mean Tv of 260 K: 287.04 / 9.80665 x 260 x ln 2 = 5275.0 m.
    EXPECT_NEAR(hypsometricThicknessM(260.0, 1000.0, 500.0), 5275.0, 0.1);
}

}  // namespace
}  // namespace ventolux
