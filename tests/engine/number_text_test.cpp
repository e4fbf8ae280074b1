/*
 * Runs tables of numbers and expected results through the functions that turn doubles into display
 * text. Each table row is a small struct fed to a parameterised fixture, and one test body per
 * fixture compares the function's result with the row's expectation. The tables go from rounding
 * to a 16-bit whole number, through the 15-digit text, to writing into a buffer the caller owns
 * and padding to a column. A new case is a new row; the bodies stay as they are.
 */
#include "text/number_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "case_names.hpp"

namespace ventolux {
namespace {

struct RoundCase {
    double x;
    std::optional<std::int16_t> rounded;
};
// googletest finds this overload through the argument's namespace, so it must stay beside the
// struct. Without it a parameter would be printed as raw bytes.
void PrintTo(const RoundCase& c, std::ostream* os) { test::printNumber(os, c.x); }

class DisplayRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DisplayRound, NearestWithHalvesToEven) {
    EXPECT_EQ(displayRound(GetParam().x), GetParam().rounded) << GetParam().x;
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 0.49999999999999994 is the largest
// double below 0.5; adding 0.5 and taking the floor would give 1, because the sum rounds to 1.0.
// The range is judged after rounding, so -32768.5 still fits as -32768, while 32767.5 goes to the
// even 32768 and has no result.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayRound,
    ::testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-2.5, -2}, RoundCase{-3.5, -4}, RoundCase{0.5, 0},
                      RoundCase{1.5, 2}, RoundCase{359.5, 360}, RoundCase{12.5, 12}, RoundCase{13.5, 14},
                      RoundCase{-0.4, 0}, RoundCase{2.4, 2}, RoundCase{2.6, 3}, RoundCase{-2.6, -3},
                      RoundCase{0.49999999999999994, 0}, RoundCase{23.15, 23},
                      // The ends of the signed 16-bit range.
                      RoundCase{32767.4, 32767}, RoundCase{32766.5, 32766}, RoundCase{32767.5, std::nullopt},
                      RoundCase{-32768.5, -32768}, RoundCase{-32768.500001, std::nullopt}, RoundCase{-32767.5, -32768},
                      RoundCase{40000, std::nullopt}, RoundCase{-1e300, std::nullopt}, RoundCase{NaN, std::nullopt},
                      RoundCase{INF, std::nullopt}, RoundCase{-INF, std::nullopt}),
    test::RowName());

struct TextCase {
    double x;
    const char* text;
};
void PrintTo(const TextCase& c, std::ostream* os) { test::printNumber(os, c.x); }

class NumberToText : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberToText, FifteenSignificantDigits) { EXPECT_EQ(numberToText(GetParam().x), GetParam().text); }

// Speeds converted as the converter converts them (knots to m/s, to mph, ...).
INSTANTIATE_TEST_SUITE_P(
    ConverterValues, NumberToText,
    ::testing::Values(TextCase{(10.0 * 1852) / 3600, "5.14444444444444"},
                      TextCase{(1.0 * 1852) / 3600, "0.514444444444444"},
                      TextCase{(-10.0 * 1852) / 3600, "-5.14444444444444"}, TextCase{10.0 * 1.15, "11.5"},
                      TextCase{1.0 * 1.15, "1.15"}, TextCase{(10.0 * 3600) / 1852, "19.438444924406"},
                      TextCase{19.438444924406 * 1.15, "22.3542116630669"},
                      TextCase{(5.0 * 3600) / 1852, "9.71922246220302"},
                      TextCase{9.71922246220302 * 1.15, "11.1771058315335"}, TextCase{10.0 / 1.15, "8.69565217391304"},
                      TextCase{((10.0 / 1.15) * 1852) / 3600, "4.47342995169082"}, TextCase{115.0 / 1.15, "100"},
                      TextCase{((115.0 / 1.15) * 1852) / 3600, "51.4444444444444"},
                      TextCase{(5.14444444444444 * 3600) / 1852, "9.99999999999999"},
                      TextCase{(19.438444924406 * 1852) / 3600, "9.99999999999998"}),
    test::RowName());

