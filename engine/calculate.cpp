#include "calculate.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

#include "number_text.hpp"

namespace ventolux {

namespace {

// A field text in quotes for a message; a long one only by its first
// QUOTED_CHARACTERS characters, an ellipsis and its length, so that a pasted
// megabyte makes a message of one line. Characters are counted as UTF-8, the
// encoding the windows pass their texts in.
constexpr std::size_t QUOTED_CHARACTERS = 40;

bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

std::string quoted(const std::string& text) {
    const std::size_t characters = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), startsCharacter));
    if (characters <= QUOTED_CHARACTERS) return "\"" + text + "\"";
    std::size_t cut = 0;  // the start of the first character left out
    for (std::size_t seen = 0; cut < text.size(); ++cut) {
        if (startsCharacter(text[cut]) && seen++ == QUOTED_CHARACTERS) break;
    }
    std::string start = "\"";
    start.append(text, 0, cut);
    return start + "...\" (" + std::to_string(characters) + " characters)";
}

}  // namespace

std::string CalculateOutcome::message() const {
    switch (status) {
        case CalculateStatus::Done: return "";
        case CalculateStatus::Incomplete: return "All fields are required!";
        case CalculateStatus::NotANumber:
            return "The " + subject + " field holds " + quoted(text) + ", which is not a number.";
        case CalculateStatus::OutOfRange:
            if (fieldIndex >= 0) {
                return "The " + subject + " field holds " + quoted(text) +
                       ", which cannot be rounded to a whole number from -32768 to 32767.";
            }
            if (subject == "EHI") {
                return "The EHI comes out as " + text + ", which the report cannot show (at most 3276.7).";
            }
            return "The " + subject + " comes out as " + text +
                   ", which the report cannot show as a whole number from -32768 to 32767.";
    }
    return "";
}

CalculateOutcome calculate(const WindProfile& typed) {
    CalculateOutcome outcome;
    calculate(typed, outcome);
    return outcome;
}

namespace {

// The text of a field by its chain index.
const std::string& chainText(const WindProfile& profile, int chainIndex) {
    const std::size_t i = static_cast<std::size_t>(chainIndex);
    const std::size_t levelFields = 2 * profile.levelTexts.size();
    if (i < levelFields) {
        const DirSpeedTexts& level = profile.levelTexts[i / 2];
        return i % 2 == 0 ? level.dirText : level.speedText;
    }
    if (i < levelFields + 4) {
        const DirSpeedTexts& storm = profile.stormTexts[(i - levelFields) / 2];
        return (i - levelFields) % 2 == 0 ? storm.dirText : storm.speedText;
    }
    return profile.capeText;
}

}  // namespace

void calculate(const WindProfile& typed, CalculateOutcome& outcome) {
    const ElevationCategory category = typed.category;
    const auto refuse = [&outcome](CalculateStatus status, int fieldIndex, std::string subject, std::string text) {
        outcome.status = status;
        outcome.fieldIndex = fieldIndex;
        outcome.subject = std::move(subject);
        outcome.text = std::move(text);
        outcome.rewrittenTexts.clear();
        outcome.report.resultsLines.clear();
        outcome.report.fixedWidthLines.clear();
        outcome.results = ProfileResults{};
    };

    const ProfileOutcome computed = computeProfile(typed);
    if (computed.status == ProfileStatus::Incomplete) return refuse(CalculateStatus::Incomplete, -1, "", "");
    if (computed.status == ProfileStatus::NotANumber) {
        const int i = computed.badField;
        return refuse(CalculateStatus::NotANumber, i, fieldCaption(category, i), chainText(typed, i));
    }

    // The level and Storm 1 fields are rewritten with the display rounding of
    // the number each holds (what roundFieldText gives for its text); Storm 2
    // and CAPE keep their texts. shown holds the numbers of the texts after
    // the rewrite, for the report.
    const int fields = fieldCount(category);
    const int rewrittenCount = 2 * levelCount(category) + 2;
    std::array<double, MAX_FIELDS> shown = computed.fieldValues;
    std::vector<std::string>& texts = outcome.rewrittenTexts;
    texts.resize(static_cast<std::size_t>(fields));
    for (int i = 0; i < fields; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (i >= rewrittenCount) {
            texts[at] = chainText(typed, i);
            continue;
        }
        const std::optional<std::int16_t> whole = displayRound(shown[at]);
        if (!whole) return refuse(CalculateStatus::OutOfRange, i, fieldCaption(category, i), chainText(typed, i));
        shown[at] = *whole;
        char digits[8];
        texts[at].assign(digits, std::to_chars(digits, digits + sizeof digits, *whole).ptr);
    }

    if (const std::optional<UndisplayableValue> bad = firstUndisplayableValue(category, computed.results)) {
        return refuse(CalculateStatus::OutOfRange, -1, bad->quantity, numberToText(bad->value));
    }

    ReportFields report;
    report.levelCount = static_cast<std::size_t>(levelCount(category));
    const auto field = [&texts, &shown](std::size_t i) { return ReportField{texts[i], shown[i]}; };
    for (std::size_t i = 0; i < report.levelCount; ++i) report.levels[i] = {field(2 * i), field(2 * i + 1)};
    const std::size_t stormAt = 2 * report.levelCount;
    for (std::size_t k = 0; k < 2; ++k) report.storms[k] = {field(stormAt + 2 * k), field(stormAt + 2 * k + 1)};
    report.cape = field(stormAt + 4);

    outcome.status = CalculateStatus::Done;
    outcome.fieldIndex = -1;
    outcome.subject.clear();
    outcome.text.clear();
    outcome.results = computed.results;
    buildResultsReport(category, report, computed.results, outcome.report);
}

}  // namespace ventolux
