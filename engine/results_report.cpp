#include "results_report.hpp"

#include <cmath>

#include "number_text.hpp"

namespace ventolux {

namespace {

std::string padded(std::string_view text, std::size_t width) {
    std::string line(text);
    if (line.size() < width) line.append(width - line.size(), ' ');
    return line;
}

std::string repeated(char c, std::size_t count) { return std::string(count, c); }

// The label columns of the two lists: the Results list's label, then the
// fixed-width list's label, for one row.
struct RowLabels {
    std::string results;
    std::string fixedWidth;
};

RowLabels labels(std::string_view text, std::size_t resultsWidth) {
    return {padded(text, resultsWidth), padded(text, 20)};
}

// Where the three categories' reports differ; everything else is shared.
struct ReportLayout {
    std::size_t capeLabelWidth;  // Results list
    std::size_t ehiLabelWidth;   // Results list
    bool levelRowsInFields;      // Results list level rows use R4 rather than N
    std::string_view surfaceLeftPiece;   // Results list surface row, " SFC" and blanks
    std::string_view surfaceRightPiece;  // blanks, "SFC" and blanks
};

const ReportLayout& layoutOf(ElevationCategory category) {
    static const ReportLayout LOW{33, 35, true, " SFC     ", "     SFC      "};
    static const ReportLayout MID{32, 35, false, " SFC     ", "     SFC      "};
    static const ReportLayout HIGH{32, 34, false, " SFC      ", "    SFC      "};
    switch (category) {
        case ElevationCategory::Low: return LOW;
        case ElevationCategory::Mid: return MID;
        case ElevationCategory::High: break;
    }
    return HIGH;
}

// N of a display-rounded value. The caller has checked the range; a value
// that still cannot be rounded is written unrounded rather than wrongly.
std::string roundedN(double x) {
    const std::optional<std::int16_t> r = displayRound(x);
    return r ? numberText(*r) : numberText(x);
}

// The rounded value without a leading blank, for a four-wide field.
std::string roundedPlain(double x) {
    const std::optional<std::int16_t> r = displayRound(x);
    return r ? numberToText(*r) : numberToText(x);
}

// N of a field text: N of the number it holds.
std::string textN(std::string_view text) {
    const std::optional<double> value = readNumber(text);
    return value ? numberText(*value) : std::string(text);
}

std::string speedPair(double kt, double ms, std::string_view betweenUnits) {
    return roundedN(kt) + " KT" + std::string(betweenUnits) + "(" + roundedN(ms) + " M/S)";
}

class ReportWriter {
public:
    ReportWriter(ElevationCategory category, const WindProfile& texts, const ProfileResults& results)
        : category_(category), layout_(layoutOf(category)), texts_(texts), results_(results) {}

    ResultsReport build() {
        report_.resultsLines.reserve(54);
        report_.fixedWidthLines.reserve(53);
        both(repeated('*', 18) + " Environmental Parameters " + repeated('*', 15),
             repeated('*', 22) + " Environmental Parameters " + repeated('*', 19));
        spacer();
        const ProfileResults& r = results_;
        row(labels(" 0-6 KM MEAN WIND", 20),
            roundedN(r.meanWind06Dir) + "/" + speedPair(r.meanWind06Kt, r.meanWind06Ms, " "));
        row(labels(" 0-6 KM SHEAR", 25), speedPair(r.shear06Kt, r.shear06Ms, " "));
        row(labels(" 0-3 KM SHEAR", 25), speedPair(r.shear03Kt, r.shear03Ms, ""));
        row(labels(" 0-3 KM HELICITY", 24), roundedN(r.helicity03) + " M2/S2");
        row(labels(" BRN SHEAR", 26), roundedN(r.brnShear) + " M2/S2");
        row(labels(" CAPE", layout_.capeLabelWidth), textN(texts_.capeText) + " J/KG");
        row(labels(" BRN", 33), roundedN(r.brn));
        row(labels(" EHI", layout_.ehiLabelWidth), numberText(r.ehi));
        spacer();
        storm(0);
        storm(1);
        both(repeated('#', 65), repeated('#', 67));
        both(repeated('#', 65), repeated('#', 67));
        report_.resultsLines.emplace_back();
        return std::move(report_);
    }

private:
    void both(std::string results, std::string fixedWidth) {
        report_.resultsLines.push_back(std::move(results));
        report_.fixedWidthLines.push_back(std::move(fixedWidth));
    }
    void spacer() { both("", "  "); }
    void row(const RowLabels& label, const std::string& values) {
        both(label.results + values, label.fixedWidth + values);
    }

