/*
 * Checks the exact text that the message helpers write on standard error and the status that goes
 * with a usage error. A helper points the standard error descriptor at a temporary file during one
 * call, restores it, and returns what the file holds.
 */
#include "tool_messages.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ventolux {
namespace {

namespace fs = std::filesystem;

// What a call writes on standard error, caught in a file.
template <typename Call>
std::string standardErrorOf(Call call) {
    const fs::path path = fs::temp_directory_path() / ("ventolux-tool-messages-" + std::to_string(::getpid()));
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(file, 0);
    // The duplicate keeps the real standard error reachable; without it the second dup2 could not
    // bring it back and later output would still go to the file.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    call();
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    fs::remove(path);
    return text.str();
}

TEST(ToolMessages, AMessageIsOneLineWhateverItQuotes) {
    const std::string name = "day\n180 10\x1B[2J.txt";
    const std::string written =
        standardErrorOf([&] { tellUser("ventolux-x", "cannot open \"" + fileInMessage(name) + "\": gone"); });
    EXPECT_EQ(written, "ventolux-x: cannot open \"day\\n180 10\\x1B[2J.txt\": gone\n");
}

TEST(ToolMessages, AUsageErrorIsTheMessageAndTheUsageWithStatusTwo) {
    int status = 0;
    // The tab inside the message is escaped, while the line feed that ends the usage text is
    // written as it is.
    const std::string written = standardErrorOf([&] { status = usageError("ventolux-x", "no\tFILE", "Usage: x\n"); });
    EXPECT_EQ(status, 2);
    EXPECT_EQ(written, "ventolux-x: no\\tFILE\n\nUsage: x\n");
}

TEST(ToolMessages, StandardInputIsNamedInWords) {
    EXPECT_EQ(fileInMessage("-"), "standard input");
    EXPECT_EQ(fileInMessage(""), "standard input");
    EXPECT_EQ(fileInMessage("./-"), "./-");
    EXPECT_EQ(fileInMessage("a b.txt"), "a b.txt");
}

}  // namespace
}  // namespace ventolux
