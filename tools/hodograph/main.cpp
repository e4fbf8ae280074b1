// ventolux-hodograph: the hodograph of each profile line of a file as a PNG
// picture, without a display.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "report/calculate.hpp"
#include "category_option.hpp"
#include "command_line.hpp"
#include "pictures/hodograph_geometry.hpp"
#include "hodograph_output.hpp"
#include "hodograph_painter.hpp"
#include "profile_line.hpp"
#include "tool_messages.hpp"

namespace {

using namespace ventolux;

constexpr const char* USAGE =
    "Usage: ventolux-hodograph --category low|mid|high [--size WxH] --output DIR [FILE]\n"
    "\n"
    "Draws the hodograph of each profile line of FILE (or standard input when\n"
    "FILE is absent or \"-\") and writes it as DIR/profile-0001.png,\n"
    "DIR/profile-0002.png, ..., numbered by profile line. DIR is created when\n"
    "it does not exist. No display is needed.\n"
    "\n"
    "Profile lines are those of ventolux-report: the field texts separated by\n"
    "white space in the order of the window's Enter key (19 texts on low and\n"
    "mid, 17 on high); blank lines and lines starting with # are skipped, so\n"
    "  ventolux-sounding --category mid *.txt | ventolux-hodograph --category mid --output pictures\n"
    "draws a folder of soundings.\n"
    "\n"
    "Options:\n"
    "  --size WxH   the picture's size in pixels (default 720x800; 320 to 8000 each)\n"
    "  --help       this text\n"
    "\n"
    "Exit status: 0 when every profile was drawn, 1 when some line was skipped\n"
    "(its problem is written on standard error; its picture number stays unused),\n"
    "2 on a usage error, an input that cannot be read or a picture that cannot\n"
    "be written.\n";

constexpr int SMALLEST_SIDE = 320;  // below it the legend no longer fits
constexpr int LARGEST_SIDE = 8000;

struct Options {
    ElevationCategory category = ElevationCategory::Mid;
    QSize size = HODOGRAPH_PICTURE_SIZE;
    QString outputDir;
    std::string file;  // empty: standard input
};

constexpr std::string_view TOOL = "ventolux-hodograph";

void tellUser(std::string_view message) { ventolux::tellUser(TOOL, message); }

int usageError(const std::string& problem) { return ventolux::usageError(TOOL, problem, USAGE); }

std::optional<int> side(std::string_view text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < SMALLEST_SIDE || value > LARGEST_SIDE) return std::nullopt;
    return value;
}

std::optional<QSize> sizeFromText(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = side(text.substr(0, x));
    const auto height = side(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return QSize(*width, *height);
}

std::optional<int> parseArguments(int argc, char** argv, Options& options) {
    std::optional<ElevationCategory> category;
    bool sizeGiven = false;
    bool fileGiven = false;
    CommandLine arguments(argc, argv);
    while (arguments.next()) {
        if (arguments.isFlag("--help") || arguments.isFlag("-h")) {
            std::cout << USAGE;
            return 0;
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
            if (!dir || dir->empty()) return usageError("--output needs a folder");
            if (!options.outputDir.isEmpty()) return usageError("--output given twice");
            options.outputDir = QString::fromLocal8Bit(dir->data(), static_cast<qsizetype>(dir->size()));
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
    if (options.outputDir.isEmpty()) return usageError("--output is required");
    return std::nullopt;
}

// The refusal of a line whose texts do not all read as numbers, in the words
// of ventolux-report (a long text quoted by its start).
// A profile that reads but whose report could not show a value is drawn.
std::optional<std::string> notANumber(const WindProfile& profile) {
    CalculateOutcome outcome;
    calculate(profile, outcome);
    if (outcome.status != CalculateStatus::NotANumber) return std::nullopt;
    return outcome.message();
}

int run(std::istream& in, const Options& options) {
    std::string line;
    ProfileLine parsed;
    long lineNumber = 0;
    long profileNumber = 0;
    bool anySkipped = false;
    const int expected = fieldCount(options.category);
    const QDir dir(options.outputDir);
    while (std::getline(in, line)) {
        ++lineNumber;
        parseProfileLine(line, options.category, parsed);
        if (parsed.kind == LineKind::Skip) continue;
        ++profileNumber;
        if (parsed.kind == LineKind::WrongCount) {
            tellUser("line " + std::to_string(lineNumber) + ": expected " + std::to_string(expected) +
                     " values, found " + std::to_string(parsed.valueCount));
            anySkipped = true;
            continue;
        }
        if (const auto problem = notANumber(parsed.profile)) {
            tellUser("line " + std::to_string(lineNumber) + ": " + *problem);
            anySkipped = true;
            continue;
        }
        const QImage image = renderHodograph(hodographGeometry(parsed.profile), options.size);
        const QString path = dir.filePath(QStringLiteral("profile-%1.png").arg(profileNumber, 4, 10, QLatin1Char('0')));
        if (const auto failure = savePng(path, image)) {
            tellUser("cannot write \"" + path.toStdString() + "\": " + failure->toStdString());
            return 2;
        }
    }
    if (in.bad()) {
        tellUser("cannot read the input after line " + std::to_string(lineNumber));
        return 2;
    }
    return anySkipped ? 1 : 0;
}

// Standard error carries the tool's own messages; Qt's notes about its
// environment (no XDG_RUNTIME_DIR, say) are not the user's concern.
void keepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) tellUser(message.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status = parseArguments(argc, argv, options)) return *status;

    // Pictures only: the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(keepQtQuiet);
    QGuiApplication app(argc, argv);

    if (!QDir().mkpath(options.outputDir)) {
        tellUser("cannot create the folder \"" + options.outputDir.toStdString() + "\"");
        return 2;
    }
    std::ios::sync_with_stdio(false);
    if (options.file.empty()) return run(std::cin, options);
    if (std::filesystem::is_directory(options.file)) {
        tellUser("\"" + fileInMessage(options.file) + "\" is a folder, not a file");
        return 2;
    }
    std::ifstream file(options.file);
    if (!file) {
        tellUser("cannot open \"" + fileInMessage(options.file) + "\"");
        return 2;
    }
    return run(file, options);
}
