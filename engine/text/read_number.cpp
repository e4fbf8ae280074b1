#include "text/number_text.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace ventolux {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal text checked against the accepted grammar, with what is needed
// to tell an underflow from an overflow.
struct DecimalShape {
    bool valid = false;
    bool negative = false;
    // Decimal exponent of the leading significant digit (1 for 12.5, -3 for
    // 0.0012e0); meaningful when the text has a nonzero digit.
    long magnitude = 0;
};

DecimalShape checkDecimal(std::string_view s) {
    DecimalShape shape;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        shape.negative = s[i] == '-';
        ++i;
    }
    // Runs of digits are counted in tight loops: a pasted text may hold
    // millions of them, and Calculate refuses such a text without a
    // noticeable wait.
    const auto digitRun = [&s](std::size_t from) {
        std::size_t to = from;
        while (to < s.size() && isDigit(s[to])) ++to;
        return static_cast<long>(to - from);
    };
    // Zeros eight at a time, then one by one.
    const auto zeroRun = [&s](std::size_t from) {
        constexpr std::uint64_t EIGHT_ZEROS = 0x3030303030303030;
        std::size_t to = from;
        for (std::uint64_t word = 0; to + sizeof word <= s.size(); to += sizeof word) {
            std::memcpy(&word, s.data() + to, sizeof word);
            if (word != EIGHT_ZEROS) break;
        }
        while (to < s.size() && s[to] == '0') ++to;
        return static_cast<long>(to - from);
    };
    const long leadingZeros = zeroRun(i);
    i += static_cast<std::size_t>(leadingZeros);
    const long intDigits = digitRun(i);  // after the leading zeros: the first is not zero
    i += static_cast<std::size_t>(intDigits);
    long fractionZeros = 0;  // fraction zeros before the first nonzero digit
    long fractionDigits = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (intDigits == 0) {
            fractionZeros = zeroRun(i);
            i += static_cast<std::size_t>(fractionZeros);
        }
        const long rest = digitRun(i);
        i += static_cast<std::size_t>(rest);
        fractionDigits = fractionZeros + rest;
    }
    if (leadingZeros + intDigits + fractionDigits == 0) return shape;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            ++i;
        }
        // The digits before the exponent shift the magnitude by less than the
        // text's length, so once the exponent passes that length by more than
        // a double's range its sign alone says overflow or underflow: it stops
        // growing there, and neither it nor the magnitude can wrap around for
        // a text of any length.
        const long saturation = static_cast<long>(s.size()) + 1000;
        std::size_t exponentDigits = 0;
        for (; i < s.size() && isDigit(s[i]); ++i, ++exponentDigits) {
            if (exponent <= saturation) exponent = exponent * 10 + (s[i] - '0');
        }
        if (exponentDigits == 0) return shape;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != s.size()) return shape;
    shape.valid = true;
    shape.magnitude = intDigits > 0 ? intDigits - 1 + exponent : exponent - fractionZeros - 1;
    return shape;
}

// Speed: the texts people type and the rewrite writes ("95", "-12.5",
// "274.4") are read in one loop, without the general grammar check and
// conversion. Such a text is an optional sign and at most 15 digits with at
// most one point: its digits form a whole number below 2^53 and its power
// of ten is exact in a double, so one division rounds to the exact value.
// Without this path ventolux-report runs 10-14 % more instructions per
// profile (callgrind, Low / Mid / High: 44,740 / 48,458 / 43,816 against
// 40,790 / 42,586 / 38,569); without it, the number writer's short decimals
// and LineWriter's whole numbers, 16-22 % more: 1.32-1.47 x the reference
// build's instructions, where its time may grow to 1.5 x at the most
// (docs/performance.md).
// nullopt: not such a text (it may still be a number).
std::optional<double> readShortDecimal(std::string_view s) {
    static constexpr double POWERS[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int MAX_DIGITS = 15;
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) ++i;
    std::uint64_t digits = 0;
    int digitCount = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (isDigit(c)) {
            if (++digitCount > MAX_DIGITS) return std::nullopt;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            fractionDigits += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digitCount == 0) return std::nullopt;
    const double value = static_cast<double>(digits) / POWERS[fractionDigits];
    return negative ? -value : value;
}

}  // namespace

std::optional<double> readNumber(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    std::string_view number = text.substr(first, last - first);
    if (const std::optional<double> value = readShortDecimal(number)) return value;
    const DecimalShape shape = checkDecimal(number);
    if (!shape.valid) return std::nullopt;
    // The conversion takes no plus sign; the grammar has been checked above,
    // so it sees nothing but a plain decimal text.
    if (number.front() == '+') number.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small to hold is a number that reads as zero; too large is not a number.
        if (shape.magnitude < 0) return shape.negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

}  // namespace ventolux
