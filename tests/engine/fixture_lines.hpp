#pragma once
// Reading the hand-written report fixtures and profile lines of tests/fixtures.

#include <string>
#include <vector>

namespace ventolux::test {

// Every line of a fixture file, without its LF.
std::vector<std::string> fixtureLines(const std::string& name);

// The white-space separated texts of the first line of a profile fixture that
// is neither blank nor a comment.
std::vector<std::string> fixtureProfileTexts(const std::string& name);

}  // namespace ventolux::test
