/*
 * Matches one --category argument against the known names; on a problem the caller's category
 * stays as it was.
 */
#include "category_option.hpp"

namespace ventolux {

std::optional<std::string> readCategoryOption(CommandLine& arguments, std::optional<ElevationCategory>& category) {
    const std::optional<std::string_view> name = arguments.value();
    if (!name) return "--category needs low, mid or high";
    const std::optional<ElevationCategory> named = categoryFromName(*name);
    if (!named) return "unknown category \"" + std::string(*name) + "\"";
    // Checked after the name, so a repeated option with an unknown name is reported as unknown.
    if (category) return "--category given twice";
    category = named;
    return std::nullopt;
}

}  // namespace ventolux
