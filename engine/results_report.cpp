#include "results_report.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "number_text.hpp"

namespace ventolux {

namespace {

constexpr std::size_t FIXED_LABEL_WIDTH = 20;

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

// One line being written: characters go into a fixed buffer, and only a
// line longer than that (a field holding a very long text) moves to the heap.
class LineText {
public:
    void clear() {
        size_ = 0;
        long_.clear();
        isLong_ = false;
    }
    LineText& put(std::string_view text) {
        if (!isLong_ && size_ + text.size() <= SHORT) {
            std::memcpy(short_.data() + size_, text.data(), text.size());
            size_ += text.size();
        } else {
            spill();
            long_ += text;
        }
        return *this;
    }
    LineText& put(char c) { return put(std::string_view(&c, 1)); }
    LineText& repeat(std::size_t count, char c) {
        if (!isLong_ && size_ + count <= SHORT) {
            std::memset(short_.data() + size_, c, count);
            size_ += count;
        } else {
            spill();
            long_.append(count, c);
        }
        return *this;
    }
    // Blanks up to the given width.
    LineText& padTo(std::size_t width) { return size() < width ? repeat(width - size(), ' ') : *this; }

    // numberToText of x, and N(x): with a leading blank unless negative.
    LineText& plain(double x) {
        char text[NUMBER_TEXT_MAX];
        return put(std::string_view(text, static_cast<std::size_t>(writeNumberToText(text, x) - text)));
    }
    LineText& n(double x) {
        if (!(x < 0.0)) put(' ');
        return plain(x);
    }
    // R4(t): the text padded on the left to four characters, never cut.
    LineText& field4(std::string_view text) {
        if (text.size() < 4) repeat(4 - text.size(), ' ');
        return put(text);
    }
    // The display rounding of x, as N and as R4. The caller has checked the
    // range; a value that still cannot be rounded is written unrounded
    // rather than wrongly.
    LineText& rounded(double x) { return n(roundedOrSelf(x)); }
    LineText& roundedField4(double x) {
        char text[NUMBER_TEXT_MAX];
        return field4(
            std::string_view(text, static_cast<std::size_t>(writeNumberToText(text, roundedOrSelf(x)) - text)));
    }
    // N of a field text: N of the number it holds (the text itself if none).
    LineText& textN(std::string_view text) {
        const std::optional<double> value = readNumber(text);
        return value ? n(*value) : put(text);
    }
    LineText& speedPair(double kt, double ms, std::string_view betweenUnits) {
        return rounded(kt).put(" KT").put(betweenUnits).put('(').rounded(ms).put(" M/S)");
    }

    std::size_t size() const { return isLong_ ? long_.size() : size_; }
    std::string_view view() const { return isLong_ ? std::string_view(long_) : std::string_view(short_.data(), size_); }

private:
    static constexpr std::size_t SHORT = 128;
    static double roundedOrSelf(double x) {
        const double rounded = displayRoundedValue(x);
        return std::isnan(rounded) ? x : rounded;
    }
    void spill() {
        if (isLong_) return;
        long_.assign(short_.data(), size_);
        isLong_ = true;
    }

    std::array<char, SHORT> short_;
    std::size_t size_ = 0;
    std::string long_;
    bool isLong_ = false;
};

// Writes the lines of one report over the lines a ResultsReport already
// holds, reusing their storage, and drops any lines left over.
class ReportWriter {
public:
    ReportWriter(ElevationCategory category, const WindProfile& texts, const ProfileResults& results,
                 ResultsReport& report)
        : category_(category), layout_(layoutOf(category)), texts_(texts), results_(results), report_(report) {}

    void build() {
        const std::size_t levels = std::min(levelLabels(category_).size(), texts_.levelTexts.size());
        const ProfileResults& r = results_;
        report_.resultsLines.reserve(40 + 2 * levels);
        report_.fixedWidthLines.reserve(39 + 2 * levels);

        emit(line_.repeat(18, '*').put(" Environmental Parameters ").repeat(15, '*'),
             fixed_.repeat(22, '*').put(" Environmental Parameters ").repeat(19, '*'));
        spacer();
        row(" 0-6 KM MEAN WIND", 20,
            values().rounded(r.meanWind06Dir).put('/').speedPair(r.meanWind06Kt, r.meanWind06Ms, " "));
        row(" 0-6 KM SHEAR", 25, values().speedPair(r.shear06Kt, r.shear06Ms, " "));
        row(" 0-3 KM SHEAR", 25, values().speedPair(r.shear03Kt, r.shear03Ms, ""));
        row(" 0-3 KM HELICITY", 24, values().rounded(r.helicity03).put(" M2/S2"));
        row(" BRN SHEAR", 26, values().rounded(r.brnShear).put(" M2/S2"));
        row(" CAPE", layout_.capeLabelWidth, values().textN(texts_.capeText).put(" J/KG"));
        row(" BRN", 33, values().rounded(r.brn));
        row(" EHI", layout_.ehiLabelWidth, values().n(r.ehi));
        spacer();
        storm(0, levels);
        storm(1, levels);
        for (int i = 0; i < 2; ++i) emit(line_.repeat(65, '#'), fixed_.repeat(67, '#'));
        next(report_.resultsLines, resultsCount_).clear();
        report_.resultsLines.resize(resultsCount_);
        report_.fixedWidthLines.resize(fixedCount_);
    }

private:
    static std::string& next(std::vector<std::string>& lines, std::size_t& count) {
        if (count == lines.size()) lines.emplace_back();
        return lines[count++];
    }
    // Appends the two lines being written, one to each list, and starts afresh.
    void emit(const LineText& results, const LineText& fixedWidth) {
        next(report_.resultsLines, resultsCount_).assign(results.view());
        next(report_.fixedWidthLines, fixedCount_).assign(fixedWidth.view());
        line_.clear();
        fixed_.clear();
    }
    void spacer() { emit(line_, fixed_.put("  ")); }

