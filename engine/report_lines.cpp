#include "report_lines.hpp"

#include <algorithm>
#include <cstring>

namespace ventolux {

ReportLines::ReportLines(std::initializer_list<std::string_view> lines) {
    std::size_t characters = 0;
    for (const std::string_view line : lines) characters += line.size();
    reserve(characters, lines.size());
    for (const std::string_view line : lines) push_back(line);
}

std::vector<std::string> ReportLines::toStrings() const {
    return std::vector<std::string>(begin(), end());
}

void ReportLines::reserve(std::size_t characters, std::size_t lines) {
    if (chars_.size() < characters) chars_.resize(characters);
    ends_.reserve(lines);
}

void ReportLines::push_back(std::string_view line) {
    if (!line.empty()) std::memcpy(extend(line.size()), line.data(), line.size());
    endLine();
}

void ReportLines::grow(std::size_t count) {
    chars_.resize(std::max(2 * chars_.size(), used_ + count));
}

bool operator==(const ReportLines& a, const ReportLines& b) {
    return a.ends_ == b.ends_ && std::string_view(a.chars_.data(), a.used_) == std::string_view(b.chars_.data(), b.used_);
}

}  // namespace ventolux
