#include "number_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ventolux {

namespace {

constexpr int SIGNIFICANT_DIGITS = 15;
// Magnitudes from 1E+15 up and below 1E-5 are written in exponent form.
constexpr int LARGEST_PLAIN_EXPONENT = 14;
constexpr int SMALLEST_PLAIN_EXPONENT = -5;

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

std::string numberToText(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    if (x == 0.0) return "0";

    // The value rounded to 15 significant digits: d.dddddddddddddde+XX.
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.*e", SIGNIFICANT_DIGITS - 1, std::fabs(x));
    char digits[SIGNIFICANT_DIGITS];
    int digitCount = 0;
    const char* p = scientific;
    for (; *p != 'e'; ++p) {
        if (*p != '.') digits[digitCount++] = *p;
    }
    const int exponent = std::atoi(p + 1);
    while (digitCount > 1 && digits[digitCount - 1] == '0') --digitCount;

    std::string text;
    if (x < 0) text += '-';
    if (exponent > LARGEST_PLAIN_EXPONENT || exponent < SMALLEST_PLAIN_EXPONENT) {
        text += digits[0];
        if (digitCount > 1) {
            text += '.';
            text.append(digits + 1, static_cast<std::size_t>(digitCount - 1));
        }
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        text += tail;
    } else if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text.append(digits, static_cast<std::size_t>(digitCount));
    } else {
        const int integerDigits = exponent + 1;
        for (int i = 0; i < integerDigits; ++i) text += i < digitCount ? digits[i] : '0';
        if (digitCount > integerDigits) {
            text += '.';
            text.append(digits + integerDigits, static_cast<std::size_t>(digitCount - integerDigits));
        }
    }
    return text;
}

std::string numberText(double x) {
    std::string text = numberToText(x);
    if (!(x < 0.0)) text.insert(text.begin(), ' ');
    return text;
}

std::string field4(const std::string& text) {
    if (text.size() >= 4) return text;
    return std::string(4 - text.size(), ' ') + text;
}

}  // namespace ventolux
