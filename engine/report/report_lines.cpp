/*
 * Fills and enlarges the shared character buffer; adding a line takes room, copies the characters,
 * then records their end.
 */
#include "report/report_lines.hpp"

#include <algorithm>
#include <cstring>

namespace ventolux {

ReportLines::ReportLines(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) push_back(line);
}

std::vector<std::string> ReportLines::toStrings() const { return std::vector<std::string>(begin(), end()); }

void ReportLines::reserve(std::size_t characters, std::size_t lines) {
    // Resized rather than reserved, because room() measures the spare space by the string's size.
    if (chars_.size() < characters) chars_.resize(characters);
    ends_.reserve(lines);
}

void ReportLines::push_back(std::string_view line) {
    char* at = room(line.size());
    if (!line.empty()) std::memcpy(at, line.data(), line.size());
    endLine(at + line.size());
}

// With 100 characters held, a need of 150 gives 200 and a need of 250 gives 250. Growing may move
// the buffer, so earlier views and pointers into it become invalid.
void ReportLines::grow(std::size_t needed) { chars_.resize(std::max(2 * chars_.size(), needed)); }

}  // namespace ventolux
