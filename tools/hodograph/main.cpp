// ventolux-hodograph: the hodograph of each profile line of a file as a PNG
// picture, without a display.

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "category_option.hpp"
#include "command_line.hpp"
#include "hodograph_output.hpp"
#include "hodograph_painter.hpp"
#include "input_file.hpp"
#include "input_lines.hpp"
#include "picture_size.hpp"
#include "picture_writer.hpp"
#include "pictures/hodograph_geometry.hpp"
#include "pictures/sounding_hodograph.hpp"
#include "profile_line.hpp"
#include "report/calculate.hpp"
#include "sounding/analysis.hpp"
#include "sounding/load.hpp"
#include "tool_messages.hpp"

namespace {

using namespace ventolux;

constexpr const char* USAGE =
    "Usage: ventolux-hodograph --category low|mid|high [--size WxH] --output DIR [FILE]\n"
    "       ventolux-hodograph --sounding [--size WxH] --output DIR FILE...\n"
    "\n"
    "Draws the hodograph of each profile line of FILE (a regular file) or of\n"
    "standard input (when FILE is absent or \"-\") and writes it as DIR/NAME.png.\n"
    "NAME comes from the comment line right before the profile line, as\n"
    "ventolux-sounding writes it: \"# data/oax.txt: OAX ...\" names the picture\n"
    "oax.png, \"# day.txt (line 25): ...\" day-line25.png (characters other than\n"
    "letters, digits, \"-\", \"_\", \"+\" and \".\" become \"_\"; a name drawn again\n"
    "gets -2, -3, ...). Without such a comment NAME is the line's number:\n"
    "line-0007.png. DIR is created when it does not exist. No display is needed.\n"
    "\n"
    "Profile lines are those of ventolux-report: the field texts separated by\n"
    "white space in the order of the window's Enter key (19 texts on low and\n"
    "mid, 17 on high); blank lines and lines starting with # are skipped, so\n"
    "  ventolux-sounding --category mid *.txt | ventolux-hodograph --category mid --output pictures\n"
    "draws a folder of soundings.\n"
    "\n"
    "With --sounding each FILE is a sounding (any format the calculator loads)\n"
    "and its whole hodograph is drawn, every row up to 9 km above ground with the\n"
    "Bunkers movers, the mean wind and the effective inflow of the whole\n"
    "sounding, as DIR/NAME.png after the file's name (oax.txt gives oax.png).\n"
    "\n"
    "Options:\n"
    "  --sounding   read sounding files instead of profile lines\n"
    "  --size WxH   the picture's size in pixels (default 720x800; 320 to 8000 each)\n"
    "  --help       this text\n"
    "\n"
    "Exit status: 0 when every profile was drawn, 1 when some line was skipped\n"
    "(its problem is written on standard error, and a picture of its name left\n"
    "in DIR by an earlier run is removed),\n"
    "2 on a usage error, an input that cannot be read or a picture that cannot\n"
    "be written.\n";

// USAGE and the --size message spell out both bounds as text, so a change here has to be repeated
// there.
constexpr int SMALLEST_SIDE = 320;  // below it the legend no longer fits
constexpr int LARGEST_SIDE = 8000;

// What the command line settles. Once parseArguments() returns nullopt, outputDir is not empty,
// and with soundings set there is at least one entry in soundingFiles.
struct Options {
    ElevationCategory category = ElevationCategory::Mid;
    QSize size = HODOGRAPH_PICTURE_SIZE;
    QString outputDir;
    std::string file;  // empty: standard input
    bool soundings = false;
    // File arguments are collected here in both modes, as "--sounding" may come after a file.
    std::vector<std::string> soundingFiles;
};

constexpr std::string_view TOOL = "ventolux-hodograph";

void tellUser(std::string_view message) { ventolux::tellUser(TOOL, message); }

int usageError(const std::string& problem) { return ventolux::usageError(TOOL, problem, USAGE); }

std::optional<QSize> sizeFromText(std::string_view text) {
    const auto size = pictureSizeFromText(text, SMALLEST_SIDE, LARGEST_SIDE);
    if (!size) return std::nullopt;
    return QSize(size->width, size->height);
}

// Fills options from the command line. nullopt means go on; a number is the exit status to end
// with at once: 0 after --help, 2 after a usage error, with options then possibly filled in part.
std::optional<int> parseArguments(int argc, char** argv, Options& options) {
    // Kept apart from options.category, whose default value could not tell whether the option was
    // given.
    std::optional<ElevationCategory> category;
    bool sizeGiven = false;
    bool fileGiven = false;
    CommandLine arguments(argc, argv);
    while (arguments.next()) {
        if (arguments.isFlag("--help") || arguments.isFlag("-h")) {
            std::cout << USAGE;
            return 0;
        } else if (arguments.isFlag("--sounding")) {
            options.soundings = true;
        } else if (arguments.isOption("--category")) {
            if (const auto problem = readCategoryOption(arguments, category)) return usageError(*problem);
        } else if (arguments.isOption("--size")) {
            const auto text = arguments.value();
            const auto size = text ? sizeFromText(*text) : std::nullopt;
            if (!size) return usageError("--size needs WxH, each from 320 to 8000 pixels");
            if (sizeGiven) return usageError("--size given twice");
            options.size = *size;
            sizeGiven = true;
        } else if (arguments.isOption("--output")) {
            const auto dir = arguments.value();
            // "--output=" gives an empty value. It is refused because an empty outputDir stands
            // for "not given yet" in the checks below.
            if (!dir || dir->empty()) return usageError("--output needs a folder");
            if (!options.outputDir.isEmpty()) return usageError("--output given twice");
            options.outputDir = QString::fromLocal8Bit(dir->data(), static_cast<qsizetype>(dir->size()));
        } else if (arguments.isFile()) {
            options.soundingFiles.emplace_back(arguments.argument());
            // With --sounding already seen, further files are collected without the limit of one.
            if (options.soundings) continue;
            if (fileGiven) return usageError("give at most one FILE");
            // "-" leaves options.file empty, which InputLines::open() takes as standard input.
            if (arguments.argument() != "-") options.file = arguments.argument();
            fileGiven = true;
        } else {
            return usageError("unknown option \"" + std::string(arguments.argument()) + "\"");
        }
    }
    // A sounding needs no category, so the files and the folder are all that is required here.
    if (options.soundings) {
        if (options.soundingFiles.empty()) return usageError("--sounding needs at least one FILE");
        if (category) options.category = *category;
        if (options.outputDir.isEmpty()) return usageError("--output is required");
        return std::nullopt;
    }
    if (options.soundingFiles.size() > 1) return usageError("give at most one FILE");
    if (!category) return usageError("--category is required");
    options.category = *category;
    if (options.outputDir.isEmpty()) return usageError("--output is required");
    return std::nullopt;
}

// Whether a field text is a number in form that no double holds ("1e999").
bool tooLargeForANumber(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const char* start = text.c_str() + first;
    char* end = nullptr;
    // strtod does not reset errno on success, so an ERANGE left by an earlier call would otherwise
    // count as this one's.
    errno = 0;
    const double value = std::strtod(start, &end);
    // ERANGE is also set for numbers too small, such as "1e-999", so the result must be infinite
    // as well. "1e999" meets both conditions; a typed "inf" is infinite without ERANGE and is not
    // called too large.
    if (end == start || errno != ERANGE || std::fabs(value) != HUGE_VAL) return false;
    // Blanks alone may follow the number: "1e999 " counts, "1e999x" does not.
    return std::string_view(end).find_first_not_of(" \t") == std::string_view::npos;
}

// The refusal of a line whose texts do not all read as numbers, in the words
// of ventolux-report (a long text quoted by its start), but a number in form
// too large for any computation called so.
// A profile that reads but whose report could not show a value is drawn.
std::optional<std::string> notANumber(const WindProfile& profile) {
    CalculateOutcome outcome;
    calculate(profile, outcome);
    // The calculation is run for its status and the offending text alone; its results are not used
    // for the picture.
    if (outcome.status != CalculateStatus::NotANumber) return std::nullopt;
    if (tooLargeForANumber(outcome.text))
        return "The " + outcome.subject + " field holds \"" + outcome.text + "\", which is too large for a number.";
    return outcome.message();
}

// The picture's name (without ".png"): after the comment line right before
// the profile line, as ventolux-sounding writes it ("# data/oax.txt: OAX
// 140616/1900" gives "oax", "# data/day.txt (line 25): ..." "day-line25"),
// otherwise after the line's number ("line-0007"). A name so depends on the
// line's source alone, never on the lines skipped before it. Only letters,
// digits, "-", "_", "+" and inner "." are kept; the rest become "_".
std::string pictureName(std::string_view comment, long lineNumber) {
    std::string name;
    if (!comment.empty()) {
        // Both callers put the '#' first: run() stores a comment from its first nonblank
        // character, and drawSoundings() prepends "# ".
        std::string_view source = comment.substr(1);  // after the '#'
        // For a comment of blanks alone the search gives npos; min turns that into the whole
        // length, so remove_prefix stays in range.
        source.remove_prefix(std::min(source.find_first_not_of(" \t"), source.size()));
        std::string place;
        // The first ": " ends the source, so a later one in the title does not matter.
        const std::size_t colon = source.find(": ");
        if (colon != std::string_view::npos) source = source.substr(0, colon);
        // Also takes off a colon at the very end, as in "# day.txt:", which has no blank after it
        // and so was not cut above.
        while (!source.empty() && (source.back() == ' ' || source.back() == '\t' || source.back() == ':'))
            source.remove_suffix(1);
        // " (line 25)": the sounding's place in a file of several.
        if (source.size() > 8 && source.back() == ')') {
            const std::size_t open = source.rfind(" (line ");
            if (open != std::string_view::npos) {
                const std::string_view digits = source.substr(open + 7, source.size() - open - 8);
                if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) {
                    // Set aside until the folder and the extension are gone, because the extension
                    // is looked for at the end of source.
                    place = "-line" + std::string(digits);
                    source = source.substr(0, open);
                }
            }
        }
        const std::size_t slash = source.find_last_of('/');
        if (slash != std::string_view::npos) source = source.substr(slash + 1);
        const std::size_t dot = source.find_last_of('.');
        // Only the last extension goes: "day.tar.gz" gives "day.tar". A dot in front is no
        // extension, so ".profile" stays whole and its dot becomes "_" below.
        if (dot != std::string_view::npos && dot > 0) source = source.substr(0, dot);
        // The cut at 100 bytes bounds the length of the file name. Bytes are judged one at a time,
        // so a two-byte UTF-8 character becomes two underscores.
        for (const char c : source.substr(0, 100)) {
            const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                              c == '_' || c == '+' || (c == '.' && !name.empty());
            name += kept ? c : '_';
        }
        // A source with nothing left, such as "data/", gets no place and falls back to the line
        // number.
        if (!name.empty()) name += place;
    }
    if (name.empty()) {
        const std::string number = std::to_string(lineNumber);
        // Pads to four digits: 7 gives "line-0007", 12345 gives "line-12345". The size is compared
        // first because 4 - size is unsigned and would wrap for longer numbers.
        name = "line-" + std::string(number.size() < 4 ? 4 - number.size() : 0, '0') + number;
    }
    return name;
}

