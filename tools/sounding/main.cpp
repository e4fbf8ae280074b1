// ventolux-sounding: sounding files turned into the profile lines that
// ventolux-report reads, as the calculator window fills its fields from them.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "category_option.hpp"
#include "command_line.hpp"
#include "input_file.hpp"
#include "printable_text.hpp"
#include "sounding/analysis.hpp"
#include "sounding/load.hpp"
#include "sounding/parameter_columns.hpp"
#include "sounding/read.hpp"
#include "text/number_text.hpp"
#include "text/wind_profile.hpp"
#include "tool_messages.hpp"

namespace {

using namespace ventolux;

constexpr const char* USAGE =
    "Usage: ventolux-sounding --category low|mid|high [--storm1 DIR/SPEED]\n"
    "                         [--storm2 DIR/SPEED] [--cape J/KG]\n"
    "                         [--default-cape J/KG] FILE...\n"
    "       ventolux-sounding --parameters [--json] FILE...\n"
    "\n"
    "Reads each sounding FILE (\"-\" for standard input) as a calculator window\n"
    "loads it and writes, per sounding, a comment line \"# FILE\" (with station\n"
    "and time when the file names them) and one profile line for ventolux-report:\n"
    "the field texts in the order of the window's Enter key, separated by\n"
    "single blanks. The levels are the sounding's winds at the category's\n"
    "pressure levels, Storm 1 and Storm 2 the Bunkers right and left movers,\n"
    "CAPE the surface-based CAPE.\n"
    "\n"
    "Formats, told by the content: the SPC text sounding (%TITLE%, %RAW% rows\n"
    "PRES, HGHT, TEMP, DWPT, WDIR, WSPD, %END%), the TEXT:LIST table (alone or\n"
    "in its saved HTML page), and CSV with a header naming pressure, height,\n"
    "temperature, dewpoint, direction and speed columns (units may follow the\n"
    "names or stand in a row under them: knots, m/s, km/h; C, K, F; hPa, Pa).\n"
    "A file holding several soundings (several %TITLE% blocks, tables or\n"
    "stations) gives one comment and one profile line for each, the comment\n"
    "naming the line the sounding starts at: \"# FILE (line 25): TOP ...\".\n"
    "\n"
    "Options:\n"
    "  --category low|mid|high   the calculator window's Elevation category\n"
    "  --storm1 DIR/SPEED        Storm 1 instead of the right mover, as given\n"
    "  --storm2 DIR/SPEED        Storm 2 instead of the left mover, as given\n"
    "  --cape J/KG               CAPE instead of the sounding's, as given\n"
    "                            (needed for a sounding without temperatures)\n"
    "  --default-cape J/KG       CAPE only for a sounding that gives none (winds\n"
    "                            only), so a mixed folder runs in one pass;\n"
    "                            --cape, when given, still overrides every file\n"
    "  --parameters              instead of profile lines, the sounding's figures\n"
    "                            from all its rows, as CSV: a header row, then\n"
    "                            one row per sounding (empty where the data give\n"
    "                            no value); no --category needed\n"
    "  --json                    with --parameters: one JSON object per line\n"
    "                            with the same keys (null where absent)\n"
    "  --help                    this text\n"
    "\n"
    "Example:\n"
    "  ventolux-sounding --category mid *.txt | ventolux-report --category mid\n"
    "  ventolux-sounding --parameters archive/*.txt > figures.csv\n"
    "\n"
    "A sounding whose station (the height of its surface row, or the saved\n"
    "page's station elevation) does not fit --category by the chooser's rule\n"
    "(Low <= 2000 ft MSL, Mid > 2000 ft, High >= 5000 ft) still gets its line,\n"
    "and standard error names the category that fits and how far the 0-2 km\n"
    "layer of --category reaches above the station; the exit status stays.\n"
    "\n"
    "A file or sounding that cannot be used is named on standard error with its\n"
    "line and the reason, and the run goes on with the next. Exit status: 0 when\n"
    "every sounding gave a profile line, 1 when some file or sounding did not, 2\n"
    "on a usage error or when the output cannot be written.\n";

struct Options {
    ElevationCategory category = ElevationCategory::Mid;
    std::optional<DirSpeedTexts> storms[2];
    std::optional<std::string> cape;
    std::optional<std::string> defaultCape;  // only where the sounding gives none
    bool parameters = false;                 // --parameters: the analysis's figures instead of profile lines
    bool json = false;                       // --json: as JSON objects
    std::vector<std::string_view> files;     // into argv: no copies
};

constexpr std::string_view TOOL = "ventolux-sounding";

void tellUser(std::string_view message) { ventolux::tellUser(TOOL, message); }

int usageError(const std::string& problem) { return ventolux::usageError(TOOL, problem, USAGE); }

// A text that a profile line can carry as one field: a number without blanks.
bool isFieldNumber(std::string_view text) {
    return !text.empty() && text.find_first_of(" \t\r\n") == std::string_view::npos && readNumber(text).has_value();
}

std::optional<DirSpeedTexts> dirSpeedFrom(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view dir = text.substr(0, slash);
    const std::string_view speed = text.substr(slash + 1);
    if (!isFieldNumber(dir) || !isFieldNumber(speed)) return std::nullopt;
    return DirSpeedTexts{std::string(dir), std::string(speed)};
}

// Parses the command line; returns an exit status when the program should stop.
std::optional<int> parseArguments(int argc, char** argv, Options& options) {
    std::optional<ElevationCategory> category;
    CommandLine arguments(argc, argv);
    while (arguments.next()) {
        if (arguments.isFile()) {
            options.files.emplace_back(arguments.argument());
            continue;
        }
        if (arguments.isFlag("--help") || arguments.isFlag("-h")) {
            std::fputs(USAGE, stdout);
            return std::fflush(stdout) == 0 ? 0 : 2;
        }
        if (arguments.isFlag("--parameters")) {
            options.parameters = true;
            continue;
        }
        if (arguments.isFlag("--json")) {
            options.json = true;
            continue;
        }
        if (arguments.isOption("--category")) {
            if (const std::optional<std::string> problem = readCategoryOption(arguments, category)) {
                return usageError(*problem);
            }
            continue;
        }
        const std::string_view name = arguments.optionName();
        if (!arguments.isOption("--storm1") && !arguments.isOption("--storm2") && !arguments.isOption("--cape") &&
            !arguments.isOption("--default-cape")) {
            return usageError("unknown option \"" + std::string(arguments.argument()) + "\"");
        }
        const std::optional<std::string_view> given = arguments.value();
        if (!given) return usageError(std::string(name) + " needs a value");
        const std::string_view value = *given;
        if (name == "--cape" || name == "--default-cape") {
            if (!isFieldNumber(value)) {
                return usageError(std::string(name) + " needs a number, not \"" + std::string(value) + "\"");
            }
            std::optional<std::string>& cape = name == "--cape" ? options.cape : options.defaultCape;
            if (cape) return usageError(std::string(name) + " given twice");
            cape = std::string(value);
        } else {
            std::optional<DirSpeedTexts>& storm = options.storms[name == "--storm1" ? 0 : 1];
            const std::optional<DirSpeedTexts> texts = dirSpeedFrom(value);
            if (!texts) {
                return usageError(std::string(name) + " needs DIR/SPEED numbers, not \"" + std::string(value) + "\"");
            }
            if (storm) return usageError(std::string(name) + " given twice");
            storm = texts;
        }
    }
    if (options.json && !options.parameters) return usageError("--json goes with --parameters");
    if (options.parameters) {
        if (options.storms[0] || options.storms[1] || options.cape || options.defaultCape) {
            return usageError("--storm1, --storm2, --cape and --default-cape make profile lines, not --parameters");
        }
    } else {
        if (!category) return usageError("--category is required");
        options.category = *category;
    }
    if (options.files.empty()) return usageError("give at least one FILE (\"-\" for standard input)");
    return std::nullopt;
}

class Output {
public:
    // False when standard output cannot take the text (a full disk, a closed pipe).
    bool write(const std::string& text) {
        if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size()) return true;
        return fail();
    }
    bool finish() { return std::fflush(stdout) == 0 && !std::ferror(stdout) ? true : fail(); }

private:
    bool fail() {
        tellUser(std::string("cannot write the output: ") + std::strerror(errno));
        return false;
    }
};

