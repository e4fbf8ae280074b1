/*
 * Runs readCategoryOption over whole command lines and compares the category and the first problem
 * with a table. One helper walks a CommandLine and hands the same optional category to each call,
 * so a second --category meets the value the first one stored.
 */
#include "category_option.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ventolux {
namespace {

struct Read {
    std::optional<ElevationCategory> category;
    std::optional<std::string> problem;  // the first one
};

// Reads every --category of the arguments, stopping at the first problem.
Read readCategories(std::vector<const char*> args) {
    std::vector<char*> argv{const_cast<char*>("tool")};
    for (const char* arg : args) argv.push_back(const_cast<char*>(arg));
    CommandLine line(static_cast<int>(argv.size()), argv.data());
    Read read;
    // The problem is tested before next(), so nothing after a failed option is read. With low
    // given twice, the second call reports the problem and the category stays Low.
    while (!read.problem && line.next()) {
        if (line.isOption("--category")) read.problem = readCategoryOption(line, read.category);
    }
    return read;
}

TEST(CategoryOption, TakesOneCategoryByName) {
    const struct {
        std::vector<const char*> args;
        std::optional<ElevationCategory> category;
        std::optional<std::string> problem;
    } cases[] = {
        {{"--category", "low"}, ElevationCategory::Low, std::nullopt},
        {{"--category=mid"}, ElevationCategory::Mid, std::nullopt},
        {{"--category", "high", "file"}, ElevationCategory::High, std::nullopt},
        {{"--category"}, std::nullopt, "--category needs low, mid or high"},
        {{"--category=medium"}, std::nullopt, "unknown category \"medium\""},
        {{"--category=low", "--category", "low"}, ElevationCategory::Low, "--category given twice"},
    };
    for (const auto& c : cases) {
        const Read read = readCategories(c.args);
        EXPECT_EQ(read.category, c.category) << c.args.back();
        EXPECT_EQ(read.problem, c.problem) << c.args.back();
    }
}

}  // namespace
}  // namespace ventolux
