#include "command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ventolux {
namespace {

// How a tool that takes --category, --cape, the flag --json and files would
// see a command line: one entry per argument it acts on.
std::vector<std::string> readAs(std::vector<const char*> args) {
    std::vector<char*> argv{const_cast<char*>("tool")};
    for (const char* arg : args) argv.push_back(const_cast<char*>(arg));
    CommandLine line(static_cast<int>(argv.size()), argv.data());
    std::vector<std::string> seen;
    while (line.next()) {
        if (line.isFile()) {
            seen.push_back("file " + std::string(line.argument()));
        } else if (line.isFlag("--json")) {
            seen.emplace_back("flag --json");
        } else if (line.isOption("--category") || line.isOption("--cape")) {
            const std::string name(line.optionName());
            const auto value = line.value();
            seen.push_back(name + (value ? " = " + std::string(*value) : " without a value"));
        } else {
            seen.push_back("unknown " + std::string(line.argument()));
        }
    }
    return seen;
}

TEST(CommandLine, ReadsOptionsFlagsAndFiles) {
    const struct {
        std::vector<const char*> args;
        std::vector<std::string> seen;
    } cases[] = {
        {{}, {}},
        {{"--category=mid", "a.txt"}, {"--category = mid", "file a.txt"}},
        {{"--category", "high", "a.txt", "b.txt"}, {"--category = high", "file a.txt", "file b.txt"}},
        {{"--category="}, {"--category = "}},
        {{"--cape=1=2"}, {"--cape = 1=2"}},
        // The value is the next argument, whatever it looks like.
        {{"--cape", "--json"}, {"--cape = --json"}},
        {{"a.txt", "--category"}, {"file a.txt", "--category without a value"}},
        // A name is matched whole, a flag exactly.
        {{"--categoryx", "--cat", "--json=yes", "-j"},
         {"unknown --categoryx", "unknown --cat", "unknown --json=yes", "unknown -j"}},
        // "-" is standard input, the empty argument a file.
        {{"-", ""}, {"file -", "file "}},
        // After "--" everything is a file, a second "--" too.
        {{"--json", "--", "--json", "--category=mid", "--", "-"},
         {"flag --json", "file --json", "file --category=mid", "file --", "file -"}},
        {{"--"}, {}},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const char* arg : c.args) shown += std::string(arg) + " ";
        EXPECT_EQ(readAs(c.args), c.seen) << shown;
    }
}

}  // namespace
}  // namespace ventolux
