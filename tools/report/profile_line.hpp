#pragma once
// One input line of the report tool: the field texts of a profile separated
// by white space, in the Enter-key chain order of the calculator window.

#include <string_view>

#include "text/wind_profile.hpp"

namespace ventolux {

enum class LineKind {
    Skip,        // blank, or a comment starting with '#'
    Profile,     // exactly the category's number of texts
    WrongCount,  // some other number of texts
};

struct ProfileLine {
    LineKind kind = LineKind::Skip;
    WindProfile profile;  // on Profile
    long valueCount = 0;  // the number of texts found
};

// Reads one line into parsed. A ProfileLine passed again keeps the storage
// of its texts: the report tool reads every line of a file into one.
void parseProfileLine(std::string_view line, ElevationCategory category, ProfileLine& parsed);

}  // namespace ventolux
