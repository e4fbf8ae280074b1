#include "number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace ventolux {

namespace {

constexpr int SIGNIFICANT_DIGITS = 15;
// Magnitudes from 1E+15 up and below 1E-5 are written in exponent form.
constexpr int LARGEST_PLAIN_EXPONENT = 14;
constexpr int SMALLEST_PLAIN_EXPONENT = -5;

// Below this every whole double is exact and has at most 15 digits.
constexpr double PLAIN_LIMIT = 1e15;

char* writeText(char* out, std::string_view text) {
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace

char* writeNumberToText(char* out, double x) {
    if (std::isnan(x)) return writeText(out, "NaN");
    if (std::isinf(x)) return writeText(out, x > 0 ? "Infinity" : "-Infinity");
    if (x == 0.0) return writeText(out, "0");
    // Whole numbers below 1E+15 are their own 15-digit rounding.
    if (std::fabs(x) < PLAIN_LIMIT && x == std::trunc(x)) {
        return std::to_chars(out, out + NUMBER_TEXT_MAX, static_cast<long long>(x)).ptr;
    }

    // The value rounded to 15 significant digits: d.dddddddddddddde+XX.
    char scientific[NUMBER_TEXT_MAX];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(x),
                                    std::chars_format::scientific, SIGNIFICANT_DIGITS - 1)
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

    if (x < 0) *out++ = '-';
    if (exponent > LARGEST_PLAIN_EXPONENT || exponent < SMALLEST_PLAIN_EXPONENT) {
        *out++ = digits[0];
        if (digitCount > 1) {
            *out++ = '.';
            for (int i = 1; i < digitCount; ++i) *out++ = digits[i];
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) *out++ = '0';
        return std::to_chars(out, out + 4, magnitude).ptr;
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = 0; i < -exponent - 1; ++i) *out++ = '0';
        for (int i = 0; i < digitCount; ++i) *out++ = digits[i];
        return out;
    }
    const int integerDigits = exponent + 1;
    for (int i = 0; i < integerDigits; ++i) *out++ = i < digitCount ? digits[i] : '0';
    if (digitCount > integerDigits) {
        *out++ = '.';
        for (int i = integerDigits; i < digitCount; ++i) *out++ = digits[i];
    }
    return out;
}

std::string numberToText(double x) {
    char text[NUMBER_TEXT_MAX];
    return std::string(text, writeNumberToText(text, x));
}

}  // namespace ventolux
