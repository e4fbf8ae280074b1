#include "profile_line.hpp"

#include <array>
#include <cstddef>

namespace ventolux {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

void parseProfileLine(std::string_view line, ElevationCategory category, ProfileLine& parsed) {
    parsed.kind = LineKind::Skip;
    parsed.valueCount = 0;
    std::size_t i = 0;
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i == line.size() || line[i] == '#') return;

    // Only the texts a profile can use are kept; the rest are just counted,
    // so a line of millions of texts costs no memory beyond the line itself.
    const int expected = fieldCount(category);
    std::array<std::string_view, MAX_FIELDS> texts;
    long count = 0;
    while (i < line.size()) {
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        if (count < expected) texts[static_cast<std::size_t>(count)] = line.substr(start, i - start);
        ++count;
        while (i < line.size() && isSpace(line[i])) ++i;
    }
    parsed.valueCount = count;
    if (count != expected) {
        parsed.kind = LineKind::WrongCount;
        return;
    }
    parsed.kind = LineKind::Profile;
    WindProfile& profile = parsed.profile;
    profile.category = category;
    profile.levelTexts.resize(static_cast<std::size_t>(levelCount(category)));
    for (int k = 0; k < expected; ++k) chainText(profile, k).assign(texts[static_cast<std::size_t>(k)]);
}

}  // namespace ventolux