    void storm(std::size_t k) {
        const std::string name = "Storm " + std::to_string(k + 1);
        const StormResults& s = results_.storms[k];
        const DirSpeedTexts& motion = texts_.stormTexts[k];
        both(repeated('*', 23) + " " + name + " Analysis " + repeated('*', 22),
             repeated('*', 27) + " " + name + " Analysis " + repeated('*', 22));
        spacer();
        row(labels(" MOTION", 28),
            textN(motion.dirText) + "/" + textN(motion.speedText) + " KT (" + roundedN(s.motionMs) + " M/S)");
        row(labels(" 0-3 KM SRH", 26), roundedN(s.srh03) + " M2/S2");
        row(labels(" 500 MB SR WIND", 21), speedPair(s.srWind500Kt, s.srWind500Ms, " "));
        row(labels(" 0-2 KM INFLOW", 23), speedPair(s.inflow02Kt, s.inflow02Ms, " "));
        spacer();
        both(" Environmental Winds" + repeated(' ', 5) + "SR Winds (" + name + ")",
             " Environmental Winds" + repeated(' ', 21) + "SR Winds (" + name + ")");
        spacer();
        const std::string columns = " LEVEL   DIR SPD" + repeated(' ', 10) + "LEVEL   DIR SPD";
        const std::string fixedColumns = " LEVEL   DIR    SPD" + repeated(' ', 22) + "LEVEL   DIR    SPD";
        const std::string rule = " " + repeated('-', 30) + repeated(' ', 9) + repeated('-', 28);
        const std::string fixedRule = " " + repeated('-', 19) + repeated(' ', 21) + repeated('-', 19);
        both(columns, fixedColumns);
        both(rule, fixedRule);
        const std::vector<std::string_view>& levels = levelLabels(category_);
        for (std::size_t i = 0; i < levels.size() && i < texts_.levelTexts.size(); ++i) {
            levelRow(i, levels[i], s.srWinds[i]);
        }
        both(rule, fixedRule);
        spacer();
    }

    void levelRow(std::size_t i, std::string_view label, const SrWind& sr) {
        const DirSpeedTexts& level = texts_.levelTexts[i];
        const std::string l(label);
        const std::string srDir = roundedPlain(sr.dir);
        const std::string srSpeed = roundedPlain(sr.speedKt);

        std::string fixedWidth = " " + l + "    " + field4(level.dirText) + "   " + field4(level.speedText) +
                                 "     " + repeated(' ', 17) + l + "    " + field4(srDir) + "   " + field4(srSpeed);

        const bool surface = i == 0;
        const std::string left = surface ? std::string(layout_.surfaceLeftPiece) : " " + l + "      ";
        const std::string right = surface ? std::string(layout_.surfaceRightPiece) : "     " + l + "      ";
        std::string results;
        if (layout_.levelRowsInFields) {
            results = left + field4(level.dirText) + "     " + field4(level.speedText) + "     " + right +
                      field4(srDir) + "   " + field4(srSpeed);
        } else {
            results = left + textN(level.dirText) + "     " + textN(level.speedText) + "     " + right +
                      roundedN(sr.dir) + "   " + roundedN(sr.speedKt);
        }
        both(std::move(results), std::move(fixedWidth));
    }

    ElevationCategory category_;
    const ReportLayout& layout_;
    const WindProfile& texts_;
    const ProfileResults& results_;
    ResultsReport report_;
};

}  // namespace

std::optional<std::string> roundFieldText(std::string_view text) {
    const std::optional<double> value = readNumber(text);
    if (!value) return std::nullopt;
    const std::optional<std::int16_t> rounded = displayRound(*value);
    if (!rounded) return std::nullopt;
    return std::to_string(*rounded);
}

ResultsReport buildResultsReport(ElevationCategory category, const WindProfile& rewritten,
                                 const ProfileResults& results) {
    return ReportWriter(category, rewritten, results).build();
}

}  // namespace ventolux

namespace ventolux {

std::optional<UndisplayableValue> firstUndisplayableValue(ElevationCategory category,
                                                          const ProfileResults& results) {
    auto fits = [](double x) { return displayRound(x).has_value(); };
    const ProfileResults& r = results;
    const struct {
        const char* quantity;
        double value;
    } environment[] = {
        {"0-6 KM MEAN WIND", r.meanWind06Dir}, {"0-6 KM MEAN WIND", r.meanWind06Kt},
        {"0-6 KM MEAN WIND", r.meanWind06Ms},  {"0-6 KM SHEAR", r.shear06Kt},
        {"0-6 KM SHEAR", r.shear06Ms},         {"0-3 KM SHEAR", r.shear03Kt},
        {"0-3 KM SHEAR", r.shear03Ms},         {"0-3 KM HELICITY", r.helicity03},
        {"BRN SHEAR", r.brnShear},             {"BRN", r.brn},
    };
    for (const auto& e : environment) {
        if (!fits(e.value)) return UndisplayableValue{e.quantity, e.value};
    }
    if (std::isnan(r.ehi)) return UndisplayableValue{"EHI", r.ehiUnrounded};

    const std::vector<std::string_view>& levels = levelLabels(category);
    for (std::size_t k = 0; k < r.storms.size(); ++k) {
        const std::string storm = "Storm " + std::to_string(k + 1) + " ";
        const StormResults& s = r.storms[k];
        const struct {
            const char* quantity;
            double value;
        } stormValues[] = {
            {"MOTION", s.motionMs},           {"0-3 KM SRH", s.srh03},
            {"500 MB SR WIND", s.srWind500Kt}, {"500 MB SR WIND", s.srWind500Ms},
            {"0-2 KM INFLOW", s.inflow02Kt},   {"0-2 KM INFLOW", s.inflow02Ms},
        };
        for (const auto& e : stormValues) {
            if (!fits(e.value)) return UndisplayableValue{storm + e.quantity, e.value};
        }
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const SrWind& sr = s.srWinds[i];
            if (fits(sr.dir) && fits(sr.speedKt)) continue;
            const std::string level = i == 0 ? std::string(levels[i]) : std::string(levels[i]) + " mb";
            return UndisplayableValue{storm + "SR wind at " + level, fits(sr.dir) ? sr.speedKt : sr.dir};
        }
    }
    return std::nullopt;
}

}  // namespace ventolux
