// ventolux-skewt run as a process on sounding files and standard input.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <string>

#include "tool_process.hpp"

namespace {

namespace fs = std::filesystem;
using namespace tool_test;

const fs::path FIXTURES = fs::path(VENTOLUX_FIXTURES_DIR);
const fs::path ELEVATED = FIXTURES / "skewt" / "elevated.txt";
const fs::path RISING = FIXTURES / "skewt" / "pressure_rises.txt";
const fs::path OAX = FIXTURES / "soundings" / "spc_oax.txt";

// The temperature trace's red and the CAPE area's fill.
const QColor TEMPERATURE(210, 25, 25);
const QColor CAPE(255, 196, 150);

// Pixels of the colour above the key, which holds a sample of every colour
// along the picture's bottom.
int countColour(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height() * 8 / 10; ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
    return count;
}

QImage load(const fs::path& path) { return QImage(QString::fromStdString(path.string()), "PNG"); }

class SkewTTool : public ScratchFolderTest {
protected:
    // A display is pretended to exist and to be wanted: the tool must not
    // try to reach it.
    ToolRun run(const std::string& arguments, const std::string& input = "") {
        const fs::path in = write("stdin.txt", input);
        return runCommand(std::string("DISPLAY=:4242 QT_QPA_PLATFORM=xcb '") + VENTOLUX_SKEWT_TOOL + "' " + arguments +
                          " <'" + in.string() + "'");
    }
};

TEST_F(SkewTTool, DrawsOnePicturePerFileNamedAfterIt) {
    const fs::path pictures = dir_ / "pictures";  // created by the tool
    const ToolRun r = run("--output " + shellQuoted(pictures) + " " + shellQuoted(ELEVATED) + " " + shellQuoted(OAX));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const QImage elevated = load(pictures / "elevated.png");
    const QImage oax = load(pictures / "spc_oax.png");
    ASSERT_EQ(elevated.size(), QSize(800, 800));
    ASSERT_EQ(oax.size(), QSize(800, 800));
    // The soundings themselves are drawn, and a surface parcel over moist air has CAPE.
    EXPECT_GT(countColour(elevated, TEMPERATURE), 500);
    EXPECT_GT(countColour(oax, CAPE), 5000);
}

// The elevated sounding's surface parcel is stable under the warm front; the
// most-unstable one, lifted from above the cold layer, has CAPE.
TEST_F(SkewTTool, ParcelAndSizeAreChosen) {
    const ToolRun sb = run("--output " + shellQuoted(dir_ / "sb") + " " + shellQuoted(ELEVATED));
    const ToolRun mu =
        run("--parcel=mu --size 640x500 --output " + shellQuoted(dir_ / "mu") + " " + shellQuoted(ELEVATED));
    ASSERT_EQ(sb.status, 0) << sb.err;
    ASSERT_EQ(mu.status, 0) << mu.err;
    const QImage surface = load(dir_ / "sb" / "elevated.png");
    const QImage unstable = load(dir_ / "mu" / "elevated.png");
    EXPECT_EQ(unstable.size(), QSize(640, 500));
    EXPECT_EQ(countColour(surface, CAPE), 0);
    EXPECT_GT(countColour(unstable, CAPE), 3000);
}

// A file that cannot be used is named with its line and the reason; the
// others are still drawn.
TEST_F(SkewTTool, AFileThatCannotBeUsedIsNamedAndTheRunGoesOn) {
    const fs::path missing = dir_ / "missing.txt";
    const fs::path pictures = dir_ / "pictures";
    const ToolRun r = run("--output " + shellQuoted(pictures) + " " + shellQuoted(RISING) + " " + shellQuoted(missing) +
                          " " + shellQuoted(OAX));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ventolux-skewt: " + RISING.string() +
                         ": line 14: the pressure rises from 825 mb (line 13) to 870 mb: pressures must fall up the "
                         "sounding\n"
                         "ventolux-skewt: " +
                         missing.string() + ": cannot open: No such file or directory\n");
    EXPECT_FALSE(fs::exists(pictures / "pressure_rises.png"));
    EXPECT_TRUE(fs::exists(pictures / "spc_oax.png"));
}

TEST_F(SkewTTool, StandardInputAndRepeatedNames) {
    const std::string oax = readFile(OAX);
    fs::create_directories(dir_ / "other");
    const fs::path copy = dir_ / "other" / "spc_oax.txt";
    fs::copy_file(OAX, copy);
    const ToolRun r =
        run("--output " + shellQuoted(dir_ / "out") + " - " + shellQuoted(OAX) + " " + shellQuoted(copy), oax);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* name : {"stdin.png", "spc_oax.png", "spc_oax-2.png"})
        EXPECT_EQ(load(dir_ / "out" / name).size(), QSize(800, 800)) << name;
}

TEST_F(SkewTTool, UsageErrors) {
    const std::string output = " --output " + shellQuoted(dir_ / "out");
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {output, "give at least one FILE"},
        {shellQuoted(OAX), "--output is required"},
        {"--parcel xx" + output + " " + shellQuoted(OAX), "--parcel needs sb, ml or mu, not \"xx\""},
        {"--parcel ml --parcel mu" + output + " " + shellQuoted(OAX), "--parcel given twice"},
        {"--size 300x800" + output + " " + shellQuoted(OAX), "--size needs WxH, each from 400 to 8000 pixels"},
        {"--size 800" + output + " " + shellQuoted(OAX), "--size needs WxH"},
        {"--category mid" + output + " " + shellQuoted(OAX), "unknown option \"--category\""},
        {shellQuoted(OAX) + " --output", "--output needs a value"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
        EXPECT_NE(r.err.find("Usage: ventolux-skewt"), std::string::npos) << c.arguments;
    }
    const ToolRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: ventolux-skewt", 0), 0u);
}

TEST_F(SkewTTool, APictureThatCannotBeWrittenStopsWithStatusTwo) {
    // A folder where the picture should go.
    fs::create_directories(dir_ / "out" / "spc_oax.png");
    const ToolRun r = run("--output " + shellQuoted(dir_ / "out") + " " + shellQuoted(OAX));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    // An output that is a file, not a folder.
    const fs::path file = write("plain.txt", "x");
    const ToolRun f = run("--output " + shellQuoted(file) + " " + shellQuoted(OAX));
    EXPECT_EQ(f.status, 2);
    EXPECT_NE(f.err.find("cannot create the folder"), std::string::npos) << f.err;
}

}  // namespace
