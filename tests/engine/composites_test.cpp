/*
 * Checks the composite indices against products worked by hand. Most rows change one ingredient of
 * a base case, so a wrong result points at the term that handles it. The shared check function
 * compares the final value or its absence, and some tests then read individual terms by position
 * to see the limits applied before multiplication.
 */
#include "sounding/composites.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ventolux {
namespace {

// Typed as an optional so that it can stand both for a missing ingredient and for an expected
// missing result.
constexpr std::optional<double> NONE = std::nullopt;

struct Case {
    const char* name;
    Composite composite;
    // Empty means the composite must have no value, which is a different outcome from 0.0.
    std::optional<double> expected;  // worked by hand in the comment
};

// A failed ASSERT returns only from this function, so the caller's loop still runs the remaining
// cases. It also keeps the dereference below from touching an empty optional.
void check(const Case& c) {
    if (!c.expected) {
        EXPECT_FALSE(c.composite.value.has_value()) << c.name;
        return;
    }
    ASSERT_TRUE(c.composite.value.has_value()) << c.name;
    EXPECT_NEAR(*c.composite.value, *c.expected, 1e-12) << c.name;
}

// The base product is 5, so a term of 0.5 gives 2.5. At 40 m/s the shear term would be 2 but is
// held at 1.5, giving 2 x 2 x 1.5 = 6.
TEST(Composites, SignificantTornadoEffectiveLayer) {
    const Case cases[] = {
        // 3000/1500 x 1 (LCL below 1000 m) x 300/150 x 25/20 x 1 (CIN above -50) = 2 x 2 x 1.25 = 5.
        {"every term in its middle", stpEffective(3000, 500, -10, 300, 25, true), 5.0},
        {"LCL 1500 m: (2000-1500)/1000", stpEffective(3000, 1500, -10, 300, 25, true), 2.5},
        {"LCL above 2000 m: 0", stpEffective(3000, 2100, -10, 300, 25, true), 0.0},
        {"CIN -125: (200-125)/150", stpEffective(3000, 500, -125, 300, 25, true), 2.5},
        {"CIN below -200: 0", stpEffective(3000, 500, -210, 300, 25, true), 0.0},
        {"EBWD 12 m/s, below 12.5: 0", stpEffective(3000, 500, -10, 300, 12, true), 0.0},
        {"EBWD 12.5 m/s: 0.625", stpEffective(3000, 500, -10, 300, 12.5, true), 2.0 * 2.0 * 0.625},
        {"EBWD 40 m/s, capped at 1.5", stpEffective(3000, 500, -10, 300, 40, true), 6.0},
        {"base above the ground: 0", stpEffective(3000, 500, -10, 300, 25, false), 0.0},
        {"no ML parcel: none", stpEffective(NONE, NONE, NONE, 300, 25, true), NONE},
        {"no EBWD: none", stpEffective(3000, 500, -10, 300, NONE, true), NONE},
    };
    for (const Case& c : cases) check(c);
    // Moves several ingredients off the base case at once, so that each term has to show its own
    // limited value: LCL (2000-1500)/1000 = 0.5, shear 1.5, CIN (200-125)/150 = 0.5.
    const Composite stp = stpEffective(3000, 1500, -125, 300, 40, true);
    // Guards the indexing below; the order of the terms is part of what is checked.
    ASSERT_EQ(stp.terms.size(), 6u);
    EXPECT_EQ(stp.terms[0].name, "MLCAPE/1500");
    EXPECT_DOUBLE_EQ(*stp.terms[0].value, 2.0);
    EXPECT_DOUBLE_EQ(*stp.terms[1].value, 0.5);
    EXPECT_DOUBLE_EQ(*stp.terms[2].value, 2.0);
    EXPECT_DOUBLE_EQ(*stp.terms[3].value, 1.5);
    EXPECT_DOUBLE_EQ(*stp.terms[4].value, 0.5);
    // An unknown ingredient leaves its term empty and keeps the others.
    const Composite partial = stpEffective(3000, 500, -10, 300, NONE, true);
    EXPECT_FALSE(partial.terms[3].value.has_value());
    EXPECT_DOUBLE_EQ(*partial.terms[0].value, 2.0);
}

// Helicity is not cut off at zero: -75/150 carries its sign into the result. Shear of 35 m/s would
// give 1.75 and is held at 1.5.
TEST(Composites, SignificantTornadoFixedLayer) {
    const Case cases[] = {
        // 1500/1500 x 1 x 150/150 x 20/20 = 1.
        {"one", stpFixedLayer(1500, 800, 150, 20), 1.0},
        {"LCL 1200 m: 0.8", stpFixedLayer(1500, 1200, 150, 20), 0.8},
        {"LCL 2500 m: 0", stpFixedLayer(1500, 2500, 150, 20), 0.0},
        {"shear 12 m/s: 0", stpFixedLayer(1500, 800, 150, 12), 0.0},
        {"shear 35 m/s: 1.5", stpFixedLayer(1500, 800, 150, 35), 1.5},
        {"negative helicity: negative", stpFixedLayer(1500, 800, -75, 20), -0.5},
        {"no 0-1 km helicity: none", stpFixedLayer(1500, 800, NONE, 20), NONE},
    };
    for (const Case& c : cases) check(c);
    EXPECT_EQ(stpFixedLayer(1500, 800, 150, 20).terms.size(), 4u);  // no CIN term
}

// CAPE and helicity give 2 x 2 = 4 in the shear rows, so the result shows the shear term directly:
// 0 at 9 m/s, 0.5 at 10 and 1 at 25. Zero helicity and shear give a value of 0, while a missing
// parcel gives none.
TEST(Composites, SupercellEffectiveLayer) {
    const Case cases[] = {
        // 2000/1000 x 100/50 x 15/20 = 3.
        {"3", scpEffective(2000, 100, 15), 3.0},
        {"EBWD 9 m/s: 0", scpEffective(2000, 100, 9), 0.0},
        {"EBWD 10 m/s: 0.5", scpEffective(2000, 100, 10), 2.0},
        {"EBWD 25 m/s: capped at 1", scpEffective(2000, 100, 25), 4.0},
        {"no effective layer: ESRH 0", scpEffective(2000, 0, 0), 0.0},
        {"no MU parcel: none", scpEffective(NONE, 100, 15), NONE},
    };
    for (const Case& c : cases) check(c);
}

TEST(Composites, SignificantHail) {
    // 2000 x 12 x 7 x 12 x 20 / 42 000 000 = 40 320 000 / 42 000 000 = 0.96.
    const double base = 0.96;
    // Expected values scale the base by the ratio of the limited ingredient to its base value, so
    // a mixing ratio of 15 gives 0.96 x 13.6 / 12 = 1.088. The 500 mb temperature enters with its
    // sign reversed, -12 as 12. A low freezing level scales the product: 0.96 x 2000 / 2400 = 0.8.
    const Case cases[] = {
        {"in range", significantHail(2000, 12, 7, -12, 20, 3500), base},
        {"mixing ratio 15 held at 13.6", significantHail(2000, 15, 7, -12, 20, 3500), base * 13.6 / 12},
        {"mixing ratio 9 raised to 11", significantHail(2000, 9, 7, -12, 20, 3500), base * 11.0 / 12},
        {"T500 -3 taken as -5.5", significantHail(2000, 12, 7, -3, 20, 3500), base * 5.5 / 12},
        {"shear 30 held at 27", significantHail(2000, 12, 7, -12, 30, 3500), base * 27.0 / 20},
        {"shear 5 raised to 7", significantHail(2000, 12, 7, -12, 5, 3500), base * 7.0 / 20},
        // MUCAPE 1000: the product scales by 1000/2000, then by 1000/1300.
        {"MUCAPE below 1300", significantHail(1000, 12, 7, -12, 20, 3500), base * 0.5 * 1000.0 / 1300.0},
        // Lapse rate 5: by 5/7, then by 5/5.8.
        {"lapse rate below 5.8", significantHail(2000, 12, 5, -12, 20, 3500), base * 5.0 / 7.0 * 5.0 / 5.8},
        {"freezing level below 2400 m", significantHail(2000, 12, 7, -12, 20, 2000), base * 2000.0 / 2400.0},
        {"no freezing level: none", significantHail(2000, 12, 7, -12, 20, NONE), NONE},
    };
    for (const Case& c : cases) check(c);
    // Three ingredients lie outside their ranges together. The terms must hold the limited numbers
    // that were multiplied, not the raw inputs, and the temperature appears as a positive 5.5.
    const Composite ship = significantHail(2000, 15, 7, -3, 30, 2000);
    ASSERT_EQ(ship.terms.size(), 8u);
    EXPECT_DOUBLE_EQ(*ship.terms[1].value, 13.6);
    EXPECT_DOUBLE_EQ(*ship.terms[3].value, 5.5);
    EXPECT_DOUBLE_EQ(*ship.terms[4].value, 27.0);
}

}  // namespace
}  // namespace ventolux
