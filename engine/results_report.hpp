#pragma once
// The report lines of one calculation and the rounding of rewritten fields.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "profile_results.hpp"
#include "report_lines.hpp"
#include "wind_profile.hpp"

namespace ventolux {

struct ResultsReport {
    ReportLines resultsLines;     // 54 lines (52 on High)
    ReportLines fixedWidthLines;  // 53 lines (51 on High)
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

// A field text the report shows and the number readNumber reads from it
// (nullopt when it is not a number: the report then shows the text itself).
struct ReportField {
    std::string_view text;
    std::optional<double> value;
};
struct ReportDirSpeed {
    ReportField dir;
    ReportField speed;
};
// The fields of one report, already read: the levels surface first (the
// first levelCount of them), Storm 1 and Storm 2, CAPE.
struct ReportFields {
    std::size_t levelCount = 0;
    std::array<ReportDirSpeed, MAX_LEVELS> levels{};
    std::array<ReportDirSpeed, 2> storms{};
    ReportField cape;
};

// Lines from the rewritten texts and the results. The caller has checked
// (calculate does) that every displayed value rounds inside 16 bits.
ResultsReport buildResultsReport(ElevationCategory category, const WindProfile& rewritten,
                                 const ProfileResults& results);
// The same lines written over those of `into`, reusing their storage; for
// callers that build many reports one after another.
void buildResultsReport(ElevationCategory category, const WindProfile& rewritten, const ProfileResults& results,
                        ResultsReport& into);
// The same from fields whose numbers the caller has read already (calculate
// has them from the calculation), so that no text is read twice.
void buildResultsReport(ElevationCategory category, const ReportFields& rewritten, const ProfileResults& results,
                        ResultsReport& into);

}  // namespace ventolux
