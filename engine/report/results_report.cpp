#include "report/results_report.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "report/line_writer.hpp"
#include "text/number_text.hpp"

namespace ventolux {

namespace {

// Every label of the fixed-width list is padded to this width.
constexpr std::size_t FIXED_LABEL_WIDTH = 20;

// Where the three categories' Results lists differ; everything else is shared.
struct ReportLayout {
    std::size_t capeLabelWidth;
    std::size_t ehiLabelWidth;
    bool levelRowsInColumns;             // level rows in four-character columns, not the number form
    std::string_view surfaceLeftPiece;   // " SFC" and blanks
    std::string_view surfaceRightPiece;  // blanks, "SFC" and blanks
};

const ReportLayout& layoutOf(ElevationCategory category) {
    static constexpr ReportLayout LOW{
        .capeLabelWidth = 33,
        .ehiLabelWidth = 35,
        .levelRowsInColumns = true,
        .surfaceLeftPiece = " SFC     ",
        .surfaceRightPiece = "     SFC      ",
    };
    static constexpr ReportLayout MID{
        .capeLabelWidth = 32,
        .ehiLabelWidth = 35,
        .levelRowsInColumns = false,
        .surfaceLeftPiece = " SFC     ",
        .surfaceRightPiece = "     SFC      ",
    };
    static constexpr ReportLayout HIGH{
        .capeLabelWidth = 32,
        .ehiLabelWidth = 34,
        .levelRowsInColumns = false,
        .surfaceLeftPiece = " SFC      ",
        .surfaceRightPiece = "    SFC      ",
    };
    switch (category) {
        case ElevationCategory::Low: return LOW;
        case ElevationCategory::Mid: return MID;
        case ElevationCategory::High: break;
    }
    return HIGH;
}

// The longest field text, which a line may show twice.
std::size_t longestText(const WindProfile& profile) {
    std::size_t longest = profile.capeText.size();
    const auto take = [&longest](const DirSpeedTexts& pair) {
        longest = std::max({longest, pair.dirText.size(), pair.speedText.size()});
    };
    for (const DirSpeedTexts& level : profile.levelTexts) take(level);
    for (const DirSpeedTexts& storm : profile.stormTexts) take(storm);
    return longest;
}

// Writes the lines of one report at the end of the two lists of a ResultsReport.
class ReportWriter {
public:
    ReportWriter(ElevationCategory category, const WindProfile& texts, const ProfileResults& results,
                 ResultsReport& report)
        : labels_(levelLabels(category)),
          levelCount_(std::min(labels_.size(), texts.levelTexts.size())),
          layout_(layoutOf(category)),
          texts_(texts),
          results_(results),
          report_(report),
          lineRoom_(FIXED_ROOM + 2 * std::max(longestText(texts), COLUMN_WIDTH)) {
        // Both wind tables print the level texts; where they print them in
        // the number form, each text is read once for both.
        for (std::size_t i = 0; i < levelCount_; ++i) {
            const DirSpeedTexts& level = texts.levelTexts[i];
            levels_[i] = layout_.levelRowsInColumns ? LevelTexts{{level.dirText, {}}, {level.speedText, {}}}
                                                    : LevelTexts{readText(level.dirText), readText(level.speedText)};
        }
    }

    // The report top to bottom, one call per line of both lists; row()
    // writes both lists' forms of a labelled row.
    void build() {
        const Environment& e = results_.environment;
        lines("****************** Environmental Parameters ***************",
              "********************** Environmental Parameters *******************");
        spacer();
        row(" 0-6 KM MEAN WIND", 20, [&](LineWriter& v) {
            v.rounded(e.meanWind06Dir).put('/');
            speedPair(v, e.meanWind06Kt, e.meanWind06Ms, " ");
        });
        row(" 0-6 KM SHEAR", 25, [&](LineWriter& v) { speedPair(v, e.shear06Kt, e.shear06Ms, " "); });
        row(" 0-3 KM SHEAR", 25, [&](LineWriter& v) { speedPair(v, e.shear03Kt, e.shear03Ms, ""); });
        row(" 0-3 KM HELICITY", 24, [&](LineWriter& v) { v.rounded(results_.helicity03).put(" M2/S2"); });
        row(" BRN SHEAR", 26, [&](LineWriter& v) { v.rounded(e.brnShear).put(" M2/S2"); });
        row(" CAPE", layout_.capeLabelWidth,
            [&](LineWriter& v) { v.numberOf(readText(texts_.capeText)).put(" J/KG"); });
        row(" BRN", 33, [&](LineWriter& v) { v.rounded(e.brn); });
        row(" EHI", layout_.ehiLabelWidth, [&](LineWriter& v) { v.number(results_.ehi); });
        spacer();
        storm(0);
        storm(1);
        lines("#################################################################",
              "###################################################################");
        lines("#################################################################",
              "###################################################################");
        report_.resultsLines.push_back("");  // the fixed-width list ends without this empty line
    }

private:
    // Room for any line: its fixed text (at most 68 characters) and up to
    // four numbers, each with a blank and padding, plus two field texts.
    static constexpr std::size_t FIXED_ROOM = 68 + 4 * (NUMBER_MAX + COLUMN_WIDTH);

    LineWriter resultsLine() { return LineWriter(report_.resultsLines, lineRoom_); }
    LineWriter fixedLine() { return LineWriter(report_.fixedWidthLines, lineRoom_); }

    static void speedPair(LineWriter& v, double kt, double ms, std::string_view betweenUnits) {
        v.rounded(kt).put(" KT").put(betweenUnits).put('(').rounded(ms).put(" M/S)");
    }

