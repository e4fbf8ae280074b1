#pragma once
// The --category option every tool takes: low, mid or high, given once.

#include <optional>
#include <string>

#include "command_line.hpp"
#include "text/wind_profile.hpp"

namespace ventolux {

// Reads the --category option at the current argument (isOption holds) into
// `category`. Returns the usage problem when there is one: no value, a name
// that is not a category, the option given before.
std::optional<std::string> readCategoryOption(CommandLine& arguments, std::optional<ElevationCategory>& category);

}  // namespace ventolux