    LineText& values() {
        values_.clear();
        return values_;
    }
    // A label, padded to its list's width, followed by the values.
    void row(std::string_view label, std::size_t resultsWidth, const LineText& values) {
        emit(line_.put(label).padTo(resultsWidth).put(values.view()),
             fixed_.put(label).padTo(FIXED_LABEL_WIDTH).put(values.view()));
    }

    void storm(std::size_t k, std::size_t levels) {
        const char number = static_cast<char>('1' + k);
        const StormResults& s = results_.storms[k];
        const DirSpeedTexts& motion = texts_.stormTexts[k];

        emit(line_.repeat(23, '*').put(" Storm ").put(number).put(" Analysis ").repeat(22, '*'),
             fixed_.repeat(27, '*').put(" Storm ").put(number).put(" Analysis ").repeat(22, '*'));
        spacer();
        row(" MOTION", 28,
            values()
                .textN(motion.dirText)
                .put('/')
                .textN(motion.speedText)
                .put(" KT (")
                .rounded(s.motionMs)
                .put(" M/S)"));
        row(" 0-3 KM SRH", 26, values().rounded(s.srh03).put(" M2/S2"));
        row(" 500 MB SR WIND", 21, values().speedPair(s.srWind500Kt, s.srWind500Ms, " "));
        row(" 0-2 KM INFLOW", 23, values().speedPair(s.inflow02Kt, s.inflow02Ms, " "));
        spacer();
        emit(line_.put(" Environmental Winds").repeat(5, ' ').put("SR Winds (Storm ").put(number).put(')'),
             fixed_.put(" Environmental Winds").repeat(21, ' ').put("SR Winds (Storm ").put(number).put(')'));
        spacer();
        emit(line_.put(" LEVEL   DIR SPD").repeat(10, ' ').put("LEVEL   DIR SPD"),
             fixed_.put(" LEVEL   DIR    SPD").repeat(22, ' ').put("LEVEL   DIR    SPD"));
        rules();
        for (std::size_t i = 0; i < levels; ++i) levelRow(i, s.srWinds[i]);
        rules();
        spacer();
    }

    void rules() {
        emit(line_.put(' ').repeat(30, '-').repeat(9, ' ').repeat(28, '-'),
             fixed_.put(' ').repeat(19, '-').repeat(21, ' ').repeat(19, '-'));
    }

    void levelRow(std::size_t i, const SrWind& sr) {
        const DirSpeedTexts& level = texts_.levelTexts[i];
        const std::string_view label = levelLabels(category_)[i];

        fixed_.put(' ').put(label).put("    ").field4(level.dirText).put("   ").field4(level.speedText);
        fixed_.repeat(5 + 17, ' ').put(label).put("    ").roundedField4(sr.dir).put("   ").roundedField4(sr.speedKt);

        const bool surface = i == 0;
        const bool inFields = layout_.levelRowsInFields;
        if (surface) {
            line_.put(layout_.surfaceLeftPiece);
        } else {
            line_.put(' ').put(label).put("      ");
        }
        inFields ? line_.field4(level.dirText) : line_.textN(level.dirText);
        line_.put("     ");
        inFields ? line_.field4(level.speedText) : line_.textN(level.speedText);
        line_.put("     ");
        if (surface) {
            line_.put(layout_.surfaceRightPiece);
        } else {
            line_.put("     ").put(label).put("      ");
        }
        inFields ? line_.roundedField4(sr.dir) : line_.rounded(sr.dir);
        line_.put("   ");
        inFields ? line_.roundedField4(sr.speedKt) : line_.rounded(sr.speedKt);
        emit(line_, fixed_);
    }

    ElevationCategory category_;
    const ReportLayout& layout_;
    const WindProfile& texts_;
    const ProfileResults& results_;
    ResultsReport& report_;
    std::size_t resultsCount_ = 0;
    std::size_t fixedCount_ = 0;
    LineText line_;    // the Results list line being written
    LineText fixed_;   // the fixed-width line being written
    LineText values_;  // the values of a row, shared by both lines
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
    buildResultsReport(category, rewritten, results, report);
    return report;
}

void buildResultsReport(ElevationCategory category, const WindProfile& rewritten, const ProfileResults& results,
                        ResultsReport& into) {
    ReportWriter(category, rewritten, results, into).build();
}

}  // namespace ventolux

namespace ventolux {

std::optional<UndisplayableValue> firstUndisplayableValue(ElevationCategory category, const ProfileResults& results) {
    auto fits = [](double x) { return !std::isnan(displayRoundedValue(x)); };
    const ProfileResults& r = results;
    const struct {
        const char* quantity;
        double value;
    } environment[] = {
        {"0-6 KM MEAN WIND", r.meanWind06Dir},
        {"0-6 KM MEAN WIND", r.meanWind06Kt},
        {"0-6 KM MEAN WIND", r.meanWind06Ms},
        {"0-6 KM SHEAR", r.shear06Kt},
        {"0-6 KM SHEAR", r.shear06Ms},
        {"0-3 KM SHEAR", r.shear03Kt},
        {"0-3 KM SHEAR", r.shear03Ms},
        {"0-3 KM HELICITY", r.helicity03},
        {"BRN SHEAR", r.brnShear},
        {"BRN", r.brn},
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
            {"MOTION", s.motionMs},
            {"0-3 KM SRH", s.srh03},
            {"500 MB SR WIND", s.srWind500Kt},
            {"500 MB SR WIND", s.srWind500Ms},
            {"0-2 KM INFLOW", s.inflow02Kt},
            {"0-2 KM INFLOW", s.inflow02Ms},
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
