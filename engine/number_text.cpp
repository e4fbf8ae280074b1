#include "number_text.hpp"

#include <charconv>
#include <cmath>

namespace ventolux {

namespace {

constexpr int SIGNIFICANT_DIGITS = 15;
// Magnitudes from 1E+15 up and below 1E-5 are written in exponent form.
constexpr int LARGEST_PLAIN_EXPONENT = 14;
constexpr int SMALLEST_PLAIN_EXPONENT = -5;

// Below this every whole double is exact and has at most 15 digits.
constexpr double PLAIN_LIMIT = 1e15;

void appendExponent(std::string& out, int exponent) {
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    out.append(digits, end);
}

}  // namespace

std::optional<std::int16_t> displayRound(double x) {
    // Rejects NaN as well as everything that cannot round into the range.
    if (!(x > -32769.0 && x < 32768.0)) return std::nullopt;
    const double below = std::floor(x);
    const double fraction = x - below;  // exact for every double of this range
    double rounded = below;
    if (fraction > 0.5) {
        rounded = below + 1.0;
    } else if (fraction == 0.5) {
        rounded = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    }
    if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

void appendNumberToText(std::string& out, double x) {
    if (std::isnan(x)) {
        out += "NaN";
        return;
    }
    if (std::isinf(x)) {
        out += x > 0 ? "Infinity" : "-Infinity";
        return;
    }
    if (x == 0.0) {
        out += '0';
        return;
    }
    // Whole numbers below 1E+15 are their own 15-digit rounding.
    if (std::fabs(x) < PLAIN_LIMIT && x == std::trunc(x)) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(x)).ptr;
        out.append(digits, end);
        return;
    }

    // The value rounded to 15 significant digits: d.dddddddddddddde+XX.
    char scientific[32];
    const auto end =
        std::to_chars(scientific, scientific + sizeof scientific, std::fabs(x), std::chars_format::scientific,
                      SIGNIFICANT_DIGITS - 1)
            .ptr;
    char digits[SIGNIFICANT_DIGITS];
    int digitCount = 0;
    const char* p = scientific;
    for (; *p != 'e'; ++p) {
        if (*p != '.') digits[digitCount++] = *p;
    }
    int exponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    while (digitCount > 1 && digits[digitCount - 1] == '0') --digitCount;

    if (x < 0) out += '-';
    if (exponent > LARGEST_PLAIN_EXPONENT || exponent < SMALLEST_PLAIN_EXPONENT) {
        out += digits[0];
        if (digitCount > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(digitCount - 1));
        }
        appendExponent(out, exponent);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, static_cast<std::size_t>(digitCount));
    } else {
        const int integerDigits = exponent + 1;
        for (int i = 0; i < integerDigits; ++i) out += i < digitCount ? digits[i] : '0';
        if (digitCount > integerDigits) {
            out += '.';
            out.append(digits + integerDigits, static_cast<std::size_t>(digitCount - integerDigits));
        }
    }
}

void appendNumberText(std::string& out, double x) {
    if (!(x < 0.0)) out += ' ';
    appendNumberToText(out, x);
}

std::string numberToText(double x) {
    std::string text;
    appendNumberToText(text, x);
    return text;
}

std::string numberText(double x) {
    std::string text;
    appendNumberText(text, x);
    return text;
}

void appendField4(std::string& out, std::string_view text) {
    if (text.size() < 4) out.append(4 - text.size(), ' ');
    out += text;
}

std::string field4(const std::string& text) {
    std::string out;
    appendField4(out, text);
    return out;
}

}  // namespace ventolux
