#include "wind_profile.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace ventolux {

namespace {

const std::vector<std::string_view> LOW_LABELS{"SFC", "900", "800", "700", "600", "500", "450"};
const std::vector<std::string_view> MID_LABELS{"SFC", "850", "800", "700", "600", "500", "400"};
const std::vector<std::string_view> HIGH_LABELS{"SFC", "800", "700", "600", "500", "400"};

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
// Without this path ventolux-report ran 3-5 % more instructions per
// profile; without it, the number writer's short decimals and LineWriter's
// whole numbers, 19-23 % more, close to the 1.5 x of its earlier time it
// may take (docs/performance.md).
// nullopt: not such a text (it may still be a number).
std::optional<double> readShortDecimal(std::string_view s) {
    static constexpr double POWERS[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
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

std::optional<ElevationCategory> categoryFromName(std::string_view name) {
    if (name == "low") return ElevationCategory::Low;
    if (name == "mid") return ElevationCategory::Mid;
    if (name == "high") return ElevationCategory::High;
    return std::nullopt;
}

const char* categoryName(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low: return "low";
        case ElevationCategory::Mid: return "mid";
        case ElevationCategory::High: break;
    }
    return "high";
}

const char* categoryTitle(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low: return "Low";
        case ElevationCategory::Mid: return "Mid";
        case ElevationCategory::High: break;
    }
    return "High";
}

const std::vector<std::string_view>& levelLabels(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low: return LOW_LABELS;
        case ElevationCategory::Mid: return MID_LABELS;
        case ElevationCategory::High: break;
    }
    return HIGH_LABELS;
}

int levelCount(ElevationCategory category) { return static_cast<int>(levelLabels(category).size()); }

int fieldCount(ElevationCategory category) { return 2 * levelCount(category) + 5; }

std::vector<std::string> chainTexts(const WindProfile& profile) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(fieldCount(profile.category)));
    for (const DirSpeedTexts& level : profile.levelTexts) {
        texts.push_back(level.dirText);
        texts.push_back(level.speedText);
    }
    for (const DirSpeedTexts& storm : profile.stormTexts) {
        texts.push_back(storm.dirText);
        texts.push_back(storm.speedText);
    }
    texts.push_back(profile.capeText);
    return texts;
}

namespace {

template <class Profile>
auto& textAt(Profile& profile, int chainIndex) {
    const std::size_t i = static_cast<std::size_t>(chainIndex);
    const std::size_t levelFields = 2 * profile.levelTexts.size();
    if (i < levelFields) {
        auto& level = profile.levelTexts[i / 2];
        return i % 2 == 0 ? level.dirText : level.speedText;
    }
    const std::size_t stormFields = 2 * profile.stormTexts.size();
    if (i < levelFields + stormFields) {
        auto& storm = profile.stormTexts[(i - levelFields) / 2];
        return (i - levelFields) % 2 == 0 ? storm.dirText : storm.speedText;
    }
    return profile.capeText;
}

}  // namespace

const std::string& chainText(const WindProfile& profile, int chainIndex) { return textAt(profile, chainIndex); }
std::string& chainText(WindProfile& profile, int chainIndex) { return textAt(profile, chainIndex); }

WindProfile profileFromChain(ElevationCategory category, const std::vector<std::string>& texts) {
    auto at = [&texts](int i) {
        return static_cast<std::size_t>(i) < texts.size() ? texts[static_cast<std::size_t>(i)] : std::string();
    };
    WindProfile profile;
    profile.category = category;
    profile.levelTexts.resize(static_cast<std::size_t>(levelCount(category)));
    for (int i = 0; i < fieldCount(category); ++i) chainText(profile, i) = at(i);
    return profile;
}

