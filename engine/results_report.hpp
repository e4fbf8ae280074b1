#pragma once
// The report lines of one calculation and the rounding of rewritten fields.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile_results.hpp"
#include "wind_profile.hpp"

namespace ventolux {

struct ResultsReport {
    std::vector<std::string> resultsLines;     // 54 lines (52 on High)
    std::vector<std::string> fixedWidthLines;  // 53 lines (51 on High)
};

// The whole number of a field text without a leading blank ("12.5" -> "12");
// nullopt when the text is not a number or rounds outside 16 bits.
std::optional<std::string> roundFieldText(std::string_view text);

// Lines from the rewritten texts and the results. The caller has checked
// (calculate does) that every displayed value rounds inside 16 bits.
ResultsReport buildResultsReport(ElevationCategory category, const WindProfile& rewritten,
                                 const ProfileResults& results);

}  // namespace ventolux
