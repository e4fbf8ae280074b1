#pragma once
// Options the way the command-line tools take them: "--name VALUE" or
// "--name=VALUE".

#include <optional>
#include <string_view>

namespace ventolux {

// True when arg is the option name, alone or followed by "=VALUE".
bool isOption(std::string_view arg, std::string_view name);

// The value of the option argv[i] names (isOption holds); advances i past a
// value given as the next argument. nullopt when the name ends the command line.
std::optional<std::string_view> optionValue(int argc, char** argv, int& i, std::string_view name);

}  // namespace ventolux