// The form is chosen on the rounded digits: 999999999999999.6 lies below 1E+15, but its 15 digits
// carry over to 1E+15, while 999999999999999.4 stays at fifteen nines. 0.1 + 0.2 is slightly above
// 0.3 as a double, and the excess lies beyond the 15th digit. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Forms, NumberToText,
    ::testing::Values(TextCase{0.0, "0"}, TextCase{-0.0, "0"}, TextCase{0.575, "0.575"}, TextCase{-5, "-5"},
                      TextCase{2.2, "2.2"}, TextCase{1500.75, "1500.75"}, TextCase{-32768, "-32768"},
                      TextCase{123456789012345.6, "123456789012346"}, TextCase{999999999999999.4, "999999999999999"},
                      // From 1E+15 up: mantissa, E, sign, at least two exponent digits.
                      TextCase{999999999999999.6, "1E+15"}, TextCase{1e15, "1E+15"}, TextCase{1.5e20, "1.5E+20"},
                      TextCase{-2.5e16, "-2.5E+16"}, TextCase{1e100, "1E+100"},
                      TextCase{1.7976931348623157e308, "1.79769313486232E+308"},
                      // Below 1E-5 in magnitude: exponent form too.
                      TextCase{1e-5, "0.00001"}, TextCase{1.23456789e-5, "0.0000123456789"},
                      TextCase{9.99999999999999e-6, "9.99999999999999E-06"}, TextCase{-2.5e-7, "-2.5E-07"},
                      TextCase{1e-300, "1E-300"}, TextCase{0.1 + 0.2, "0.3"},
                      TextCase{std::numeric_limits<double>::infinity(), "Infinity"},
                      TextCase{-std::numeric_limits<double>::infinity(), "-Infinity"},
                      TextCase{std::numeric_limits<double>::quiet_NaN(), "NaN"}),
    test::RowName());

// Decimals of a few places, written without the general conversion, and the
// neighbours that need it (five places, 15 digits, a sum that is not its
// decimal); texts from an independent 15-digit formatting in python3.
INSTANTIATE_TEST_SUITE_P(
    ShortDecimals, NumberToText,
    ::testing::Values(TextCase{0.0001, "0.0001"}, TextCase{-0.0001, "-0.0001"}, TextCase{0.00015, "0.00015"},
                      TextCase{0.0012, "0.0012"}, TextCase{0.5, "0.5"}, TextCase{-0.3, "-0.3"},
                      TextCase{0.1 + 0.2, "0.3"}, TextCase{1.005, "1.005"}, TextCase{240.5, "240.5"},
                      TextCase{-240.25, "-240.25"}, TextCase{1234.5678, "1234.5678"}, TextCase{0.0625, "0.0625"},
                      TextCase{2.675, "2.675"}, TextCase{-7.1, "-7.1"}, TextCase{12345678901.25, "12345678901.25"},
                      TextCase{123456789.1234, "123456789.1234"}, TextCase{9999999999999.9, "9999999999999.9"},
                      TextCase{99999999999999.9, "99999999999999.9"}),
    test::RowName());

// Needs a fixture of its own although the row type is shared: googletest runs each test of a
// fixture on every suite instantiated for it, so the blank-led texts would otherwise go through
// numberToText as well.
class NumberText : public ::testing::TestWithParam<TextCase> {};

// The writers the report writes its lines with.
TEST_P(NumberText, LeadingBlankUnlessNegative) {
    char text[NUMBER_MAX];
    // The string takes just the part the return value marks as written; the buffer is
    // uninitialised and no terminating null is relied on.
    EXPECT_EQ(std::string(text, writeNumber(text, GetParam().x)), GetParam().text);
}

// The blank holds the place of a minus sign: 12 gives " 12" and -3 gives "-3". Negative zero
// counts as not negative.
INSTANTIATE_TEST_SUITE_P(Cases, NumberText,
                         ::testing::Values(TextCase{12, " 12"}, TextCase{-3, "-3"}, TextCase{2.2, " 2.2"},
                                           TextCase{0, " 0"}, TextCase{-0.0, " 0"}, TextCase{2, " 2"},
                                           TextCase{0.3, " 0.3"}, TextCase{-0.5, "-0.5"}, TextCase{240.5, " 240.5"},
                                           TextCase{1e20, " 1E+20"}),
                         test::RowName());

struct FieldCase {
    const char* text;
    const char* field;
};
void PrintTo(const FieldCase& c, std::ostream* os) { test::printQuoted(os, c.text); }

class Field4 : public ::testing::TestWithParam<FieldCase> {};

TEST_P(Field4, PadsOnTheLeftNeverCuts) {
    const std::string_view typed = GetParam().text;
    // Room for the longer of column and text, since "10000" comes out whole. The '?' filling shows
    // up in the result if a padding place is left unwritten.
    std::string text(std::max(COLUMN_WIDTH, typed.size()), '?');
    EXPECT_EQ(std::string(text.data(), padLeft4(text.data(), typed)), GetParam().field);
}

// "5" gets three blanks and "360" one, "1000" fills the column exactly, "10000" runs over it by
// one, and an empty text gives four blanks.
INSTANTIATE_TEST_SUITE_P(Cases, Field4,
                         ::testing::Values(FieldCase{"5", "   5"}, FieldCase{"-12", " -12"}, FieldCase{"-5", "  -5"},
                                           FieldCase{"360", " 360"}, FieldCase{"1000", "1000"},
                                           FieldCase{"10000", "10000"}, FieldCase{"", "    "}),
                         test::RowName());

}  // namespace
}  // namespace ventolux