// Makes the folder and the folders above it; the system's reason when it
// cannot ("Permission denied", "Not a directory").
std::optional<std::string> makeFolder(const std::string& path) {
    // The search starts at 1 so that a leading '/' is not taken for a part. "a/b/c" makes "a",
    // then "a/b", then the whole path once no '/' is left and end is npos.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0) {
            const int error = errno;
            struct stat entry {};
            // EEXIST is no failure yet: it leads to a look at what is there. stat follows links,
            // so a link to a folder will do, while a file in the way gives "Not a directory".
            if (error != EEXIST) return std::strerror(error);
            if (::stat(part.c_str(), &entry) != 0) return std::strerror(errno);
            if (!S_ISDIR(entry.st_mode)) return std::strerror(ENOTDIR);
        }
        if (end == std::string::npos) return std::nullopt;
    }
}

// Reads the input line by line and passes a picture or a message for each profile line to the
// writer. Returns the exit status: 2 as soon as the input or the writer fails, otherwise 1 if a
// line was skipped, else 0. The output folder must exist; main() makes it first.
int run(InputLines& input, const Options& options) {
    std::string_view line;
    ProfileLine parsed;
    bool anySkipped = false;
    const int expected = fieldCount(options.category);
    const QDir dir(options.outputDir);
    std::string comment;              // the comment line right before, if any
    std::set<std::string> usedNames;  // a source drawn twice gets "-2", "-3", ...
    PictureWriter writer(options.size, [](const std::string& message) { tellUser(message); });
    for (;;) {
        const InputLines::Next next = input.next(line);
        if (next == InputLines::Next::End) break;
        if (next == InputLines::Next::Stop) {
            // finish() comes first, so the read failure is told after what was handed over before
            // it. When finish() itself returns false, the input's failure is not added; the status
            // is 2 either way.
            if (writer.finish()) tellUser(input.failure());
            return 2;
        }
        const long lineNumber = input.lineNumber();
        if (next == InputLines::Next::TooLong) {
            // An earlier comment is no longer right before the next line, so it must not name that
            // line's picture.
            comment.clear();
            const std::string message = "line " + std::to_string(lineNumber) + ": longer than " +
                                        std::to_string(InputLines::MAX_LINE_LENGTH) + " bytes";
            // Handed to the writer as a step to keep its place among the pictures. The lambda
            // holds its own copy of the message and depends on nothing from this round.
            if (!writer.addStep([message] {
                    tellUser(message);
                    return true;
                }))
                return 2;
            anySkipped = true;
            continue;
        }
        parseProfileLine(line, options.category, parsed);
        if (parsed.kind == LineKind::Skip) {
            // Skip covers blank lines and comments. A blank line forgets the comment and a further
            // comment replaces it, so the one directly before a profile names it. Leading blanks
            // are dropped because pictureName() expects the '#' first.
            const std::size_t first = line.find_first_not_of(" \t\r");
            if (first == std::string_view::npos) {
                comment.clear();
            } else {
                // Copied, because line is valid only until the next input.next().
                comment.assign(line.substr(first));
                while (!comment.empty() && comment.back() == '\r') comment.pop_back();
            }
            continue;
        }
        // Named before the line is checked, so a refused line uses up its name as well: if the
        // first of two lines from oax.txt is refused, the second is still "oax-2".
        std::string name = pictureName(comment, lineNumber);
        comment.clear();
        const std::string base = name;
        // insert() tells whether the name was new, so the loop ends with a free name that is
        // already reserved. With "oax" and "oax-2" taken it tries both and ends at "oax-3";
        // building on base keeps the suffixes from piling up.
        for (int copy = 2; !usedNames.insert(name).second; ++copy) name = base + "-" + std::to_string(copy);
        const QString path = dir.filePath(QString::fromStdString(name) + QStringLiteral(".png"));
        std::optional<std::string> problem;
        if (parsed.kind == LineKind::WrongCount) {
            problem = "expected " + std::to_string(expected) + " values, found " + std::to_string(parsed.valueCount);
        } else {
            problem = notANumber(parsed.profile);
        }
        if (problem) {
            // In order after the pictures before it, as if drawn one by one.
            const bool going = writer.addStep([path, name, lineNumber, problem]() mutable {
                // A picture of this name from an earlier run is not of this input.
                const QByteArray older = QFile::encodeName(path);
                struct stat entry {};
                // lstat does not follow links, so a symbolic link of this name is left alone, as
                // is anything else that is not a regular file.
                if (::lstat(older.constData(), &entry) == 0 && S_ISREG(entry.st_mode) &&
                    ::unlink(older.constData()) == 0)
                    *problem += " (the older " + name + ".png is removed)";
                // The removal is mentioned only if unlink succeeded; a failed one changes neither
                // the message nor the status.
                tellUser("line " + std::to_string(lineNumber) + ": " + *problem);
                return true;
            });
            if (!going) return 2;
            anySkipped = true;
            continue;
        }
        // The geometry is worked out here, before the next round overwrites parsed.
        if (!writer.addPicture(path, hodographGeometry(parsed.profile))) return 2;
    }
    // A failure reported by finish() outranks skipped lines: the status is then 2, not 1.
    if (!writer.finish()) return 2;
    return anySkipped ? 1 : 0;
}

