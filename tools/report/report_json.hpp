#pragma once
// One calculation as a JSON object on one line: the rewritten field texts and
// every computed member unrounded (the EHI in tenths, as computed).

#include <string>

#include "report/calculate.hpp"

namespace ventolux {

// Appends the object (without a line end) to out.
void appendResultsJson(std::string& out, long lineNumber, ElevationCategory category, const CalculateOutcome& outcome);

}  // namespace ventolux
