// ventolux-skewt: the Skew-T log-p diagram of each sounding file as a PNG
// picture, without a display.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "command_line.hpp"
#include "hodograph_output.hpp"
#include "picture_size.hpp"
#include "skewt_painter.hpp"
#include "sounding/analysis.hpp"
#include "sounding/load.hpp"
#include "tool_messages.hpp"

namespace {

using namespace ventolux;

// Goes in front of each message through tellUser and usageError, so the user can tell which
// program spoke.
constexpr std::string_view TOOL = "ventolux-skewt";

constexpr const char* USAGE =
    "Usage: ventolux-skewt [--parcel sb|ml|mu] [--size WxH] --output DIR FILE...\n"
    "\n"
    "Draws the Skew-T log-p diagram of each sounding FILE (\"-\" for standard\n"
    "input) and writes it as DIR/NAME.png, NAME being the file's name without\n"
    "its extension (\"stdin\" for standard input; a name met twice gets -2, -3,\n"
    "... in the order of the files). DIR is created when it does not exist. No\n"
    "display is needed.\n"
    "\n"
    "The diagram shows the temperature, dewpoint and virtual temperature, one\n"
    "lifted parcel with its LCL, LFC and EL and its CAPE and CIN areas, the\n"
    "winds by height and the parcel's figures. The sounding formats are those\n"
    "of ventolux-sounding.\n"
    "\n"
    "Options:\n"
    "  --parcel sb|ml|mu   the parcel drawn: surface-based (the default),\n"
    "                      mixed-layer (lowest 100 hPa) or most-unstable\n"
    "  --size WxH          the picture's size in pixels (default 800x800;\n"
    "                      400 to 8000 each)\n"
    "  --help              this text\n"
    "\n"
    "A file that cannot be read or used is named on standard error with its\n"
    "line and the reason, and the run goes on with the next. Exit status: 0\n"
    "when every file was drawn, 1 when some file was not, 2 on a usage error\n"
    "or a picture that cannot be written.\n";

// Both limits also stand as plain numbers in USAGE and in the --size error below, so a change here
// needs the same change in those texts.
constexpr int SMALLEST_SIDE = 400;  // below it the key no longer fits
constexpr int LARGEST_SIDE = 8000;

struct Options {
    ParcelKind parcel = ParcelKind::SurfaceBased;
    QSize size = SKEWT_PICTURE_SIZE;
    // Empty means not given yet. parseArguments uses that to notice a second --output as well as a
    // missing one, which is why it refuses an empty value.
    QString outputDir;
    std::vector<std::string_view> files;  // into argv
};

int usageError(const std::string& problem) { return ventolux::usageError(TOOL, problem, USAGE); }

std::optional<QSize> pictureSize(std::string_view text) {
    const auto size = pictureSizeFromText(text, SMALLEST_SIDE, LARGEST_SIDE);
    if (!size) return std::nullopt;
    return QSize(size->width, size->height);
}

std::optional<ParcelKind> parcelFromName(std::string_view name) {
    if (name == "sb") return ParcelKind::SurfaceBased;
    if (name == "ml") return ParcelKind::MixedLayer;
    if (name == "mu") return ParcelKind::MostUnstable;
    return std::nullopt;
}

// Fills options and returns nothing when the run should go on; otherwise the value is the exit
// status that main returns at once. The checks for a missing folder and missing files wait until
// the end, because options and files may come in any order.
std::optional<int> parseArguments(int argc, char** argv, Options& options) {
    // The defaults are valid values themselves, so options alone cannot show whether the user gave
    // a parcel or a size. These flags let a repeat be refused even when it names the default.
    bool parcelGiven = false;
    bool sizeGiven = false;
    CommandLine arguments(argc, argv);
    while (arguments.next()) {
        if (arguments.isFile()) {
            options.files.push_back(arguments.argument());
            continue;
        }
        if (arguments.isFlag("--help") || arguments.isFlag("-h")) {
            std::fputs(USAGE, stdout);
            // fputs may leave the text in the buffer; only the flush shows whether it could be
            // written, so a full disk ends with 2 instead of 0.
            return std::fflush(stdout) == 0 ? 0 : 2;
        }
        const std::string name(arguments.optionName());
        // The name is checked before the value is asked for, so a misspelt option is reported as
        // unknown and not as lacking a value. It also leaves --output as the only name that can
        // reach the last branch below.
        if (!arguments.isOption("--parcel") && !arguments.isOption("--size") && !arguments.isOption("--output"))
            return usageError("unknown option \"" + std::string(arguments.argument()) + "\"");
        const std::optional<std::string_view> value = arguments.value();
        if (!value) return usageError(name + " needs a value");
        if (name == "--parcel") {
            const auto kind = parcelFromName(*value);
            if (!kind) return usageError("--parcel needs sb, ml or mu, not \"" + std::string(*value) + "\"");
            if (parcelGiven) return usageError("--parcel given twice");
            options.parcel = *kind;
            parcelGiven = true;
        } else if (name == "--size") {
            const auto size = pictureSize(*value);
            if (!size) return usageError("--size needs WxH, each from 400 to 8000 pixels");
            if (sizeGiven) return usageError("--size given twice");
            options.size = *size;
            sizeGiven = true;
        } else {
            if (value->empty()) return usageError("--output needs a folder");
            if (!options.outputDir.isEmpty()) return usageError("--output given twice");
            options.outputDir = QString::fromLocal8Bit(value->data(), static_cast<qsizetype>(value->size()));
        }
    }
    if (options.outputDir.isEmpty()) return usageError("--output is required");
    if (options.files.empty()) return usageError("give at least one FILE (\"-\" for standard input)");
    return std::nullopt;
}

// The picture's name of each file, in order: its name without the
// extension, with -2, -3, ... for a name met again.
std::vector<QString> pictureNames(const std::vector<std::string_view>& files) {
    std::vector<QString> names;
    QSet<QString> taken;
    for (const std::string_view file : files) {
        // completeBaseName drops the folder and only the last extension: "a/oun.12z.txt" gives
        // "oun.12z".
        QString stem = file == "-" ? QStringLiteral("stdin")
                                   : QFileInfo(QString::fromLocal8Bit(file.data(), static_cast<qsizetype>(file.size())))
                                         .completeBaseName();
        // A name such as ".txt" has nothing before its last dot, which would leave the picture
        // without a name.
        if (stem.isEmpty()) stem = QStringLiteral("sounding");
        QString name = stem;
        // Tries numbers until the name is free, and not just a count per stem, since a made name
        // can match a real one: "x/a.txt", "y/a.txt" and "a-2.txt" give a, a-2 and a-2-2. The
        // names being distinct, no two workers are given the same path.
        for (int n = 2; taken.contains(name); ++n) name = stem + QLatin1Char('-') + QString::number(n);
        taken.insert(name);
        names.push_back(name + QStringLiteral(".png"));
    }
    return names;
}

// The whole file, up to one byte past what the readers accept (which then
// refuse it).
std::optional<std::string> readWhole(std::string_view file, std::string& content) {
    // The copy supplies the terminating zero that fopen needs and a string_view does not promise.
    std::FILE* in = file == "-" ? stdin : std::fopen(std::string(file).c_str(), "rb");
    if (in == nullptr) return std::string("cannot open: ") + std::strerror(errno);
    content.clear();
    char chunk[1 << 16];
    // The limit is tested between chunks, so the content can end up to 65536 bytes over it, and an
    // endless input still stops.
    while (content.size() <= MAX_SOUNDING_BYTES) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, in);
        content.append(chunk, got);
        // A short count means the end of the input or an error; ferror below tells the two apart.
        if (got < sizeof chunk) break;
    }
    const bool failed = std::ferror(in) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    if (in != stdin) std::fclose(in);
    if (failed) return std::string("cannot read: ") + std::strerror(error);
    return std::nullopt;
}

