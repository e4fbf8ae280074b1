// ventolux-report: the Calculate action of a calculator window for each
// profile line of a file, without any window.

#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "category_option.hpp"
#include "checked_io.hpp"
#include "command_line.hpp"
#include "input_lines.hpp"
#include "profile_line.hpp"
#include "report/calculate.hpp"
#include "report_json.hpp"
#include "source_comment.hpp"
#include "tool_messages.hpp"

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
    "starting with # are skipped; a line longer than 16777216 bytes is reported\n"
    "and skipped. FILE must be a regular file (a pipe goes to standard input);\n"
    "an input holding a zero byte is not text and stops the tool.\n"
    "\n"
    "A comment as ventolux-sounding writes it, \"# FILE: STATION TIME\" (FILE\n"
    "a path without blanks holding a '.' or a '/', or \"-\") names the line under\n"
    "it: the report of that line repeats the comment above it, and its JSON\n"
    "object gives \"source\", \"station\" and \"time\".\n"
    "\n"
    "Output:\n"
    "  (default)        the fixed-width report lines, as Save writes them\n"
    "  --results-list   the Results list lines instead\n"
    "  --json           one JSON object per profile: the rewritten field texts\n"
    "                   and every computed value unrounded\n"
    "  --help           this text\n"
    "\n"
    "Exit status: 0 when every profile was reported, 1 when some line was\n"
    "skipped (its problem is written on standard error), 2 on a usage error, an\n"
    "input that cannot be read or an output that cannot be written (the tool\n"
    "stops at once, naming the error).\n";

enum class Output { FixedWidth, ResultsList, Json };

struct Options {
    ElevationCategory category = ElevationCategory::Mid;
    Output output = Output::FixedWidth;
    std::string file;  // empty: standard input
};

constexpr std::string_view TOOL = "ventolux-report";

void tellUser(std::string_view message) { ventolux::tellUser(TOOL, message); }

// Writes out and empties the output collected so far; false, with the
// error told, when the output cannot be written.
bool writeOutput(std::string& out) {
    if (const int error = writeAll(STDOUT_FILENO, out)) {
        tellUser(std::string("cannot write the output: ") + std::strerror(error));
        return false;
    }
    out.clear();
    return true;
}

int usageError(const std::string& problem) { return ventolux::usageError(TOOL, problem, USAGE); }

// Parses the command line; returns an exit status when the program should stop.
std::optional<int> parseArguments(int argc, char** argv, Options& options) {
    std::optional<ElevationCategory> category;
    bool outputGiven = false;
    bool fileGiven = false;
    CommandLine arguments(argc, argv);
    while (arguments.next()) {
        if (arguments.isFlag("--help") || arguments.isFlag("-h")) {
            std::string usage = USAGE;
            return writeOutput(usage) ? 0 : 2;
        } else if (arguments.isOption("--category")) {
            if (const std::optional<std::string> problem = readCategoryOption(arguments, category)) {
                return usageError(*problem);
            }
        } else if (arguments.isFlag("--results-list") || arguments.isFlag("--json")) {
            if (outputGiven) return usageError("give at most one of --results-list and --json");
            options.output = arguments.isFlag("--json") ? Output::Json : Output::ResultsList;
            outputGiven = true;
        } else if (arguments.isFile()) {
            if (fileGiven) return usageError("give at most one FILE");
            if (arguments.argument() != "-") options.file = arguments.argument();
            fileGiven = true;
        } else {
            return usageError("unknown option \"" + std::string(arguments.argument()) + "\"");
        }
    }
    if (!category) return usageError("--category is required");
    options.category = *category;
    return std::nullopt;
}

void appendLines(std::string& out, const ReportLines& lines) {
    for (const std::string_view line : lines) {
        out += line;
        out += '\n';
    }
}

int run(InputLines& input, const Options& options) {
    std::string out;
    bool anySkipped = false;
    const int expected = fieldCount(options.category);
    std::string_view line;
    // One line and one outcome for the whole file, their storage reused.
    ProfileLine parsed;
    CalculateOutcome outcome;
    // The comment since the last profile line, which names the next one.
    SourceComment comment;
    bool commented = false;
    const auto skip = [&input, &anySkipped](const std::string& problem) {
        tellUser("line " + std::to_string(input.lineNumber()) + ": " + problem);
        anySkipped = true;
    };
    for (;;) {
        const InputLines::Next next = input.next(line);
        if (next == InputLines::Next::End) break;
        if (next == InputLines::Next::Stop) {
            if (!writeOutput(out)) return 2;
            tellUser(input.failure());
            return 2;
        }
        if (next == InputLines::Next::TooLong) {
            skip("longer than " + std::to_string(InputLines::MAX_LINE_LENGTH) + " bytes");
            continue;
        }
        // A comment names the profile line right under it, as the sounding
        // tool writes them; any other line between them ends it.
        const bool named = commented;
        commented = readSourceComment(line, comment);
        if (commented) continue;
        parseProfileLine(line, options.category, parsed);
        if (parsed.kind == LineKind::Skip) continue;
        if (parsed.kind == LineKind::WrongCount) {
            skip("expected " + std::to_string(expected) + " values, found " + std::to_string(parsed.valueCount));
            continue;
        }
        calculate(parsed.profile, outcome);
        if (outcome.status != CalculateStatus::Done) {
            skip(outcome.message());
            continue;
        }
        if (named && options.output != Output::Json) {
            out += comment.text;
            out += '\n';
        }
        switch (options.output) {
            case Output::FixedWidth: appendLines(out, outcome.report.fixedWidthLines); break;
            case Output::ResultsList: appendLines(out, outcome.report.resultsLines); break;
            case Output::Json:
                appendResultsJson(out, input.lineNumber(), options.category, outcome, named ? &comment : nullptr);
                out += '\n';
                break;
        }
        if (out.size() > (1u << 16) && !writeOutput(out)) return 2;
    }
    if (!writeOutput(out)) return 2;
    return anySkipped ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status = parseArguments(argc, argv, options)) return *status;
    InputLines input;
    if (!input.open(options.file)) {
        tellUser(input.failure());
        return 2;
    }
    return run(input, options);
}
