#pragma once
// The number forms of the report and of the converter.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace ventolux {

// Nearest integer, an exact half to the even neighbour; nullopt outside the
// signed 16-bit range (or for a value that is not finite). nearbyint rounds in
// the current rounding mode, which this program never changes from the
// default round-to-nearest with halves to even.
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

// The writers below put their text at out, which has room for what they
// may write, and return the end of what they wrote.

// The longest text numberToText writes: a sign, 15 digits, a point and
// five zeros, or a mantissa and an exponent of up to three digits.
inline constexpr std::size_t NUMBER_TEXT_MAX = 32;
// numberToText(x); room for NUMBER_TEXT_MAX characters.
char* writeNumberToText(char* out, double x);

// numberToText of a whole number of at most 15 digits ("-12", "0", "274").
inline char* writeWholeToText(char* out, long long whole) {
    return std::to_chars(out, out + NUMBER_TEXT_MAX, whole).ptr;
}

// The report's number form: numberToText(x) after one leading blank when x
// is zero or positive (" 12", "-3", " 2.2"); room for NUMBER_MAX characters.
inline constexpr std::size_t NUMBER_MAX = 1 + NUMBER_TEXT_MAX;
inline char* writeNumber(char* out, double x) {
    if (!(x < 0.0)) *out++ = ' ';
    return writeNumberToText(out, x);
}
// writeNumber of a whole number of at most 15 digits.
inline char* writeWholeNumber(char* out, long long whole) {
    if (whole >= 0) *out++ = ' ';
    return writeWholeToText(out, whole);
}

// The report's table column: text after blanks that fill it to COLUMN_WIDTH
// characters; a longer text is written whole, never cut. Room for
// max(COLUMN_WIDTH, text.size()) characters.
inline constexpr std::size_t COLUMN_WIDTH = 4;
inline char* padLeft4(char* out, std::string_view text) {
    for (std::size_t width = text.size(); width < COLUMN_WIDTH; ++width) *out++ = ' ';
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// A decimal number with an optional sign, digits with an optional fraction
// (".5", "5."), an optional exponent, and blanks or tabs around it.
// Anything else (letters, units, a decimal comma, blanks only, hexadecimal,
// inf, nan, a value that overflows a double) is not a number: nullopt.
std::optional<double> readNumber(std::string_view text);

}  // namespace ventolux
