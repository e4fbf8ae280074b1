#pragma once
// The report lines of one calculation and the rounding of rewritten fields.

#include <optional>
#include <string>
#include <string_view>

#include "kinematics/profile_results.hpp"
#include "report/report_lines.hpp"
#include "report/report_range.hpp"
#include "text/wind_profile.hpp"

namespace ventolux {

struct ResultsReport {
    ReportLines resultsLines;     // 54 lines (52 on High)
    ReportLines fixedWidthLines;  // 53 lines (51 on High)
};

// The whole number of a field text without a leading blank ("12.5" -> "12");
// nullopt when the text is not a number or rounds outside 16 bits.
std::optional<std::string> roundFieldText(std::string_view text);
// The same for the number a field text holds, once it has been read.
std::optional<std::string> roundFieldText(double value);

// The report of the rewritten texts and the results, written over the lines
// of `into` (whose storage is reused). The caller has checked (calculate
// does) that every displayed value rounds inside 16 bits.
void buildResultsReport(ElevationCategory category, const WindProfile& rewritten, const ProfileResults& results,
                        ResultsReport& into);

}  // namespace ventolux
