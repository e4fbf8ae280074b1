/*
 * Checks how typed text becomes numbers and a wind profile. Some tests hold readNumber to the
 * nearest double for the forms it accepts and to no value for the rest, first on chosen texts, at
 * the end on generated ones. The others deal with the field chain, a flat zero-based list that
 * runs direction then speed for each level from the surface up, then the same pair for two storms,
 * then CAPE. Captions name positions in that list, profileFromChain and chainTexts carry texts
 * between it and a WindProfile, and isComplete judges the result.
 */
#include "text/wind_profile.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "case_names.hpp"
#include "text/field_captions.hpp"
#include "text/number_text.hpp"

namespace ventolux {
namespace {

struct NumberCase {
    const char* text;
    double value;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as NumberCase.
void PrintTo(const NumberCase& c, std::ostream* os) { test::printQuoted(os, c.text); }

class ReadNumberAccepts : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumberAccepts, ReadsTheValue) {
    const std::optional<double> value = readNumber(GetParam().text);
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(value.has_value()) << "\"" << GetParam().text << "\"";
    // Compared exactly, without a tolerance: a result one unit off in the last place is a failure.
    EXPECT_EQ(*value, GetParam().value) << "\"" << GetParam().text << "\"";
}

// Blanks and tabs around the number, a plus sign, leading zeros and a point with digits on one
// side only are all accepted. 9007199254740993 is 2^53 + 1, halfway between the doubles
// 9007199254740992 and 9007199254740994; the tie goes to the even one, the lower, which is the
// value expected here.
INSTANTIATE_TEST_SUITE_P(Forms, ReadNumberAccepts,
                         ::testing::Values(NumberCase{"245", 245.0}, NumberCase{"12.5", 12.5}, NumberCase{"-3", -3.0},
                                           NumberCase{"+7", 7.0}, NumberCase{".5", 0.5}, NumberCase{"5.", 5.0},
                                           NumberCase{"-.25", -0.25}, NumberCase{"0", 0.0}, NumberCase{"007", 7.0},
                                           NumberCase{"240.50", 240.5}, NumberCase{"1e3", 1000.0},
                                           NumberCase{"2.5E-1", 0.25}, NumberCase{"1E+2", 100.0},
                                           NumberCase{"  12  ", 12.0}, NumberCase{"\t12\t", 12.0},
                                           NumberCase{" \t-4.5 \t", -4.5},
                                           // Fifteen digits read in one loop; sixteen, past 2^53, rounded once.
                                           NumberCase{"999999999999999", 999999999999999.0},
                                           NumberCase{"-12345678.9012345", -12345678.9012345},
                                           NumberCase{"9007199254740993", 9007199254740992.0},
                                           // More digits than a double holds are read in full and rounded once.
                                           NumberCase{"0.1000000000000000055511151231257827", 0.1},
                                           NumberCase{"1.7976931348623157e308", 1.7976931348623157e308},
                                           // Too small to hold reads as zero: a number all the same.
                                           NumberCase{"1e-400", 0.0}, NumberCase{"4.9e-324", 4.9e-324}),
                         test::RowName());

class ReadNumberRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(ReadNumberRejects, IsNotANumber) {
    EXPECT_FALSE(readNumber(GetParam()).has_value()) << "\"" << GetParam() << "\"";
}

// Tabs and spaces may surround a number but a line feed may not, and no blank may stand inside it.
// Overflow (1e400) is rejected although underflow (1e-400) is accepted above as zero. The last
// text puts a UTF-8 no-break space before the 12; its literal is split in two because a hex escape
// takes every hex digit that follows, so the 12 would otherwise become part of the escape.
INSTANTIATE_TEST_SUITE_P(Forms, ReadNumberRejects,
                         ::testing::Values("", " ", "\t \t", "abc", "12 kt", "12kt", "kt12", "12,5", "1 2", "--5",
                                           "+-5", "+", "-", ".", "-.", "e5", "5e", "5e+", "1.2.3", "0x10", "0x1p3",
                                           "inf", "-inf", "infinity", "nan", "NaN", "1e400", "-1e400", "12\n", "\n12",
                                           "1_000",
                                           "\xC2\xA0"
                                           "12"),
                         test::RowName());

TEST(ReadNumber, NegativeZeroAndTinyNegativeKeepTheirSign) {
    for (const char* text : {"-1e-400", "-0", "-0.00"}) {
        const std::optional<double> value = readNumber(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(*value, 0.0) << text;
        // The comparison with 0.0 above also holds for -0.0, so only the sign bit tells the two
        // zeros apart.
        EXPECT_TRUE(std::signbit(*value)) << text;
    }
}

// Texts far longer than any double needs: the exponent and the place of the
// first significant digit are counted exactly however many digits there are.
TEST(ReadNumber, LongTextsKeepTheirExactMagnitude) {
    // Long enough that a text's digit count and its exponent are both huge while they nearly
    // cancel.
    const std::string million(1000000, '0');
    struct Case {
        const char* name;
        std::string text;
        std::optional<double> value;  // nullopt: not a number (an overflow)
    };
    // In "0." + million + "1e1000001" the 1 stands at decimal place 1000001, so the value is
    // 10^(1000001 - 1000001) = 1. In "1" + million + "e-999692" it is 10^(1000000 - 999692) =
    // 1e308, which still fits. The exponents of a million nines fit no integer type: they must end
    // as an overflow, as zero when negative, and as zero too when the digits before them are zero.
    const Case cases[] = {
        {"1E+399 written with a million fraction zeros", "0." + million + "1e1000400", std::nullopt},
        {"the same, negative", "-0." + million + "1e1000400", std::nullopt},
        {"1 written with a million fraction zeros", "0." + million + "1e1000001", 1.0},
        {"1E-401 written with a million fraction zeros", "0." + million + "1e999600", 0.0},
        {"1E-400 written with a million integer zeros", "1" + million + "e-1000400", 0.0},
        {"10 written with a million integer zeros", "1" + million + "e-999999", 10.0},
        {"1E+308 written with a million integer zeros", "1" + million + "e-999692", 1e308},
        {"an exponent with a million leading zeros", "5e" + million + "1", 50.0},
        {"an exponent of a million nines", "1e" + std::string(1000000, '9'), std::nullopt},
        {"a negative exponent of a million nines", "1e-" + std::string(1000000, '9'), 0.0},
        {"zero with an exponent of a million nines", "0e" + std::string(1000000, '9'), 0.0},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = readNumber(c.text);
        EXPECT_EQ(value.has_value(), c.value.has_value()) << c.name;
        // A mismatch in presence has already been reported above without ending the loop, so the
        // values are compared only when both exist.
        if (value && c.value) {
            EXPECT_EQ(*value, *c.value) << c.name;
        }
    }
}

TEST(LevelSets, LabelsAndCountsPerCategory) {
    const std::vector<std::string_view> low{"SFC", "900", "800", "700", "600", "500", "450"};
    const std::vector<std::string_view> mid{"SFC", "850", "800", "700", "600", "500", "400"};
    const std::vector<std::string_view> high{"SFC", "800", "700", "600", "500", "400"};
    EXPECT_EQ(levelLabels(ElevationCategory::Low), low);
    EXPECT_EQ(levelLabels(ElevationCategory::Mid), mid);
    EXPECT_EQ(levelLabels(ElevationCategory::High), high);
    // Two fields for each level, two for each of the two storms, and CAPE: 7 x 2 + 4 + 1 = 19 for
    // the sets of seven levels, 6 x 2 + 4 + 1 = 17 for the set of six.
    EXPECT_EQ(fieldCount(ElevationCategory::Low), 19);
    EXPECT_EQ(fieldCount(ElevationCategory::Mid), 19);
    EXPECT_EQ(fieldCount(ElevationCategory::High), 17);
}

struct CaptionCase {
    ElevationCategory category;
    int chainIndex;
    const char* caption;
};
void PrintTo(const CaptionCase& c, std::ostream* os) { test::printQuoted(os, c.caption); }

class FieldCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(FieldCaption, NamesTheField) {
    EXPECT_EQ(fieldCaption(GetParam().category, GetParam().chainIndex), GetParam().caption);
}

// Within the levels, index / 2 picks the level and an odd index means speed: Low 5 is level 2, 800
// mb, speed. The storms begin after the last level, so Storm 1 direction is index 14 with seven
// levels and 12 with six, and the same index can name different fields in different categories: 12
// is the 400 mb direction in Mid.
INSTANTIATE_TEST_SUITE_P(Chain, FieldCaption,
                         ::testing::Values(CaptionCase{ElevationCategory::Low, 0, "SFC direction"},
                                           CaptionCase{ElevationCategory::Low, 1, "SFC speed"},
                                           CaptionCase{ElevationCategory::Low, 2, "900 mb direction"},
                                           CaptionCase{ElevationCategory::Low, 5, "800 mb speed"},
                                           CaptionCase{ElevationCategory::Low, 13, "450 mb speed"},
                                           CaptionCase{ElevationCategory::Low, 14, "Storm 1 direction"},
                                           CaptionCase{ElevationCategory::Low, 17, "Storm 2 speed"},
                                           CaptionCase{ElevationCategory::Low, 18, "CAPE"},
                                           CaptionCase{ElevationCategory::Mid, 3, "850 mb speed"},
                                           CaptionCase{ElevationCategory::Mid, 12, "400 mb direction"},
                                           CaptionCase{ElevationCategory::High, 2, "800 mb direction"},
                                           CaptionCase{ElevationCategory::High, 11, "400 mb speed"},
                                           CaptionCase{ElevationCategory::High, 12, "Storm 1 direction"},
                                           CaptionCase{ElevationCategory::High, 14, "Storm 2 direction"},
                                           CaptionCase{ElevationCategory::High, 16, "CAPE"}),
                         test::RowName());

// The text at index i is i + 1, so a text found in a profile tells which chain position it came
// from, and none of the texts is empty.
std::vector<std::string> numberedTexts(int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(std::to_string(i + 1));
    return texts;
}

TEST(FieldsCaption, NamesSeveralFieldsTogether) {
    using enum ElevationCategory;
    // The order of the list is kept in the caption. Neighbouring entries for the speed and
    // direction of one level or storm merge, and so do successive levels with the same pair; four
    // or more adjoining levels here shorten to "SFC to 600 mb", while SFC, 700 and 600, with a gap
    // after the surface, are listed. In {3, 17, 1} the storm field stands between the two level
    // speeds, so nothing merges. High has indexes 0 to 16 only, so the 18 in its list names no
    // field and drops out of the caption.
    const struct {
        ElevationCategory category;
        std::vector<int> chainIndexes;
        const char* caption;
    } cases[] = {
        {Mid, {17}, "the Storm 2 speed field"},
        {Low, {18}, "the CAPE field"},
        {High, {13, 12}, "the Storm 1 speed and direction fields"},
        {Low, {1, 0, 13, 12}, "the SFC and 450 mb speed and direction fields"},
        {Low, {1, 0, 7, 6, 9, 8}, "the SFC, 700 mb and 600 mb speed and direction fields"},
        {Low, {1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12}, "the SFC to 450 mb speed and direction fields"},
        {High, {16, 1, 0, 3, 2, 5, 4, 7, 6}, "the CAPE field and the SFC to 600 mb speed and direction fields"},
        {Mid, {17, 16, 11, 10}, "the Storm 2 speed and direction fields and the 500 mb speed and direction fields"},
        {High, {15, 14, 18, 5}, "the Storm 2 speed and direction fields and the 700 mb speed field"},
        {Mid, {3, 17, 1}, "the 850 mb speed field, the Storm 2 speed field and the SFC speed field"},
        {Mid, {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fieldsCaption(c.category, c.chainIndexes), c.caption) << c.caption;
}

TEST(ProfileChain, TextsGoToTheirFieldsInChainOrder) {
    const WindProfile p = profileFromChain(ElevationCategory::High, numberedTexts(17));
    // An ASSERT, since the checks below index levelTexts up to 5.
    ASSERT_EQ(p.levelTexts.size(), 6u);
    EXPECT_EQ(p.levelTexts[0].dirText, "1");
    EXPECT_EQ(p.levelTexts[0].speedText, "2");
    EXPECT_EQ(p.levelTexts[5].dirText, "11");
    EXPECT_EQ(p.levelTexts[5].speedText, "12");
    EXPECT_EQ(p.stormTexts[0].dirText, "13");
    EXPECT_EQ(p.stormTexts[0].speedText, "14");
    EXPECT_EQ(p.stormTexts[1].dirText, "15");
    EXPECT_EQ(p.stormTexts[1].speedText, "16");
    EXPECT_EQ(p.capeText, "17");
    // The way back: chainTexts must undo profileFromChain, giving the same texts in the same
    // order.
    EXPECT_EQ(chainTexts(p), numberedTexts(17));
}

TEST(ProfileChain, MissingTextsAreEmpty) {
    // Low has 19 fields, so 18 texts run out just before the last one, CAPE.
    const WindProfile p = profileFromChain(ElevationCategory::Low, numberedTexts(18));
    ASSERT_EQ(p.levelTexts.size(), 7u);
    EXPECT_EQ(p.stormTexts[1].speedText, "18");
    EXPECT_EQ(p.capeText, "");
}

TEST(IsComplete, EveryFieldMustHoldSomeText) {
    for (const ElevationCategory category : {ElevationCategory::Low, ElevationCategory::Mid, ElevationCategory::High}) {
        const int count = fieldCount(category);
        EXPECT_TRUE(isComplete(profileFromChain(category, numberedTexts(count))));
        // Emptying any one field, a storm's and CAPE included, makes it incomplete.
        for (int i = 0; i < count; ++i) {
            // Built anew for each field, so that exactly one text is empty at a time and the
            // failure can be put down to field i.
            std::vector<std::string> texts = numberedTexts(count);
            texts[static_cast<std::size_t>(i)].clear();
            EXPECT_FALSE(isComplete(profileFromChain(category, texts))) << "field " << i;
        }
    }
}

// Completeness asks only whether a field holds text, not whether readNumber would accept it: a
// single space and "abc" both pass here, though neither is a number.
TEST(IsComplete, BlanksAndLettersCountAsText) {
    std::vector<std::string> texts = numberedTexts(17);
    texts[0] = " ";
    texts[5] = "abc";
    EXPECT_TRUE(isComplete(profileFromChain(ElevationCategory::High, texts)));
}

TEST(IsComplete, AProfileWithTheWrongNumberOfLevelsIsIncomplete) {
    WindProfile p = profileFromChain(ElevationCategory::Mid, numberedTexts(19));
    // Every text is still filled in, so the number of levels is the only thing that can make this
    // profile incomplete.
    p.category = ElevationCategory::High;  // seven levels where High has six
    EXPECT_FALSE(isComplete(p));
}

}  // namespace
}  // namespace ventolux

namespace ventolux {
namespace {

// The standard library's conversion as an independent reference, over texts
// of every length of digits, fraction and exponent.
TEST(ReadNumber, AgreesWithTheStandardConversion) {
    // A fixed seed gives the same 20000 texts on every run, so a failure can be repeated. Adding
    // or moving a call to next() changes all the texts after it.
    std::uint64_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the top 31 bits: with a modulus of 2^64 the low bits of such a generator repeat
        // after short periods, which the small remainders taken below would show.
        return static_cast<unsigned>(seed >> 33);
    };
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        // Only a minus is generated, because std::from_chars does not accept a leading plus.
        if (next() % 4 == 0) text += '-';
        const unsigned intDigits = next() % 22;
        for (unsigned i = 0; i < intDigits; ++i) text += static_cast<char>('0' + next() % 10);
        // Without integer digits there is at least one fraction digit, so each text holds a digit
        // and is a number.
        const unsigned fractionDigits = intDigits == 0 ? 1 + next() % 20 : next() % 20;
        if (fractionDigits > 0) text += '.';
        for (unsigned i = 0; i < fractionDigits; ++i) text += static_cast<char>('0' + next() % 10);
        // The exponent runs from -30 to 29. With at most 21 integer and 20 fraction digits, a
        // nonzero value lies between 1e-50 and 1e50, so the reference conversion can neither
        // overflow nor underflow.
        if (next() % 3 == 0) text += "e" + std::to_string(static_cast<int>(next() % 60) - 30);
        double expected = 0.0;
        const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(r.ec, std::errc()) << text;
        const std::optional<double> value = readNumber(text);
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(*value, expected) << text;
        // Catches a lost minus on texts such as "-0.0", which compare equal to zero either way.
        EXPECT_EQ(std::signbit(*value), std::signbit(expected)) << text;
    }
}

}  // namespace
}  // namespace ventolux
