#include "report/calculate.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "text/field_captions.hpp"
#include "text/number_text.hpp"

namespace ventolux {

namespace {

// A field text in quotes for a message; a long one only by its first
// QUOTED_CHARACTERS characters, an ellipsis and its length, so that a pasted
// megabyte makes a message of one line. Characters are counted as UTF-8, the
// encoding the windows pass their texts in.
constexpr std::size_t QUOTED_CHARACTERS = 40;

inline bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

std::string quoted(const std::string& text) {
    // A plain loop the compiler keeps tight: a pasted text may hold millions of bytes.
    std::size_t characters = 0;
    for (const char byte : text) characters += startsCharacter(byte) ? 1 : 0;
    if (characters <= QUOTED_CHARACTERS) return "\"" + text + "\"";
    std::size_t cut = 0;  // the start of the first character left out
    for (std::size_t seen = 0; cut < text.size(); ++cut) {
        if (startsCharacter(text[cut]) && seen++ == QUOTED_CHARACTERS) break;
    }
    std::string start = "\"";
    start.append(text, 0, cut);
    return start + "...\" (" + std::to_string(characters) + " characters)";
}

// The refusal of a value computed from the fields, with its unit and the
// fields it comes from when known.
std::string computedValueMessage(const CalculateOutcome& outcome) {
    const std::string value = outcome.unit.empty() ? outcome.text : outcome.text + " " + outcome.unit;
    const std::string from = outcome.sources.empty() ? "" : " It comes from " + outcome.sources + ".";
    if (outcome.subject == "EHI") {
        return "The EHI comes out as " + value + ", which the report cannot show (at most 3276.7)." + from;
    }
    return "The " + outcome.subject + " comes out as " + value +
           ", which the report cannot show as a whole number from -32768 to 32767." + from;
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
            return computedValueMessage(*this);
    }
    return "";
}

namespace {

// The status of outcome and what is at fault, if anything; nothing of what
// an earlier calculation left there is kept.
void setStatus(CalculateOutcome& outcome, CalculateStatus status, int fieldIndex, std::string_view subject,
               std::string_view text) {
    outcome.status = status;
    outcome.fieldIndex = fieldIndex;
    outcome.subject = subject;
    outcome.text = text;
    outcome.unit.clear();
    outcome.sources.clear();
    outcome.focusFieldIndex = fieldIndex;
}

// Leaves a refusal in outcome: what is at fault, and no texts, lines or results.
void refuse(CalculateOutcome& outcome, CalculateStatus status, int fieldIndex, std::string_view subject,
            std::string_view text) {
    setStatus(outcome, status, fieldIndex, subject, text);
    outcome.rewritten = WindProfile{};
    outcome.report.resultsLines.clear();
    outcome.report.fixedWidthLines.clear();
    outcome.results = ProfileResults{};
}

}  // namespace

void calculate(const WindProfile& typed, CalculateOutcome& outcome) {
    const ElevationCategory category = typed.category;
    const ProfileOutcome computed = computeProfile(typed);
    if (computed.status == ProfileStatus::Incomplete) return refuse(outcome, CalculateStatus::Incomplete, -1, "", "");
    if (computed.status == ProfileStatus::NotANumber) {
        const int i = computed.badField;
        return refuse(outcome, CalculateStatus::NotANumber, i, fieldCaption(category, i), chainText(typed, i));
    }

    // The level and Storm 1 fields are rewritten with the whole numbers of
    // what computeProfile read from them; Storm 2 and CAPE keep their texts.
    // Every text is a number here, so a field that cannot be rounded lies
    // outside the 16-bit range. The profile is copied only once every field
    // has its whole number, so a refused megabyte text is not copied.
    constexpr int storm1Fields = 2;
    const int rewrittenCount = 2 * levelCount(category) + storm1Fields;
    std::array<std::string, 2 * MAX_LEVELS + storm1Fields> wholeTexts;
    for (int i = 0; i < rewrittenCount; ++i) {
        std::optional<std::string> whole = roundFieldText(computed.fieldValues[static_cast<std::size_t>(i)]);
        if (!whole) {
            return refuse(outcome, CalculateStatus::OutOfRange, i, fieldCaption(category, i), chainText(typed, i));
        }
        wholeTexts[static_cast<std::size_t>(i)] = std::move(*whole);
    }

    if (const std::optional<UndisplayableValue> bad = firstUndisplayableValue(category, computed.results)) {
        refuse(outcome, CalculateStatus::OutOfRange, -1, bad->quantity, numberToText(bad->value));
        outcome.unit = bad->unit;
        outcome.sources = fieldsCaption(category, bad->sourceFields);
        outcome.focusFieldIndex = bad->sourceFields.empty() ? -1 : bad->sourceFields.front();
        return;
    }

    WindProfile& rewritten = outcome.rewritten;
    rewritten = typed;
    for (int i = 0; i < rewrittenCount; ++i) {
        chainText(rewritten, i) = std::move(wholeTexts[static_cast<std::size_t>(i)]);
    }

    setStatus(outcome, CalculateStatus::Done, -1, "", "");
    outcome.results = computed.results;
    buildResultsReport(category, rewritten, computed.results, outcome.report);
}

}  // namespace ventolux
