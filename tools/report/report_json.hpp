#pragma once
// One calculation as a JSON object on one line: the rewritten field texts and
// every computed member unrounded (the EHI in tenths, as computed).

#include <string>

#include "report/calculate.hpp"
#include "source_comment.hpp"

namespace ventolux {

// Appends the object (without a line end) to out. With the comment that
// preceded the profile line, the object names its "source", "station" and
// "time" after its "line" (null where the comment names none).
void appendResultsJson(std::string& out, long lineNumber, ElevationCategory category, const CalculateOutcome& outcome,
                       const SourceComment* source = nullptr);

}  // namespace ventolux
