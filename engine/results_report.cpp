#include "results_report.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "line_writer.hpp"
#include "number_text.hpp"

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

// The fields of one report, read once: the levels surface first (the first
// levelCount of them), Storm 1 and Storm 2, CAPE.
struct ReportFields {
    std::size_t levelCount = 0;
    std::array<std::array<ReportField, 2>, MAX_LEVELS> levels{};  // direction, speed
    std::array<std::array<ReportField, 2>, 2> storms{};
    ReportField cape;
};

ReportField readField(const std::string& text) { return ReportField{text, readNumber(text)}; }

ReportFields readFields(ElevationCategory category, const WindProfile& profile) {
    ReportFields fields;
    fields.levelCount = std::min({levelLabels(category).size(), profile.levelTexts.size(), fields.levels.size()});
    for (std::size_t i = 0; i < fields.levelCount; ++i) {
        fields.levels[i] = {readField(profile.levelTexts[i].dirText), readField(profile.levelTexts[i].speedText)};
    }
    for (std::size_t k = 0; k < fields.storms.size(); ++k) {
        fields.storms[k] = {readField(profile.stormTexts[k].dirText), readField(profile.stormTexts[k].speedText)};
    }
    fields.cape = readField(profile.capeText);
    return fields;
}

// Writes the lines of one report at the end of the two lists of a ResultsReport.
class ReportWriter {
public:
    ReportWriter(ElevationCategory category, const ReportFields& fields, const ProfileResults& results,
                 ResultsReport& report)
        : labels_(levelLabels(category)),
          layout_(layoutOf(category)),
          fields_(fields),
          results_(results),
          report_(report) {}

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
        row(" CAPE", layout_.capeLabelWidth, [&](LineWriter& v) { v.number(fields_.cape).put(" J/KG"); });
        row(" BRN", 33, [&](LineWriter& v) { v.rounded(e.brn); });
        row(" EHI", layout_.ehiLabelWidth, [&](LineWriter& v) { v.number(results_.ehi); });
        spacer();
        storm(0);
        storm(1);
        lines("#################################################################",
              "###################################################################");
        lines("#################################################################",
              "###################################################################");
        endResults();  // the Results list ends with an empty line, the fixed-width list without one
    }

private:
    static void speedPair(LineWriter& v, double kt, double ms, std::string_view betweenUnits) {
        v.rounded(kt).put(" KT").put(betweenUnits).put('(').rounded(ms).put(" M/S)");
    }

    void storm(std::size_t k) {
        const char number = static_cast<char>('1' + k);
        const StormResults& s = results_.storms[k];
        const auto& [dir, speed] = fields_.storms[k];

        resultsLine_.put("*********************** Storm ").put(number).put(" Analysis **********************");
        fixedLine_.put("*************************** Storm ").put(number).put(" Analysis **********************");
        endBoth();
        spacer();
        row(" MOTION", 28, [&](LineWriter& v) {
            v.number(dir).put('/').number(speed).put(" KT (").rounded(s.motionMs).put(" M/S)");
        });
        row(" 0-3 KM SRH", 26, [&](LineWriter& v) { v.rounded(s.srh03).put(" M2/S2"); });
        row(" 500 MB SR WIND", 21, [&](LineWriter& v) { speedPair(v, s.srWind500Kt, s.srWind500Ms, " "); });
        row(" 0-2 KM INFLOW", 23, [&](LineWriter& v) { speedPair(v, s.inflow02Kt, s.inflow02Ms, " "); });
        spacer();
        resultsLine_.put(" Environmental Winds     SR Winds (Storm ").put(number).put(')');
        fixedLine_.put(" Environmental Winds                     SR Winds (Storm ").put(number).put(')');
        endBoth();
        spacer();
        lines(" LEVEL   DIR SPD          LEVEL   DIR SPD",
              " LEVEL   DIR    SPD                      LEVEL   DIR    SPD");
        rule();
        for (std::size_t i = 0; i < fields_.levelCount; ++i) levelRow(i, s.srWinds[i]);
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
        const auto& [dir, speed] = fields_.levels[i];

        LineWriter& fixed = fixedLine_;
        fixed.put(' ').put(label).put("    ").column(dir.text).put("   ").column(speed.text);
        fixed.put("                      ").put(label).put("    ").roundedColumn(sr.dir).put("   ");
        fixed.roundedColumn(sr.speedKt);

        const bool surface = i == 0;
        const bool inColumns = layout_.levelRowsInColumns;
        LineWriter& line = resultsLine_;
        if (surface) {
            line.put(layout_.surfaceLeftPiece);
        } else {
            line.put(' ').put(label).put("      ");
        }
        inColumns ? line.column(dir.text) : line.number(dir);
        line.put("     ");
        inColumns ? line.column(speed.text) : line.number(speed);
        line.put("     ");
        if (surface) {
            line.put(layout_.surfaceRightPiece);
        } else {
            line.put("     ").put(label).put("      ");
        }
        inColumns ? line.roundedColumn(sr.dir) : line.rounded(sr.dir);
        line.put("   ");
        inColumns ? line.roundedColumn(sr.speedKt) : line.rounded(sr.speedKt);
        endBoth();
    }

    // A label padded to its list's width (resultsWidth in the Results list,
    // FIXED_LABEL_WIDTH in the fixed-width one), then the same values in both.
    template <class WriteValues>
    void row(std::string_view label, std::size_t resultsWidth, WriteValues writeValues) {
        writeValues(values_);
        resultsLine_.put(label).padTo(resultsWidth).put(values_.text());
        fixedLine_.put(label).padTo(FIXED_LABEL_WIDTH).put(values_.text());
        values_.clear();
        endBoth();
    }

    void lines(std::string_view resultsLine, std::string_view fixedLine) {
        report_.resultsLines.push_back(resultsLine);
        report_.fixedWidthLines.push_back(fixedLine);
    }
    // An empty line in the Results list, two blanks in the fixed-width list.
    void spacer() { lines("", "  "); }
    void endBoth() {
        resultsLine_.endInto(report_.resultsLines);
        fixedLine_.endInto(report_.fixedWidthLines);
    }
    void endResults() { resultsLine_.endInto(report_.resultsLines); }

    const std::vector<std::string_view>& labels_;
    const ReportLayout& layout_;
    const ReportFields& fields_;
    const ProfileResults& results_;
    ResultsReport& report_;
    LineWriter resultsLine_;
    LineWriter fixedLine_;
    LineWriter values_;  // a row's values, written once for both lists
};

}  // namespace

std::optional<std::string> roundFieldText(std::string_view text) {
    const std::optional<double> value = readNumber(text);
    if (!value) return std::nullopt;
    const std::optional<std::int16_t> rounded = displayRound(*value);
    if (!rounded) return std::nullopt;
    return std::to_string(*rounded);
}

void buildResultsReport(ElevationCategory category, const WindProfile& rewritten, const ProfileResults& results,
                        ResultsReport& into) {
    into.resultsLines.clear();
    into.fixedWidthLines.clear();
    const ReportFields fields = readFields(category, rewritten);
    ReportWriter(category, fields, results, into).build();
}

}  // namespace ventolux
