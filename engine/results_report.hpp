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

// A computed value that the report would print but display rounding cannot
// hold, named as the report names it ("0-3 KM HELICITY", "Storm 2 0-3 KM SRH",
// "Storm 1 SR wind at 800 mb", "EHI").
struct UndisplayableValue {
    std::string quantity;
    double value = 0.0;  // unrounded; for the EHI the index before rounding
};

// The first such value in report order; nullopt when every value fits.
std::optional<UndisplayableValue> firstUndisplayableValue(ElevationCategory category, const ProfileResults& results);

// Lines from the rewritten texts and the results. The caller has checked
// (calculate does) that every displayed value rounds inside 16 bits.
ResultsReport buildResultsReport(ElevationCategory category, const WindProfile& rewritten,
                                 const ProfileResults& results);
// The same lines written over those of `into`, reusing their storage; for
// callers that build many reports one after another.
void buildResultsReport(ElevationCategory category, const WindProfile& rewritten, const ProfileResults& results,
                        ResultsReport& into);

}  // namespace ventolux