// One picture per sounding file, named after the file; a file that cannot be
// read or analysed is named with its reason and the others are still drawn.
int drawSoundings(const Options& options) {
    const QDir dir(options.outputDir);
    std::set<std::string> usedNames;
    // Declared outside the loop so that its storage serves one file after another.
    std::string content;
    bool anySkipped = false;
    for (const std::string& file : options.soundingFiles) {
        std::optional<std::string> problem;
        // Closed at the end of each round, so a long list of files holds one descriptor at a time.
        InputFile input;
        if (!input.open(file.c_str())) {
            problem = "cannot open: " + input.failure();
        } else if (!input.readAtMost(MAX_SOUNDING_BYTES, content)) {
            problem = "cannot read: " + input.failure();
        } else if (content.size() > MAX_SOUNDING_BYTES) {
            // readAtMost() stops one byte past the limit, so the real size is unknown and the
            // message gives the limit. Shifting by 20 divides by 1048576, from bytes to MB.
            problem = "the text is larger than " + std::to_string(MAX_SOUNDING_BYTES >> 20) + " MB";
        }
        std::optional<SoundingAnalysis> analysis;
        // analysis is set exactly when no problem came up before, so it can be dereferenced once
        // the check for a problem below is passed.
        if (!problem) {
            analysis = analyseSoundingText(content);
            if (analysis->refusal) problem = analysis->refusal->message();
        }
        if (problem) {
            tellUser(file + ": " + *problem);
            anySkipped = true;
            continue;
        }
        // The "# " makes the path look like a comment line, so the same naming rules apply; the 0
        // shows only when no name is left, as "line-0000". Unlike in run(), a refused file has not
        // reached this point and reserves no name.
        std::string name = pictureName("# " + file, 0);
        const std::string base = name;
        for (int copy = 2; !usedNames.insert(name).second; ++copy) name = base + "-" + std::to_string(copy);
        const QString path = dir.filePath(QString::fromStdString(name) + QStringLiteral(".png"));
        // Drawn and saved in the same round, without a PictureWriter, so messages follow the order
        // of the files. A failed write ends the run, while an unreadable file is merely skipped.
        if (const auto failure = savePng(path, renderHodograph(soundingHodograph(*analysis), options.size))) {
            tellUser("cannot write \"" + path.toStdString() + "\": " + failure->toStdString());
            return 2;
        }
    }
    return anySkipped ? 1 : 0;
}

