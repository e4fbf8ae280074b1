// ventolux-report: the Calculate action of a calculator window for each
// profile line of a file, without any window.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "calculate.hpp"
#include "profile_line.hpp"
#include "report_json.hpp"

namespace {

using namespace ventolux;

constexpr const char* USAGE =
    "Usage: ventolux-report --category low|mid|high [--results-list | --json] [FILE]\n"
    "\n"
    "Runs the Calculate action of a calculator window for each profile line of\n"
    "FILE (or standard input when FILE is absent or \"-\") and prints its report.\n"
    "\n"
    "A profile line holds the field texts separated by white space, in the order\n"
    "of the window's Enter key: surface direction and speed, each level's\n"
    "direction and speed upward, Storm 1 direction and speed, Storm 2 direction\n"
    "and speed, CAPE (19 texts on low and mid, 17 on high). Blank lines and lines\n"
    "starting with # are skipped.\n"
    "\n"
    "Output:\n"
    "  (default)        the fixed-width report lines, as Save writes them\n"
    "  --results-list   the Results list lines instead\n"
    "  --json           one JSON object per profile: the rewritten field texts\n"
    "                   and every computed value unrounded\n"
    "  --help           this text\n"
    "\n"
    "Exit status: 0 when every profile was reported, 1 when some line was\n"
    "skipped (its problem is written on standard error), 2 on a usage error or\n"
    "an input that cannot be read.\n";

enum class Output { FixedWidth, ResultsList, Json };

struct Options {
    ElevationCategory category = ElevationCategory::Mid;
    Output output = Output::FixedWidth;
    std::string file;  // empty: standard input
};

std::optional<ElevationCategory> categoryFromName(std::string_view name) {
    if (name == "low") return ElevationCategory::Low;
    if (name == "mid") return ElevationCategory::Mid;
    if (name == "high") return ElevationCategory::High;
    return std::nullopt;
}

int usageError(const std::string& problem) {
    std::cerr << "ventolux-report: " << problem << "\n\n" << USAGE;
    return 2;
}

// Parses the command line; returns an exit status when the program should stop.
std::optional<int> parseArguments(int argc, char** argv, Options& options) {
    bool categoryGiven = false;
    bool outputGiven = false;
    bool fileGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        }
        if (arg == "--category" || arg.starts_with("--category=")) {
            std::string_view name;
            if (arg == "--category") {
                if (i + 1 >= argc) return usageError("--category needs low, mid or high");
                name = argv[++i];
            } else {
                name = arg.substr(std::strlen("--category="));
            }
            const std::optional<ElevationCategory> category = categoryFromName(name);
            if (!category) return usageError("unknown category \"" + std::string(name) + "\"");
            if (categoryGiven) return usageError("--category given twice");
            options.category = *category;
            categoryGiven = true;
        } else if (arg == "--results-list" || arg == "--json") {
            if (outputGiven) return usageError("give at most one of --results-list and --json");
            options.output = arg == "--json" ? Output::Json : Output::ResultsList;
            outputGiven = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            return usageError("unknown option \"" + std::string(arg) + "\"");
        } else {
            if (fileGiven) return usageError("give at most one FILE");
            if (arg != "-") options.file = arg;
            fileGiven = true;
        }
    }
    if (!categoryGiven) return usageError("--category is required");
    return std::nullopt;
}

void appendLines(std::string& out, const ReportLines& lines) {
    for (const std::string_view line : lines) {
        out += line;
        out += '\n';
    }
}

int run(std::istream& in, const Options& options) {
    std::string out;
    std::string line;
    long lineNumber = 0;
    bool anySkipped = false;
    const int expected = fieldCount(options.category);
    while (std::getline(in, line)) {
        ++lineNumber;
        const ProfileLine parsed = parseProfileLine(line, options.category);
        if (parsed.kind == LineKind::Skip) continue;
        if (parsed.kind == LineKind::WrongCount) {
            std::cerr << "ventolux-report: line " << lineNumber << ": expected " << expected << " values, found "
                      << parsed.valueCount << "\n";
            anySkipped = true;
            continue;
        }
        const CalculateOutcome outcome = calculate(parsed.profile);
        if (outcome.status != CalculateStatus::Done) {
            std::cerr << "ventolux-report: line " << lineNumber << ": " << outcome.message() << "\n";
            anySkipped = true;
            continue;
        }
        switch (options.output) {
            case Output::FixedWidth: appendLines(out, outcome.report.fixedWidthLines); break;
            case Output::ResultsList: appendLines(out, outcome.report.resultsLines); break;
            case Output::Json:
                appendResultsJson(out, lineNumber, options.category, outcome);
                out += '\n';
                break;
        }
        if (out.size() > (1u << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0) {
        std::cerr << "ventolux-report: cannot write the output\n";
        return 2;
    }
    return anySkipped ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status = parseArguments(argc, argv, options)) return *status;
    std::ios::sync_with_stdio(false);
    if (options.file.empty()) return run(std::cin, options);
    std::ifstream file(options.file);
    if (!file) {
        std::cerr << "ventolux-report: cannot open \"" << options.file << "\"\n";
        return 2;
    }
    return run(file, options);
}
