#include "profile_line.hpp"

#include <string>
#include <vector>

namespace ventolux {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

ProfileLine parseProfileLine(std::string_view line, ElevationCategory category) {
    ProfileLine parsed;
    std::size_t i = 0;
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i == line.size() || line[i] == '#') return parsed;

    const int expected = fieldCount(category);
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(expected));
    while (i < line.size()) {
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        texts.emplace_back(line.substr(start, i - start));
        while (i < line.size() && isSpace(line[i])) ++i;
    }
    parsed.valueCount = static_cast<int>(texts.size());
    if (parsed.valueCount != expected) {
        parsed.kind = LineKind::WrongCount;
        return parsed;
    }
    parsed.kind = LineKind::Profile;
    parsed.profile = profileFromChain(category, texts);
    return parsed;
}

}  // namespace ventolux
