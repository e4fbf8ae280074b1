#pragma once
// The three readers behind readSounding, one file each. Each takes the whole
// text and fills the rows of `out` or returns the refusal.

#include <optional>
#include <string_view>

#include "sounding/refusal.hpp"
#include "thermo/sounding_rows.hpp"

namespace ventolux {

std::optional<SoundingRefusal> readSpcText(std::string_view content, Sounding& out);
// htmlPage: the table is the first <PRE> block, station and time on the <H2> line.
std::optional<SoundingRefusal> readWyomingList(std::string_view content, bool htmlPage, Sounding& out);
// A line whose first names are PRES HGHT TEMP DWPT, separated by blanks.
bool isWyomingHeader(std::string_view line);

std::optional<SoundingRefusal> readCsv(std::string_view content, Sounding& out);
// A header line naming a pressure column among fields separated by commas.
bool isCsvHeader(std::string_view line);

}  // namespace ventolux
