#pragma once
// The composite parameters, each the product of its terms, every term kept
// with its clamp applied so that a window can show what made the product.
// A composite whose ingredients are not all known has no value (its known
// terms are still listed). Inputs in the units their names carry; shear and
// bulk wind difference in m/s.

#include <optional>
#include <string>
#include <vector>

namespace ventolux {

struct CompositeTerm {
    std::string name;
    std::optional<double> value;
};  // e.g. {"MLCAPE/1500", 0.8}

struct Composite {
    std::optional<double> value;
    std::vector<CompositeTerm> terms;
};

// Significant tornado parameter, effective layer with CIN (Thompson, R. L.,
// B. T. Smith, J. S. Grams, A. R. Dean and C. Broyles, 2012: Convective modes
// for significant severe thunderstorms in the contiguous United States.
// Part II: Supercell and QLCS tornado environments. Wea. Forecasting, 27,
// 1136-1154):
//   STP = (MLCAPE / 1500 J/kg) x ((2000 - MLLCL) / 1000 m) x (ESRH / 150 m2/s2)
//         x (EBWD / 20 m/s) x ((200 + MLCIN) / 150 J/kg),
// the LCL term 1 below 1000 m and 0 above 2000 m; the EBWD term 0 below
// 12.5 m/s and 1.5 above 30 m/s; the CIN term 1 above -50 J/kg and 0 below
// -200 J/kg; the whole index 0 when the effective inflow base is above the
// ground (effectiveBaseAtGround false).
Composite stpEffective(std::optional<double> mlCapeJkg, std::optional<double> mlLclAglM, std::optional<double> mlCinJkg,
                       std::optional<double> effectiveSrhM2s2, std::optional<double> effectiveShearMs,
                       std::optional<bool> effectiveBaseAtGround);

// Significant tornado parameter, fixed layers (Thompson, R. L., R. Edwards,
// J. A. Hart, K. L. Elmore and P. Markowski, 2003: Close proximity soundings
// within supercell environments obtained from the Rapid Update Cycle. Wea.
// Forecasting, 18, 1243-1261; with the 2012 clamps of its shear term):
//   STP = (SBCAPE / 1500 J/kg) x ((2000 - SBLCL) / 1000 m) x (SRH 0-1 km / 150 m2/s2)
//         x (0-6 km bulk shear / 20 m/s),
// the LCL term 1 below 1000 m and 0 above 2000 m; the shear term 0 below
// 12.5 m/s and 1.5 above 30 m/s.
Composite stpFixedLayer(std::optional<double> sbCapeJkg, std::optional<double> sbLclAglM,
                        std::optional<double> srh01M2s2, std::optional<double> shear06Ms);

// Supercell composite parameter, effective layer (Thompson et al. 2003, and
// Thompson, R. L., C. M. Mead and R. Edwards, 2007: Effective storm-relative
// helicity and bulk shear in supercell thunderstorm environments. Wea.
// Forecasting, 22, 102-115):
//   SCP = (MUCAPE / 1000 J/kg) x (ESRH / 50 m2/s2) x (EBWD / 20 m/s),
// the EBWD term 0 below 10 m/s and 1 above 20 m/s.
Composite scpEffective(std::optional<double> muCapeJkg, std::optional<double> effectiveSrhM2s2,
                       std::optional<double> effectiveShearMs);

// The terms of the significant hail parameter are its five ingredients as
// clamped and its three reducing factors; the product is divided by
// 42 000 000.
// Significant hail parameter (the Storm Prediction Center's, version 1.1,
// from its severe-hail proximity soundings):
//   SHIP = MUCAPE x MU mixing ratio (g/kg) x 700-500 mb lapse rate (C/km)
//          x (-T500, C) x 0-6 km bulk shear (m/s) / 42 000 000,
// the mixing ratio held within 11-13.6 g/kg, T500 no warmer than -5.5 C, the
// shear within 7-27 m/s; then multiplied by MUCAPE / 1300 when MUCAPE is
// below 1300 J/kg, by the lapse rate / 5.8 when it is below 5.8 C/km and by
// the freezing level / 2400 m when it is below 2400 m above ground.
Composite significantHail(std::optional<double> muCapeJkg, std::optional<double> muMixingRatioGkg,
                          std::optional<double> lapseRate700500CPerKm, std::optional<double> t500C,
                          std::optional<double> shear06Ms, std::optional<double> freezingLevelAglM);

}  // namespace ventolux