// Standard error carries the tool's own messages; Qt's notes about its
// environment (no XDG_RUNTIME_DIR, say) are not the user's concern.
void keepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug, info and warning messages are dropped. After a fatal one Qt aborts the program when
    // this handler returns, so its text is the last thing told.
    if (type == QtCriticalMsg || type == QtFatalMsg) tellUser(message.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Parsed before QGuiApplication exists: --help and usage errors need no Qt start, and argv is
    // still complete, as the application object takes out the options it knows itself.
    if (const std::optional<int> status = parseArguments(argc, argv, options)) return *status;

    // Pictures only: the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Installed before the application object is made, because Qt can already report on its
    // environment while that is being constructed.
    qInstallMessageHandler(keepQtQuiet);
    QGuiApplication app(argc, argv);

    if (options.soundings) {
        if (const auto failure = makeFolder(QFile::encodeName(options.outputDir).toStdString())) {
            tellUser("cannot create the folder \"" + options.outputDir.toStdString() + "\": " + *failure);
            return 2;
        }
        return drawSoundings(options);
    }
    InputLines input;
    // Opened before the folder is made, so a mistyped FILE leaves no new folder behind. With
    // --sounding the folder comes first, as the files are opened one by one while drawing.
    if (!input.open(options.file)) {
        tellUser(input.failure());
        return 2;
    }
    if (const auto failure = makeFolder(QFile::encodeName(options.outputDir).toStdString())) {
        tellUser("cannot create the folder \"" + options.outputDir.toStdString() + "\": " + *failure);
        return 2;
    }
    // input goes in already open, as next() requires, and file_ inside it keeps the descriptor
    // alive until run() returns.
    return run(input, options);
}
