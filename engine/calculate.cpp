#include "calculate.hpp"

#include "number_text.hpp"

namespace ventolux {

namespace {

CalculateOutcome refusal(CalculateStatus status, int fieldIndex, std::string subject, std::string text) {
    CalculateOutcome outcome;
    outcome.status = status;
    outcome.fieldIndex = fieldIndex;
    outcome.subject = std::move(subject);
    outcome.text = std::move(text);
    return outcome;
}

}  // namespace

std::string CalculateOutcome::message() const {
    switch (status) {
        case CalculateStatus::Done: return "";
        case CalculateStatus::Incomplete: return "All fields are required!";
        case CalculateStatus::NotANumber:
            return "The " + subject + " field holds \"" + text + "\", which is not a number.";
        case CalculateStatus::OutOfRange:
            if (fieldIndex >= 0) {
                return "The " + subject + " field holds \"" + text +
                       "\", which cannot be rounded to a whole number from -32768 to 32767.";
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
    const ElevationCategory category = typed.category;
    ProfileOutcome computed = computeProfile(typed);
    if (computed.status == ProfileStatus::Incomplete) return refusal(CalculateStatus::Incomplete, -1, "", "");

    std::vector<std::string> texts = chainTexts(typed);
    if (computed.status == ProfileStatus::NotANumber) {
        const int i = computed.badField;
        return refusal(CalculateStatus::NotANumber, i, fieldCaption(category, i), texts[static_cast<std::size_t>(i)]);
    }

    // The level and Storm 1 fields are rewritten; Storm 2 and CAPE keep their texts.
    const int rewrittenCount = 2 * levelCount(category) + 2;
    for (int i = 0; i < rewrittenCount; ++i) {
        std::string& text = texts[static_cast<std::size_t>(i)];
        std::optional<std::string> rounded = roundFieldText(text);
        if (!rounded) return refusal(CalculateStatus::OutOfRange, i, fieldCaption(category, i), text);
        text = std::move(*rounded);
    }

    if (const std::optional<UndisplayableValue> bad = firstUndisplayableValue(category, computed.results)) {
        return refusal(CalculateStatus::OutOfRange, -1, bad->quantity, numberToText(bad->value));
    }

    CalculateOutcome outcome;
    outcome.status = CalculateStatus::Done;
    outcome.report = buildResultsReport(category, profileFromChain(category, texts), computed.results);
    outcome.results = computed.results;
    outcome.rewrittenTexts = std::move(texts);
    return outcome;
}

}  // namespace ventolux
