/*
 * Reads test fixtures from VENTOLUX_FIXTURES_DIR; the profile reader takes its lines from the
 * plain reader, so both throw when the file cannot be opened.
 */
#include "fixture_lines.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ventolux::test {

std::vector<std::string> fixtureLines(const std::string& name) {
    const std::string path = std::string(VENTOLUX_FIXTURES_DIR) + "/" + name;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open fixture " + path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::vector<std::string> fixtureProfileTexts(const std::string& name) {
    for (const std::string& line : fixtureLines(name)) {
        std::istringstream words(line);
        std::vector<std::string> texts;
        std::string word;
        while (words >> word) texts.push_back(word);
        // Blank lines must be ruled out before front() is called; an indented # still marks a
        // comment, as >> skips leading space.
        if (!texts.empty() && texts.front().front() != '#') return texts;
    }
    throw std::runtime_error("no profile line in fixture " + name);
}

}  // namespace ventolux::test
