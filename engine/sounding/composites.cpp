/*
 * Multiplies scaled ingredients into four severe-weather indices and keeps the factors beside each
 * result. An index function builds its list of terms, using termOf so that a missing input stays
 * missing, and hands the list to product. No state is shared, and no index is held at or above
 * zero: a negative helicity can make STP or SCP negative.
 */
#include "sounding/composites.hpp"

#include <algorithm>

namespace ventolux {

namespace {

using Value = std::optional<double>;

// A term computed only when its input is known.
template <class F>
Value termOf(Value input, F f) {
    if (!input) return std::nullopt;
    return f(*input);
}

// The product of every term (times a constant divisor's inverse); none when one is unknown.
Composite product(std::vector<CompositeTerm> terms, double scale = 1.0) {
    Composite c;
    double value = scale;
    // An unknown term outweighs a zero: with one term 0 and another missing, the composite has no
    // value rather than 0.
    bool known = true;
    for (const CompositeTerm& t : terms) {
        if (t.value) {
            value *= *t.value;
        } else {
            known = false;
        }
    }
    if (known) c.value = value;
    // The terms are moved only after the loop has read them.
    c.terms = std::move(terms);
    return c;
}

// (2000 - LCL) / 1000 m, 1 below 1000 m and 0 above 2000 m.
double lclTerm(double lclM) {
    if (lclM < 1000.0) return 1.0;
    if (lclM > 2000.0) return 0.0;
    // Meets both limits without a jump, 1 at 1000 m and 0 at 2000 m; 1500 m gives 0.5.
    return (2000.0 - lclM) / 1000.0;
}

// shear / 20 m/s, 0 below 12.5 m/s and 1.5 above 30 m/s.
double tornadoShearTerm(double shearMs) {
    // This limit is a jump: 12.4 m/s gives 0, while 12.5 m/s gives 0.625.
    if (shearMs < 12.5) return 0.0;
    return std::min(shearMs, 30.0) / 20.0;
}

}  // namespace

Composite stpEffective(Value mlCapeJkg, Value mlLclAglM, Value mlCinJkg, Value effectiveSrhM2s2, Value effectiveShearMs,
                       std::optional<bool> effectiveBaseAtGround) {
    return product({
        {"MLCAPE/1500", termOf(mlCapeJkg, [](double v) { return v / 1500.0; })},
        {"(2000-MLLCL)/1000", termOf(mlLclAglM, lclTerm)},
        {"ESRH/150", termOf(effectiveSrhM2s2, [](double v) { return v / 150.0; })},
        {"EBWD/20", termOf(effectiveShearMs, tornadoShearTerm)},
        {"(200+MLCIN)/150", termOf(mlCinJkg,
                                   [](double cin) {
                                       // CIN is negative, so weaker inhibition is the larger
                                       // number: -125 J/kg gives 75 / 150 = 0.5.
                                       if (cin > -50.0) return 1.0;
                                       if (cin < -200.0) return 0.0;
                                       return (200.0 + cin) / 150.0;
                                   })},
        {"effective base at ground", effectiveBaseAtGround ? Value(*effectiveBaseAtGround ? 1.0 : 0.0) : std::nullopt},
    });
}

// Without a CIN or inflow-base term, this index can be above 0 where stpEffective gives 0.
Composite stpFixedLayer(Value sbCapeJkg, Value sbLclAglM, Value srh01M2s2, Value shear06Ms) {
    return product({
        {"SBCAPE/1500", termOf(sbCapeJkg, [](double v) { return v / 1500.0; })},
        {"(2000-SBLCL)/1000", termOf(sbLclAglM, lclTerm)},
        {"SRH1/150", termOf(srh01M2s2, [](double v) { return v / 150.0; })},
        {"BWD6/20", termOf(shear06Ms, tornadoShearTerm)},
    });
}

Composite scpEffective(Value muCapeJkg, Value effectiveSrhM2s2, Value effectiveShearMs) {
    return product({
        {"MUCAPE/1000", termOf(muCapeJkg, [](double v) { return v / 1000.0; })},
        {"ESRH/50", termOf(effectiveSrhM2s2, [](double v) { return v / 50.0; })},
        {"EBWD/20", termOf(effectiveShearMs,
                           [](double v) {
                               // Jumps from 0 to 0.5 at 10 m/s, then rises evenly; 15 m/s gives
                               // 0.75.
                               if (v < 10.0) return 0.0;
                               return std::min(v, 20.0) / 20.0;
                           })},
    });
}

Composite significantHail(Value muCapeJkg, Value muMixingRatioGkg, Value lapseRate700500CPerKm, Value t500C,
                          Value shear06Ms, Value freezingLevelAglM) {
    // MUCAPE and the lapse rate each enter twice, once in full and once as a factor capped at 1,
    // so below their limits the index falls with their square. With 3000 J/kg, 12 g/kg, 7 C/km,
    // -15 C, 20 m/s and a freezing level of 3000 m, the three factors are 1 and the result is 75
    // 600 000 / 42 000 000 = 1.8.
    return product(
        {
            {"MUCAPE", muCapeJkg},
            {"MU mixing ratio (11-13.6 g/kg)",
             termOf(muMixingRatioGkg, [](double v) { return std::clamp(v, 11.0, 13.6); })},
            {"700-500 mb lapse rate", lapseRate700500CPerKm},
            {"-T500 (at least 5.5 C)", termOf(t500C, [](double v) { return -std::min(v, -5.5); })},
            {"0-6 km shear (7-27 m/s)", termOf(shear06Ms, [](double v) { return std::clamp(v, 7.0, 27.0); })},
            {"MUCAPE/1300 (below 1300 J/kg)", termOf(muCapeJkg, [](double v) { return std::min(v / 1300.0, 1.0); })},
            {"lapse rate/5.8 (below 5.8 C/km)",
             termOf(lapseRate700500CPerKm, [](double v) { return std::min(v / 5.8, 1.0); })},
            {"freezing level/2400 (below 2400 m)",
             termOf(freezingLevelAglM, [](double v) { return std::min(v / 2400.0, 1.0); })},
        },
        1.0 / 42000000.0);
}

}  // namespace ventolux
