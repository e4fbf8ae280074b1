#include "calculate.hpp"

#include "number_text.hpp"

namespace ventolux {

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
    CalculateOutcome outcome;
    calculate(typed, outcome);
    return outcome;
}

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

    std::vector<std::string>& texts = outcome.rewrittenTexts;
    texts.resize(static_cast<std::size_t>(fieldCount(category)));
    std::size_t at = 0;
    for (const DirSpeedTexts& level : typed.levelTexts) {
        texts[at++] = level.dirText;
        texts[at++] = level.speedText;
    }
    for (const DirSpeedTexts& storm : typed.stormTexts) {
        texts[at++] = storm.dirText;
        texts[at++] = storm.speedText;
    }
    texts[at] = typed.capeText;

    if (computed.status == ProfileStatus::NotANumber) {
        const int i = computed.badField;
        return refuse(CalculateStatus::NotANumber, i, fieldCaption(category, i), texts[static_cast<std::size_t>(i)]);
    }

    // The level and Storm 1 fields are rewritten; Storm 2 and CAPE keep their texts.
    const int rewrittenCount = 2 * levelCount(category) + 2;
    for (int i = 0; i < rewrittenCount; ++i) {
        std::string& text = texts[static_cast<std::size_t>(i)];
        std::optional<std::string> rounded = roundFieldText(text);
        if (!rounded) return refuse(CalculateStatus::OutOfRange, i, fieldCaption(category, i), text);
        text = std::move(*rounded);
    }

    if (const std::optional<UndisplayableValue> bad = firstUndisplayableValue(category, computed.results)) {
        return refuse(CalculateStatus::OutOfRange, -1, bad->quantity, numberToText(bad->value));
    }

    WindProfile rewritten = typed;
    for (std::size_t i = 0; i < rewritten.levelTexts.size(); ++i) {
        rewritten.levelTexts[i] = {texts[2 * i], texts[2 * i + 1]};
    }
    rewritten.stormTexts[0] = {texts[2 * rewritten.levelTexts.size()], texts[2 * rewritten.levelTexts.size() + 1]};

    outcome.status = CalculateStatus::Done;
    outcome.fieldIndex = -1;
    outcome.subject.clear();
    outcome.text.clear();
    outcome.results = computed.results;
    buildResultsReport(category, rewritten, computed.results, outcome.report);
}

}  // namespace ventolux