    void storm(std::size_t k) {
        const char number = static_cast<char>('1' + k);
        const StormResults& s = results_.storms[k];
        const DirSpeedTexts& motion = texts_.stormTexts[k];

        resultsLine().put("*********************** Storm ").put(number).put(" Analysis **********************").end();
        fixedLine().put("*************************** Storm ").put(number).put(" Analysis **********************").end();
        spacer();
        row(" MOTION", 28, [&](LineWriter& v) {
            v.numberOf(readText(motion.dirText)).put('/').numberOf(readText(motion.speedText));
            v.put(" KT (").rounded(s.motionMs).put(" M/S)");
        });
        row(" 0-3 KM SRH", 26, [&](LineWriter& v) { v.rounded(s.srh03).put(" M2/S2"); });
        row(" 500 MB SR WIND", 21, [&](LineWriter& v) { speedPair(v, s.srWind500Kt, s.srWind500Ms, " "); });
        row(" 0-2 KM INFLOW", 23, [&](LineWriter& v) { speedPair(v, s.inflow02Kt, s.inflow02Ms, " "); });
        spacer();
        resultsLine().put(" Environmental Winds     SR Winds (Storm ").put(number).put(')').end();
        fixedLine().put(" Environmental Winds                     SR Winds (Storm ").put(number).put(')').end();
        spacer();
        lines(" LEVEL   DIR SPD          LEVEL   DIR SPD",
              " LEVEL   DIR    SPD                      LEVEL   DIR    SPD");
        rule();
        for (std::size_t i = 0; i < levelCount_; ++i) levelRow(i, s.srWinds[i]);
        rule();
        spacer();
    }

    void rule() {
        lines(" ------------------------------         ----------------------------",
              " -------------------                     -------------------");
    }

    // One level: its label, the rewritten direction and speed, and the
    // storm-relative direction and speed, display-rounded.
    void levelRow(std::size_t i, const SrWind& sr) {
        const std::string_view label = labels_[i];
        const ReadText& dir = levels_[i].dir;
        const ReadText& speed = levels_[i].speed;

        LineWriter fixed = fixedLine();
        fixed.put(' ').put(label).put("    ").column(dir.text).put("   ").column(speed.text);
        fixed.put("                      ").put(label).put("    ").roundedColumn(sr.dir).put("   ");
        fixed.roundedColumn(sr.speedKt).end();

        const bool surface = i == 0;
        const bool inColumns = layout_.levelRowsInColumns;
        LineWriter line = resultsLine();
        if (surface) {
            line.put(layout_.surfaceLeftPiece);
        } else {
            line.put(' ').put(label).put("      ");
        }
        inColumns ? line.column(dir.text) : line.numberOf(dir);
        line.put("     ");
        inColumns ? line.column(speed.text) : line.numberOf(speed);
        line.put("     ");
        if (surface) {
            line.put(layout_.surfaceRightPiece);
        } else {
            line.put("     ").put(label).put("      ");
        }
        inColumns ? line.roundedColumn(sr.dir) : line.rounded(sr.dir);
        line.put("   ");
        inColumns ? line.roundedColumn(sr.speedKt) : line.rounded(sr.speedKt);
        line.end();
    }

    // A label padded to its list's width (resultsWidth in the Results list,
    // FIXED_LABEL_WIDTH in the fixed-width one), then the values, written
    // once into the Results list line and copied to the fixed-width one.
    template <class WriteValues>
    void row(std::string_view label, std::size_t resultsWidth, WriteValues writeValues) {
        LineWriter line = resultsLine();
        line.put(label).padTo(resultsWidth);
        const std::size_t valuesStart = line.size();
        writeValues(line);
        fixedLine().put(label).padTo(FIXED_LABEL_WIDTH).put(line.text().substr(valuesStart)).end();
        line.end();
    }

    void lines(std::string_view resultsLine, std::string_view fixedLine) {
        report_.resultsLines.push_back(resultsLine);
        report_.fixedWidthLines.push_back(fixedLine);
    }
    // An empty line in the Results list, two blanks in the fixed-width list.
    void spacer() { lines("", "  "); }

    const std::vector<std::string_view>& labels_;
    std::size_t levelCount_;  // level rows per wind table
    const ReportLayout& layout_;
    const WindProfile& texts_;
    const ProfileResults& results_;
    ResultsReport& report_;
    std::size_t lineRoom_;
    struct LevelTexts {
        ReadText dir;
        ReadText speed;
    };
    std::array<LevelTexts, MAX_LEVELS> levels_{};
};

}  // namespace

std::optional<std::string> roundFieldText(std::string_view text) {
    const std::optional<double> value = readNumber(text);
    if (!value) return std::nullopt;
    return roundFieldText(*value);
}

std::optional<std::string> roundFieldText(double value) {
    const std::optional<std::int16_t> rounded = displayRound(value);
    if (!rounded) return std::nullopt;
    return std::to_string(*rounded);
}

void buildResultsReport(ElevationCategory category, const WindProfile& rewritten, const ProfileResults& results,
                        ResultsReport& into) {
    // Room for every line at its usual length; a longer field text grows it.
    // The Results list has two level rows (one per storm table) per level
    // and LINES_BESIDES_LEVEL_ROWS others; the fixed-width list one line less.
    constexpr std::size_t USUAL_LINE = 48;
    constexpr std::size_t LINES_BESIDES_LEVEL_ROWS = 40;
    const std::size_t resultsCount = LINES_BESIDES_LEVEL_ROWS + 2 * rewritten.levelTexts.size();
    const std::size_t fixedCount = resultsCount - 1;
    into.resultsLines.clear();
    into.fixedWidthLines.clear();
    into.resultsLines.reserve(USUAL_LINE * resultsCount, resultsCount);
    into.fixedWidthLines.reserve(USUAL_LINE * fixedCount, fixedCount);
    ReportWriter(category, rewritten, results, into).build();
}

}  // namespace ventolux
