#pragma once
// The three readers behind readSoundings, one file each. Each takes the whole
// text and appends every sounding it holds to `out`, in file order, each with
// its rows or its refusal; it appends at least one.

#include <string_view>
#include <vector>

#include "sounding/read.hpp"

namespace ventolux {

void readSpcText(std::string_view content, std::vector<SoundingRead>& out);
// htmlPage: the tables are in the page's <PRE> blocks (those that hold a
// column header), station and time on the <H2> line before each.
void readWyomingList(std::string_view content, bool htmlPage, std::vector<SoundingRead>& out);
// A line whose first names are PRES HGHT TEMP DWPT, separated by blanks.
bool isWyomingHeader(std::string_view line);

void readCsv(std::string_view content, std::vector<SoundingRead>& out);
// A header line of fields separated by commas, naming the pressure or two
// of the quantities a CSV table gives (a unit may follow a name).
bool isCsvHeader(std::string_view line);

}  // namespace ventolux