enum class FileResult { Written, Failed, OutputFailed };

// One sounding of `file` as its comment and profile line. `place` is empty
// when the file holds one sounding, otherwise " (line N)", N the line the
// sounding starts at, so that every sounding of a file has a comment of its own.
FileResult writeSounding(std::string_view file, const std::string& place, const SoundingLoad& load,
                         const Options& options, Output& output) {
    const auto failed = [&](const std::string& why) {
        tellUser(fileInMessage(file) + place + ": " + why);
        return FileResult::Failed;
    };
    if (!load.loaded()) return failed(load.refusal->message());
    const LoadedSounding& sounding = load.sounding;
    WindProfile profile = sounding.profile(options.category);
    for (int k = 0; k < 2; ++k) {
        if (options.storms[k]) profile.stormTexts[k] = *options.storms[k];
    }
    // The station's advice when it fits another category; the line is
    // written all the same, as a window loads it.
    if (const std::optional<std::string> advice =
            sounding.advice("with --category " + std::string(categoryName(options.category)))) {
        tellUser(fileInMessage(file) + place + ": " + *advice);
    }
    if (options.cape) {
        profile.capeText = *options.cape;
    } else if (!sounding.capeFound) {
        if (!options.defaultCape) return failed("no CAPE: " + sounding.capeNote + "; give --cape");
        profile.capeText = *options.defaultCape;
    }

    // The comment names the file, station and time escaped: no name can end
    // the comment's line and start a profile line of its own.
    std::string text = "# " + printableText(file) + place;
    if (!sounding.station.empty() || !sounding.time.empty()) {
        text += ": " + printableText(sounding.station);
        if (!sounding.station.empty() && !sounding.time.empty()) text += ' ';
        text += printableText(sounding.time);
    }
    text += '\n';
    const std::vector<std::string> fields = chainTexts(profile);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += ' ';
        text += fields[i];
    }
    text += '\n';
    return output.write(text) ? FileResult::Written : FileResult::OutputFailed;
}

