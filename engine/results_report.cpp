#include "results_report.hpp"

#include <algorithm>
#include <cmath>

#include "number_text.hpp"

namespace ventolux {

namespace {

constexpr std::size_t FIXED_LABEL_WIDTH = 20;
constexpr std::size_t LINE_RESERVE = 72;  // every line of an ordinary report fits

// Where the three categories' reports differ; everything else is shared.
struct ReportLayout {
    std::size_t capeLabelWidth;          // Results list
    std::size_t ehiLabelWidth;           // Results list
    bool levelRowsInFields;              // Results list level rows use R4 rather than N
    std::string_view surfaceLeftPiece;   // Results list surface row: " SFC" and blanks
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
void appendRounded(std::string& out, double x) {
    const std::optional<std::int16_t> r = displayRound(x);
    appendNumberText(out, r ? *r : x);
}

// The rounded value without a leading blank, for a four-wide field.
void appendRoundedField4(std::string& out, double x) {
    const std::optional<std::int16_t> r = displayRound(x);
    std::string text;
    appendNumberToText(text, r ? *r : x);
    appendField4(out, text);
}

// N of a field text: N of the number it holds.
void appendTextN(std::string& out, std::string_view text) {
    const std::optional<double> value = readNumber(text);
    if (value) {
        appendNumberText(out, *value);
    } else {
        out += text;
    }
}

void appendSpeedPair(std::string& out, double kt, double ms, std::string_view betweenUnits) {
    appendRounded(out, kt);
    out += " KT";
    out += betweenUnits;
    out += '(';
    appendRounded(out, ms);
    out += " M/S)";
}

std::string padded(std::string_view label, std::size_t width, std::size_t reserve) {
    std::string line;
    line.reserve(reserve);
    line += label;
    if (line.size() < width) line.append(width - line.size(), ' ');
    return line;
}

class ReportWriter {
public:
    ReportWriter(ElevationCategory category, const WindProfile& texts, const ProfileResults& results,
                 ResultsReport& report)
        : category_(category), layout_(layoutOf(category)), texts_(texts), results_(results), report_(report) {
        tail_.reserve(LINE_RESERVE);
    }

    void build() {
        const std::size_t levels = std::min(levelLabels(category_).size(), texts_.levelTexts.size());
        report_.resultsLines.reserve(report_.resultsLines.size() + 40 + 2 * levels);
        report_.fixedWidthLines.reserve(report_.fixedWidthLines.size() + 39 + 2 * levels);

        both(std::string(18, '*') + " Environmental Parameters " + std::string(15, '*'),
             std::string(22, '*') + " Environmental Parameters " + std::string(19, '*'));
        spacer();
        const ProfileResults& r = results_;
        startTail();
        appendRounded(tail_, r.meanWind06Dir);
        tail_ += '/';
        appendSpeedPair(tail_, r.meanWind06Kt, r.meanWind06Ms, " ");
        row(" 0-6 KM MEAN WIND", 20);
        startTail();
        appendSpeedPair(tail_, r.shear06Kt, r.shear06Ms, " ");
        row(" 0-6 KM SHEAR", 25);
        startTail();
        appendSpeedPair(tail_, r.shear03Kt, r.shear03Ms, "");
        row(" 0-3 KM SHEAR", 25);
        startTail();
        appendRounded(tail_, r.helicity03);
        tail_ += " M2/S2";
        row(" 0-3 KM HELICITY", 24);
        startTail();
        appendRounded(tail_, r.brnShear);
        tail_ += " M2/S2";
        row(" BRN SHEAR", 26);
        startTail();
        appendTextN(tail_, texts_.capeText);
        tail_ += " J/KG";
        row(" CAPE", layout_.capeLabelWidth);
        startTail();
        appendRounded(tail_, r.brn);
        row(" BRN", 33);
        startTail();
        appendNumberText(tail_, r.ehi);
        row(" EHI", layout_.ehiLabelWidth);
        spacer();
        storm(0, levels);
        storm(1, levels);
        both(std::string(65, '#'), std::string(67, '#'));
        both(std::string(65, '#'), std::string(67, '#'));
        report_.resultsLines.emplace_back();
    }

private:
    void both(std::string results, std::string fixedWidth) {
        report_.resultsLines.push_back(std::move(results));
        report_.fixedWidthLines.push_back(std::move(fixedWidth));
    }
    void spacer() { both("", "  "); }

