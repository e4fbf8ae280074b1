#pragma once
// The number forms of the report and of the converter.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace ventolux {

// Nearest integer, an exact half to the even neighbour; nullopt outside the
// signed 16-bit range (or for a value that is not finite). Inline: the report
// rounds about a hundred values per calculation. nearbyint rounds in the
// current rounding mode, which this program never changes from the default
// round-to-nearest with halves to even.
inline std::optional<std::int16_t> displayRound(double x) {
    const double rounded = std::nearbyint(x);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

// The converter's rule: rounded to 15 significant digits, no trailing zeros,
// "0.575", "-5", "0"; exponent form from 1E+15 up and below 1E-5 in magnitude
// ("1.5E+20", "1E+15", "2.5E-07": mantissa, E, sign, at least two digits).
// Not finite: "Infinity", "-Infinity", "NaN".
std::string numberToText(double x);

// N(x): numberToText with one leading blank when x is zero or positive.
std::string numberText(double x);

// The longest text numberToText writes: a sign, 15 digits, a point and
// five zeros, or a mantissa and an exponent of up to three digits.
inline constexpr std::size_t NUMBER_TEXT_MAX = 32;
// Writes numberToText(x) at out, which has room for NUMBER_TEXT_MAX
// characters, and returns the end of what it wrote.
char* writeNumberToText(char* out, double x);

// The same texts appended to out, for building lines without temporaries.
void appendNumberToText(std::string& out, double x);
void appendNumberText(std::string& out, double x);

// R4(t): t padded with blanks on the left to four characters, never cut.
std::string field4(const std::string& text);
void appendField4(std::string& out, std::string_view text);

}  // namespace ventolux