// The whole input, up to one byte past what the readers accept (which then
// refuse it): memory stays bounded whatever the file holds. A FILE is read
// only when it is a regular file; "-" is standard input as given. The
// failure as the messages give it; `content` keeps its storage.
std::optional<std::string> readSoundingInput(std::string_view file, std::string& content) {
    if (file == "-") {
        if (const auto failure = readAtMost(STDIN_FILENO, MAX_SOUNDING_BYTES, content))
            return "cannot read: " + *failure;
        return std::nullopt;
    }
    InputFile input;
    if (!input.open(std::string(file).c_str())) return "cannot open: " + input.failure();
    if (!input.readAtMost(MAX_SOUNDING_BYTES, content)) return "cannot read: " + input.failure();
    return std::nullopt;
}

// The figures of every sounding of a file, a CSV row or a JSON object each.
// A sounding that cannot be read or used is named with its line and gets no
// row; the others of the file still get theirs.
FileResult writeParameters(std::string_view file, const Options& options, std::string& content, Output& output) {
    bool anyFailed = false;
    const auto failed = [&](const std::string& why, const std::string& place = "") {
        tellUser(fileInMessage(file) + place + ": " + why);
        anyFailed = true;
    };
    if (const auto failure = readSoundingInput(file, content)) {
        failed(*failure);
        return FileResult::Failed;
    }
    if (content.size() > MAX_SOUNDING_BYTES) {
        failed("the text is larger than " + std::to_string(MAX_SOUNDING_BYTES >> 20) + " MB");
        return FileResult::Failed;
    }
    const SoundingReads reads = readSoundings(content);
    if (reads.refusal) {
        failed(reads.refusal->message());
        return FileResult::Failed;
    }
    // As for profile lines, a sounding of a file that holds several is
    // named by the line it starts at.
    const bool several = reads.soundings.size() > 1;
    std::string text;
    for (const SoundingRead& one : reads.soundings) {
        const std::string place = several ? " (line " + std::to_string(one.line) + ")" : "";
        if (one.refusal) {
            failed(one.refusal->message(), place);
            continue;
        }
        const SoundingAnalysis analysis = analyseSounding(one.sounding);
        if (analysis.refusal) {
            failed(analysis.refusal->message(), place);
            continue;
        }
        const std::vector<std::string> row = parameterRow(analysis, file);
        text += options.json ? jsonObject(row) : csvLine(row);
        text += '\n';
    }
    if (!output.write(text)) return FileResult::OutputFailed;
    return anyFailed ? FileResult::Failed : FileResult::Written;
}

std::string parameterHeader() {
    std::vector<std::string> names;
    for (const std::string_view name : parameterColumns()) names.emplace_back(name);
    return csvLine(names) + '\n';
}

FileResult convert(std::string_view file, const Options& options, std::string& content, Output& output) {
    const auto failed = [&](const std::string& why) {
        tellUser(fileInMessage(file) + ": " + why);
        return FileResult::Failed;
    };
    if (const auto failure = readSoundingInput(file, content)) return failed(*failure);

    const SoundingLoads loads = loadSoundings(content, options.category);
    if (loads.refusal) return failed(loads.refusal->message());
    // Each sounding of the file on its own: one that cannot be used is named
    // and the others are still written.
    const bool several = loads.soundings.size() > 1;
    FileResult result = FileResult::Written;
    for (const SoundingLoad& load : loads.soundings) {
        const std::string place = several ? " (line " + std::to_string(load.sounding.line) + ")" : "";
        switch (writeSounding(file, place, load, options, output)) {
            case FileResult::Written: break;
            case FileResult::Failed: result = FileResult::Failed; break;
            case FileResult::OutputFailed: return FileResult::OutputFailed;
        }
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe is a write error to report, not a signal that ends the run.
    std::signal(SIGPIPE, SIG_IGN);
    Options options;
    if (const std::optional<int> status = parseArguments(argc, argv, options)) return *status;
    Output output;
    std::string content;
    bool anyFailed = false;
    if (options.parameters && !options.json && !output.write(parameterHeader())) return 2;
    for (const std::string_view file : options.files) {
        const FileResult result = options.parameters ? writeParameters(file, options, content, output)
                                                     : convert(file, options, content, output);
        if (result == FileResult::OutputFailed) return 2;
        anyFailed = anyFailed || result == FileResult::Failed;
    }
    if (!output.finish()) return 2;
    return anyFailed ? 1 : 0;
}