// Decides the exit status in main: Refused leads to 1, NotWritten to 2.
enum class Outcome { Drawn, Refused, NotWritten };

struct FileResult {
    Outcome outcome = Outcome::Drawn;
    std::string message;
};

// Runs on several threads at once: content belongs to the calling worker and options is only read.
// Problems are returned as text and not printed here, so that main can keep the messages in order.
FileResult drawOne(std::string_view file, const QString& path, const Options& options, std::string& content) {
    if (const auto problem = readWhole(file, content)) return {Outcome::Refused, fileInMessage(file) + ": " + *problem};
    const SoundingAnalysis analysis = analyseSoundingText(content);
    if (analysis.refusal) return {Outcome::Refused, fileInMessage(file) + ": " + analysis.refusal->message()};
    const QImage image = renderSkewT(analysis, options.parcel, options.size);
    if (const auto failure = savePng(path, image))
        return {Outcome::NotWritten, "cannot write \"" + path.toStdString() + "\": " + failure->toStdString()};
    return {};
}

// Standard error carries the tool's own messages; Qt's notes about its
// environment (no XDG_RUNTIME_DIR, say) are not the user's concern.
void keepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug, info and warning messages are dropped. After a fatal one Qt ends the program once
    // this handler returns.
    if (type == QtCriticalMsg || type == QtFatalMsg) tellUser(TOOL, message.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Comes before Qt starts, so --help and usage errors need no platform. QGuiApplication may
    // later take arguments out of argv; the views in options.files stay valid, as they point at
    // the characters and not at the array's slots.
    if (const std::optional<int> status = parseArguments(argc, argv, options)) return *status;

    // Pictures only: the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Installed before the application object, so that the notes Qt makes while starting pass
    // through it too.
    qInstallMessageHandler(keepQtQuiet);
    QGuiApplication app(argc, argv);

    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(options.outputDir)) {
        tellUser(TOOL, "cannot create the folder \"" + options.outputDir.toStdString() + "\"");
        return 2;
    }
    const QDir dir(options.outputDir);
    // Settled before any thread starts, so the numbering follows the command line and not the
    // order in which workers finish.
    const std::vector<QString> names = pictureNames(options.files);

    // The files are drawn on every core, one file at a time per worker; the
    // messages are written afterwards in the order of the files.
    std::vector<FileResult> results(options.files.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // One buffer per worker, used again for each file it takes.
        std::string content;
        // next++ hands out each index once. With 3 files and 2 workers, 0 to 2 are drawn, and 3
        // and 4 end the two loops.
        for (std::size_t i = next++; i < options.files.size(); i = next++)
            results[i] = drawOne(options.files[i], dir.filePath(names[i]), options, content);
    };
    // hardware_concurrency may return 0, which becomes 1; 8 cores and 3 files give 3 workers. The
    // inner max keeps the upper bound from falling below the lower, as clamp requires.
    const std::size_t workers =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(1, options.files.size()));
    std::vector<std::thread> threads;
    // Starts at 1 because the main thread is a worker too.
    for (std::size_t k = 1; k < workers; ++k) threads.emplace_back(work);
    work();
    // The results may be read only after every worker has ended.
    for (std::thread& t : threads) t.join();

    bool anyRefused = false;
    bool anyUnwritten = false;
    for (const FileResult& result : results) {
        if (result.outcome == Outcome::Drawn) continue;
        tellUser(TOOL, result.message);
        anyRefused = anyRefused || result.outcome == Outcome::Refused;
        anyUnwritten = anyUnwritten || result.outcome == Outcome::NotWritten;
    }
    // A picture that could not be written outweighs refused files: with both, the status is 2.
    if (anyUnwritten) return 2;
    return anyRefused ? 1 : 0;
}
