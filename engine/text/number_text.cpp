#include "text/number_text.hpp"

#include <algorithm>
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

// Speed: a decimal of at most SHORT_DECIMALS places and fewer than 15
// digits (a typed Storm 2 direction of 274.4, an EHI of 3.3) is written
// from its digits as a whole number, without the general 15-digit
// conversion, which costs more than the rest of the number writer. Without
// this path ventolux-report runs 3-4 % more instructions per profile; without
// it, readNumber's short path and LineWriter's whole numbers, 16-22 % more:
// 1.32-1.47 x the reference build's instructions, where its time may grow to
// 1.5 x at the most (docs/performance.md).
constexpr int SHORT_DECIMALS = 4;
constexpr double SHORT_LIMIT = 1e14;

// Writes x when it is the nearest double to such a decimal and returns
// nullptr otherwise. Such an x lies within half a unit of its last binary
// place of the decimal, far closer than half a step of the 15-digit grid
// the decimal sits on, so the decimal is x's 15-digit rounding. Its
// magnitude is at least 1E-4 and below 1E+14: always the plain form.
char* writeShortDecimal(char* out, double x) {
    static constexpr double POWERS[SHORT_DECIMALS + 1] = {1e0, 1e1, 1e2, 1e3, 1e4};
    const double magnitude = std::fabs(x);
    for (int places = 1; places <= SHORT_DECIMALS; ++places) {
        const double whole = std::nearbyint(magnitude * POWERS[places]);
        if (!(whole < SHORT_LIMIT)) return nullptr;
        if (whole / POWERS[places] != magnitude) continue;

        char digits[NUMBER_TEXT_MAX];
        const int count =
            static_cast<int>(std::to_chars(digits, digits + sizeof digits, static_cast<long long>(whole)).ptr - digits);
        // x is not whole, so some fraction digit is not zero.
        int shown = count;
        while (digits[shown - 1] == '0') --shown;

        if (x < 0) *out++ = '-';
        const int integerDigits = count - places;
        if (integerDigits > 0) {
            out = writeText(out, std::string_view(digits, static_cast<std::size_t>(integerDigits)));
        } else {
            *out++ = '0';
        }
        *out++ = '.';
        for (int i = integerDigits; i < 0; ++i) *out++ = '0';
        const int first = std::max(integerDigits, 0);
        return writeText(out, std::string_view(digits + first, static_cast<std::size_t>(shown - first)));
    }
    return nullptr;
}

}  // namespace

char* writeNumberToText(char* out, double x) {
    if (std::isnan(x)) return writeText(out, "NaN");
    if (std::isinf(x)) return writeText(out, x > 0 ? "Infinity" : "-Infinity");
    if (x == 0.0) return writeText(out, "0");
    // Whole numbers below 1E+15 are their own 15-digit rounding.
    if (std::fabs(x) < PLAIN_LIMIT && x == std::trunc(x)) {
        return writeWholeToText(out, static_cast<long long>(x));
    }
    if (char* end = writeShortDecimal(out, x)) return end;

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
