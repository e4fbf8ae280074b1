#include "number_text.hpp"

#include <algorithm>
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

char* writeText(char* out, std::string_view text) {
    for (const char c : text) *out++ = c;
    return out;
}

// A decimal of at most SHORT_DECIMALS places and fewer than 15 digits: the
// quotient of a whole number below 1E+14 and a power of ten.
constexpr int SHORT_DECIMALS = 4;
constexpr double SHORT_LIMIT = 1e14;

// Writes x when it is the nearest double to such a decimal (a typed CAPE of
// 1500.75, a direction of 240.5) and returns nullptr otherwise. Then x lies
// within half a unit of its last binary place of the decimal, far closer
// than half a step of the 15-digit grid the decimal sits on, so the decimal
// is x's 15-digit rounding and no general conversion is needed. Its
// magnitude is at least 1E-4 and below 1E+14: always the plain form.
char* writeShortDecimal(char* out, double x) {
    static constexpr double POWERS[SHORT_DECIMALS + 1] = {1e0, 1e1, 1e2, 1e3, 1e4};
    for (int places = 1; places <= SHORT_DECIMALS; ++places) {
        const double whole = std::nearbyint(std::fabs(x) * POWERS[places]);
        if (!(whole < SHORT_LIMIT)) return nullptr;
        if (whole / POWERS[places] != std::fabs(x)) continue;

        char digits[NUMBER_TEXT_MAX];
        const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(whole)).ptr;
        const int count = static_cast<int>(end - digits);
        // x is not whole, so some fraction digit is not zero and there is a point.
        int shown = count;
        while (shown > count - places && digits[shown - 1] == '0') --shown;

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
        out = writeText(out, std::string_view(digits + first, static_cast<std::size_t>(shown - first)));
        return out;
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
        return std::to_chars(out, out + NUMBER_TEXT_MAX, static_cast<long long>(x)).ptr;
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

void appendNumberToText(std::string& out, double x) {
    char text[NUMBER_TEXT_MAX];
    out.append(text, writeNumberToText(text, x));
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