std::string fieldCaption(ElevationCategory category, int chainIndex) {
    const int levels = levelCount(category);
    if (chainIndex < 0 || chainIndex >= fieldCount(category)) return "field " + std::to_string(chainIndex + 1);
    const std::string part = chainIndex % 2 == 0 ? "direction" : "speed";
    if (chainIndex < 2 * levels) {
        const std::string_view label = levelLabels(category)[static_cast<std::size_t>(chainIndex / 2)];
        if (chainIndex < 2) return std::string(label) + " " + part;
        return std::string(label) + " mb " + part;
    }
    if (chainIndex < 2 * levels + 4) {
        const int storm = (chainIndex - 2 * levels) / 2 + 1;
        return "Storm " + std::to_string(storm) + " " + part;
    }
    return "CAPE";
}

namespace {

std::string levelName(ElevationCategory category, int level) {
    const std::string label(levelLabels(category)[static_cast<std::size_t>(level)]);
    return level == 0 ? label : label + " mb";
}

// "A", "A and B", "A, B and C".
std::string joinedList(const std::vector<std::string>& items) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += i + 1 == items.size() ? " and " : ", ";
        joined += items[i];
    }
    return joined;
}

// "SFC to 450 mb" for three or more consecutive levels, else "SFC, 700 mb and 600 mb".
std::string levelsName(ElevationCategory category, std::vector<int> levels) {
    std::sort(levels.begin(), levels.end());
    const bool consecutive = levels.back() - levels.front() + 1 == static_cast<int>(levels.size());
    if (consecutive && levels.size() >= 3) {
        return levelName(category, levels.front()) + " to " + levelName(category, levels.back());
    }
    std::vector<std::string> names;
    for (const int level : levels) names.push_back(levelName(category, level));
    return joinedList(names);
}

}  // namespace

std::string fieldsCaption(ElevationCategory category, const std::vector<int>& chainIndexes) {
    const int fields = fieldCount(category);
    const int levelFields = 2 * levelCount(category);
    const auto named = [&chainIndexes](int i) {
        return std::find(chainIndexes.begin(), chainIndexes.end(), i) != chainIndexes.end();
    };
    const auto partName = [](int i) { return std::string(i % 2 == 0 ? "direction" : "speed"); };
    std::vector<std::string> parts;
    std::vector<bool> done(static_cast<std::size_t>(fields), false);
    std::vector<int> pairedLevels;  // levels with both fields named, in one part
    std::size_t levelsPart = 0;
    std::string levelsFields;  // "speed and direction", in the order first given
    for (const int i : chainIndexes) {
        if (i < 0 || i >= fields || done[static_cast<std::size_t>(i)]) continue;
        done[static_cast<std::size_t>(i)] = true;
        const int partner = i == fields - 1 ? i : i % 2 == 0 ? i + 1 : i - 1;
        if (partner == i || !named(partner)) {
            parts.push_back("the " + fieldCaption(category, i) + " field");
            continue;
        }
        done[static_cast<std::size_t>(partner)] = true;
        const std::string both = partName(i) + " and " + partName(partner);
        if (i < levelFields) {
            if (pairedLevels.empty()) {
                levelsPart = parts.size();
                levelsFields = both;
                parts.emplace_back();
            }
            pairedLevels.push_back(i / 2);
            continue;
        }
        parts.push_back("the Storm " + std::to_string((i - levelFields) / 2 + 1) + " " + both + " fields");
    }
    if (!pairedLevels.empty()) {
        parts[levelsPart] = "the " + levelsName(category, pairedLevels) + " " + levelsFields + " fields";
    }
    return joinedList(parts);
}

bool isComplete(const WindProfile& profile) {
    if (profile.levelTexts.size() != static_cast<std::size_t>(levelCount(profile.category))) return false;
    for (const DirSpeedTexts& level : profile.levelTexts) {
        if (level.dirText.empty() || level.speedText.empty()) return false;
    }
    for (const DirSpeedTexts& storm : profile.stormTexts) {
        if (storm.dirText.empty() || storm.speedText.empty()) return false;
    }
    return !profile.capeText.empty();
}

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