    void startTail() { tail_.clear(); }
    // The label of each list's column followed by the values in tail_.
    void row(std::string_view label, std::size_t resultsWidth) {
        std::string results = padded(label, resultsWidth, resultsWidth + tail_.size());
        results += tail_;
        std::string fixedWidth = padded(label, FIXED_LABEL_WIDTH, FIXED_LABEL_WIDTH + tail_.size());
        fixedWidth += tail_;
        both(std::move(results), std::move(fixedWidth));
    }

    void storm(std::size_t k, std::size_t levels) {
        const char number = static_cast<char>('1' + k);
        const StormResults& s = results_.storms[k];
        const DirSpeedTexts& motion = texts_.stormTexts[k];
        std::string name = "Storm ";
        name += number;
        both(std::string(23, '*') + " " + name + " Analysis " + std::string(22, '*'),
             std::string(27, '*') + " " + name + " Analysis " + std::string(22, '*'));
        spacer();
        startTail();
        appendTextN(tail_, motion.dirText);
        tail_ += '/';
        appendTextN(tail_, motion.speedText);
        tail_ += " KT (";
        appendRounded(tail_, s.motionMs);
        tail_ += " M/S)";
        row(" MOTION", 28);
        startTail();
        appendRounded(tail_, s.srh03);
        tail_ += " M2/S2";
        row(" 0-3 KM SRH", 26);
        startTail();
        appendSpeedPair(tail_, s.srWind500Kt, s.srWind500Ms, " ");
        row(" 500 MB SR WIND", 21);
        startTail();
        appendSpeedPair(tail_, s.inflow02Kt, s.inflow02Ms, " ");
        row(" 0-2 KM INFLOW", 23);
        spacer();
        both(" Environmental Winds" + std::string(5, ' ') + "SR Winds (" + name + ")",
             " Environmental Winds" + std::string(21, ' ') + "SR Winds (" + name + ")");
        spacer();
        both(" LEVEL   DIR SPD" + std::string(10, ' ') + "LEVEL   DIR SPD",
             " LEVEL   DIR    SPD" + std::string(22, ' ') + "LEVEL   DIR    SPD");
        rules();
        for (std::size_t i = 0; i < levels; ++i) levelRow(i, s.srWinds[i]);
        rules();
        spacer();
    }

    void rules() {
        both(" " + std::string(30, '-') + std::string(9, ' ') + std::string(28, '-'),
             " " + std::string(19, '-') + std::string(21, ' ') + std::string(19, '-'));
    }

    void levelRow(std::size_t i, const SrWind& sr) {
        const DirSpeedTexts& level = texts_.levelTexts[i];
        const std::string_view label = levelLabels(category_)[i];

        std::string fixedWidth;
        fixedWidth.reserve(LINE_RESERVE);
        fixedWidth += ' ';
        fixedWidth += label;
        fixedWidth += "    ";
        appendField4(fixedWidth, level.dirText);
        fixedWidth += "   ";
        appendField4(fixedWidth, level.speedText);
        fixedWidth.append(5 + 17, ' ');
        fixedWidth += label;
        fixedWidth += "    ";
        appendRoundedField4(fixedWidth, sr.dir);
        fixedWidth += "   ";
        appendRoundedField4(fixedWidth, sr.speedKt);

        std::string results;
        results.reserve(LINE_RESERVE);
        if (i == 0) {
            results += layout_.surfaceLeftPiece;
        } else {
            results += ' ';
            results += label;
            results += "      ";
        }
        const auto leftNumber = [this, &results](std::string_view text) {
            if (layout_.levelRowsInFields) {
                appendField4(results, text);
            } else {
                appendTextN(results, text);
            }
        };
        const auto rightNumber = [this, &results](double x) {
            if (layout_.levelRowsInFields) {
                appendRoundedField4(results, x);
            } else {
                appendRounded(results, x);
            }
        };
        leftNumber(level.dirText);
        results += "     ";
        leftNumber(level.speedText);
        results += "     ";
        if (i == 0) {
            results += layout_.surfaceRightPiece;
        } else {
            results += "     ";
            results += label;
            results += "      ";
        }
        rightNumber(sr.dir);
        results += "   ";
        rightNumber(sr.speedKt);
        both(std::move(results), std::move(fixedWidth));
    }

    ElevationCategory category_;
    const ReportLayout& layout_;
    const WindProfile& texts_;
    const ProfileResults& results_;
    ResultsReport& report_;
    std::string tail_;  // the values of the row being built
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
    ResultsReport report;
    ReportWriter(category, rewritten, results, report).build();
    return report;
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
