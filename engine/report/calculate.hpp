#pragma once
// The whole Calculate action of a calculator window as one function, shared by
// the windows and the report tool: a refusal always comes before any field
// text or line changes.

#include <string>
#include <vector>

#include "kinematics/profile_results.hpp"
#include "report/results_report.hpp"
#include "text/wind_profile.hpp"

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
    // For a computed value: its unit ("kt", "m/s", "m2/s2", "degrees"; empty
    // for the BRN and the EHI) and the typed fields it comes from, as a
    // message names them ("the Storm 2 speed field").
    std::string unit;
    std::string sources;
    // Chain index of the field to look at first after a refusal: the field
    // at fault, or the first field a computed value comes from (a storm's
    // speed for that storm's values, the CAPE for the BRN and the EHI, else
    // the surface speed); -1 when the profile is incomplete.
    int focusFieldIndex = -1;
    // On Done: the profile after the rewrite (levels and Storm 1 rounded,
    // Storm 2 and CAPE as typed), the report and the results. On a refusal
    // the profile holds no texts and the report no lines.
    WindProfile rewritten;
    ResultsReport report;
    ProfileResults results;

    // The text a message box or the report tool shows for a refusal;
    // "All fields are required!" when incomplete.
    std::string message() const;
};

// Leaves in outcome the report of typed or its refusal. An outcome passed
// again keeps its storage: the report tool calculates every profile of a
// file into one.
void calculate(const WindProfile& typed, CalculateOutcome& outcome);

}  // namespace ventolux
