#pragma once
// The figures of a sounding analysis as a row of texts under fixed column
// names: the rows of `ventolux-sounding --parameters` and of a window's
// Save as CSV or Copy. A value the analysis does not have is an empty text.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sounding/analysis.hpp"

namespace ventolux {

// The column names, in order: file, station, time, surface_pressure_hpa, ...
std::span<const std::string_view> parameterColumns();

// Whether a column holds text (file, station, time, category) rather than a number.
bool isTextColumn(std::size_t column);

// One text per column for the analysis of the file named `file` (the path
// as given). Numbers in fixed decimals: CAPE, CIN, heights, helicity and
// directions whole; pressures, temperatures, lapse rates, mixing ratio and
// precipitable water to a tenth; wind speeds whole knots; the composites to
// a hundredth. `category` is low, mid or high.
std::vector<std::string> parameterRow(const SoundingAnalysis& analysis, std::string_view file);

// A CSV line (no line end): the cells separated by commas, a cell holding a
// comma, a quote or a line break quoted with its quotes doubled.
std::string csvLine(std::span<const std::string> cells);

// One JSON object (no line end) with a key per column: texts as strings,
// numbers as numbers, empty cells as null.
std::string jsonObject(std::span<const std::string> cells);

}  // namespace ventolux
