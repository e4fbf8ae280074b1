#pragma once
// Fields named for messages, by their chain indexes.

#include <string>
#include <vector>

#include "text/wind_profile.hpp"

namespace ventolux {

// The caption of a field by its chain index, for messages:
// "SFC direction", "800 mb speed", "Storm 2 direction", "CAPE".
std::string fieldCaption(ElevationCategory category, int chainIndex);

// Several fields by their chain indexes, for messages, in the order given,
// a storm's or a level's two fields named together and the levels in one
// part: "the Storm 2 speed and direction fields and the SFC to 600 mb speed
// and direction fields", "the CAPE field and the SFC, 700 mb and 600 mb
// speed and direction fields".
std::string fieldsCaption(ElevationCategory category, const std::vector<int>& chainIndexes);

}  // namespace ventolux
