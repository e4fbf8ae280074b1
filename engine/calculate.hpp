#pragma once
// The whole Calculate action of a calculator window as one function, shared by
// the windows and the report tool: a refusal always comes before any field
// text or line changes.

#include <string>
#include <vector>

#include "profile_results.hpp"
#include "results_report.hpp"
#include "wind_profile.hpp"

namespace ventolux {

enum class CalculateStatus {
    Done,
    Incomplete,  // some text is empty
    NotANumber,  // a field text is not a number
    OutOfRange,  // a field text or a computed value cannot be displayed
};

struct CalculateOutcome {
    CalculateStatus status = CalculateStatus::Incomplete;
    // Chain index of the field at fault, -1 when none or when a computed
    // quantity is at fault.
    int fieldIndex = -1;
    // What is at fault: a field caption ("800 mb speed") or a report quantity
    // ("0-3 KM HELICITY").
    std::string subject;
    // The field's text, or the value that cannot be displayed.
    std::string text;
    // On Done: every field text in chain order after the rewrite (levels and
    // Storm 1 rounded, Storm 2 and CAPE as typed), the report and the results.
    std::vector<std::string> rewrittenTexts;
    ResultsReport report;
    ProfileResults results;

    // The text a message box or the report tool shows for a refusal;
    // "All fields are required!" when incomplete.
    std::string message() const;
};

CalculateOutcome calculate(const WindProfile& typed);

}  // namespace ventolux
