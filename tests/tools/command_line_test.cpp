/*
 * Exercises the helpers that recognise an option and fetch its value straight from an argv array.
 * A match covers the bare name and the name followed by an equals sign, and a longer or shorter
 * name is refused.
 */
#include "command_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace ventolux {
namespace {

TEST(CommandLine, AnOptionIsItsNameAloneOrWithAValue) {
    EXPECT_TRUE(isOption("--category", "--category"));
    EXPECT_TRUE(isOption("--category=mid", "--category"));
    EXPECT_TRUE(isOption("--category=", "--category"));
    EXPECT_FALSE(isOption("--categoryx", "--category"));
    EXPECT_FALSE(isOption("--cat", "--category"));
    EXPECT_FALSE(isOption("mid", "--category"));
}

TEST(CommandLine, TheValueFollowsTheEqualsSignOrIsTheNextArgument) {
    struct Case {
        std::vector<const char*> args;  // after the program's name
        std::optional<std::string_view> value;
        int next;  // where the loop goes on
    };
    const Case cases[] = {
        {{"--category=mid", "file"}, "mid", 1},
        {{"--category=", "file"}, "", 1},
        {{"--category", "high", "file"}, "high", 2},
        {{"--category"}, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("tool")};
        for (const char* arg : c.args) argv.push_back(const_cast<char*>(arg));
        // The call may move i: a value in the next argument takes it from 1 to 2, while a value
        // after the equals sign, or none, leaves it at 1.
        int i = 1;
        EXPECT_EQ(optionValue(static_cast<int>(argv.size()), argv.data(), i, "--category"), c.value) << c.args[0];
        EXPECT_EQ(i, c.next) << c.args[0];
    }
}

}  // namespace
}  // namespace ventolux
