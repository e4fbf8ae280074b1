#include "report_lines.hpp"

namespace ventolux {

ReportLines::ReportLines(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) push_back(line);
}

std::vector<std::string> ReportLines::toStrings() const { return std::vector<std::string>(begin(), end()); }

}  // namespace ventolux
