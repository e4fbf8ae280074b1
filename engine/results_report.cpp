#include "results_report.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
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

// A value of the report and its display rounding, worked out once.
struct Displayed {
    explicit Displayed(double value) : x(value), whole(displayRound(value)) {}
    double x;
    std::optional<std::int16_t> whole;
};

// Copies text to out. Most pieces of a line are a few characters long
// (labels, field texts, a row's values) and copied here with at most two
// fixed-size moves each, which cost less than a library call.
inline void copy(char* out, std::string_view text) {
    const char* in = text.data();
    const std::size_t n = text.size();
    if (n >= 8 && n <= 16) {
        std::memcpy(out, in, 8);
        std::memcpy(out + n - 8, in + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(out, in, 4);
        std::memcpy(out + n - 4, in + n - 4, 4);
    } else if (n > 0 && n < 4) {
        out[0] = in[0];
        out[n / 2] = in[n / 2];
        out[n - 1] = in[n - 1];
    } else if (n > 16) {
        std::memcpy(out, in, n);
    }
}

// Writes one line at the end of a ReportLines, straight into its buffer.
// The room for the line is taken once, as much as its pieces can need, so
// that each piece is a plain copy.
class LineWriter {
public:
    LineWriter(ReportLines& lines, std::size_t room) : lines_(lines), start_(lines.room(room)), at_(start_) {
#ifndef NDEBUG
        limit_ = start_ + room;
#endif
    }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    LineWriter& put(std::string_view text) {
        copy(at_, text);
        at_ += text.size();
        return *this;
    }
    LineWriter& put(char c) {
        *at_++ = c;
        return *this;
    }
    LineWriter& repeat(std::size_t count, char c) {
        std::memset(at_, c, count);
        at_ += count;
        return *this;
    }
    // Blanks up to the given width.
    LineWriter& padTo(std::size_t width) { return size() < width ? repeat(width - size(), ' ') : *this; }

    // N(x): numberToText with a leading blank unless negative.
    LineWriter& n(double x) {
        if (!(x < 0.0)) put(' ');
        return plain(x);
    }
    // R4(t): the text padded on the left to four characters, never cut.
    LineWriter& field4(std::string_view text) {
        if (text.size() < 4) repeat(4 - text.size(), ' ');
        return put(text);
    }
    // The display rounding of x, as N and as R4. The caller has checked the
    // range; a value that still cannot be rounded is written unrounded
    // rather than wrongly.
    LineWriter& rounded(const Displayed& value) {
        if (!value.whole) return n(value.x);
        if (*value.whole >= 0) put(' ');
        return whole(*value.whole);
    }
    LineWriter& rounded(double x) { return rounded(Displayed(x)); }
    LineWriter& roundedField4(const Displayed& value) {
        if (!value.whole) {
            char text[NUMBER_TEXT_MAX];
            return field4(std::string_view(text, static_cast<std::size_t>(writeNumberToText(text, value.x) - text)));
        }
        const std::size_t length = wholeTextLength(*value.whole);
        if (length < 4) repeat(4 - length, ' ');
        return whole(*value.whole);
    }
    // N of a field text: N of the number it holds (the text itself if none).
    LineWriter& textN(const ReportField& field) { return field.value ? n(*field.value) : put(field.text); }
    LineWriter& speedPair(double kt, double ms, std::string_view betweenUnits) {
        return rounded(kt).put(" KT").put(betweenUnits).put('(').rounded(ms).put(" M/S)");
    }

    std::size_t size() const { return static_cast<std::size_t>(at_ - start_); }
    std::string_view view() const { return std::string_view(start_, size()); }
    // Closes the line.
    void end() {
        assert(at_ <= limit_);
        lines_.commit(at_);
        lines_.endLine();
    }

private:
    static constexpr std::size_t WHOLE_TEXT_MAX = 6;  // "-32768"
    static std::size_t wholeTextLength(int x) {
        const int magnitude = x < 0 ? -x : x;
        return std::size_t{x < 0} + 1 + std::size_t{magnitude >= 10} + std::size_t{magnitude >= 100} +
               std::size_t{magnitude >= 1000} + std::size_t{magnitude >= 10000};
    }
    LineWriter& whole(std::int16_t x) {
        at_ = std::to_chars(at_, at_ + WHOLE_TEXT_MAX, x).ptr;
        return *this;
    }
    // numberToText of x; whole numbers of the 16-bit range, nearly every
    // number of a report, take the short way, which writes the same text.
    LineWriter& plain(double x) {
        if (x >= -32768.0 && x <= 32767.0 && x == static_cast<double>(static_cast<std::int16_t>(x))) {
            return whole(static_cast<std::int16_t>(x));
        }
        at_ = writeNumberToText(at_, x);
        return *this;
    }

    ReportLines& lines_;
    char* start_;
    char* at_;
#ifndef NDEBUG
    const char* limit_;
#endif
};

// The longest field text, which a line may show twice.
std::size_t longestText(const ReportFields& fields) {
    std::size_t longest = fields.cape.text.size();
    const auto take = [&longest](const ReportDirSpeed& pair) {
        longest = std::max({longest, pair.dir.text.size(), pair.speed.text.size()});
    };
    for (std::size_t i = 0; i < fields.levelCount; ++i) take(fields.levels[i]);
    for (const ReportDirSpeed& storm : fields.storms) take(storm);
    return longest;
}

// Writes the lines of one report at the end of the two lists of a ResultsReport.
class ReportWriter {
public:
    ReportWriter(ElevationCategory category, const ReportFields& fields, const ProfileResults& results,
                 ResultsReport& report)
        : category_(category),
          layout_(layoutOf(category)),
          fields_(fields),
          results_(results),
          report_(report),
          lineRoom_(FIXED_ROOM + 2 * (longestText(fields) + 4)) {}

    void build() {
        const ProfileResults& r = results_;

        resultsLine().repeat(18, '*').put(" Environmental Parameters ").repeat(15, '*').end();
        fixedLine().repeat(22, '*').put(" Environmental Parameters ").repeat(19, '*').end();
        spacer();
        row(" 0-6 KM MEAN WIND", 20,
            [&](LineWriter& v) { v.rounded(r.meanWind06Dir).put('/').speedPair(r.meanWind06Kt, r.meanWind06Ms, " "); });
        row(" 0-6 KM SHEAR", 25, [&](LineWriter& v) { v.speedPair(r.shear06Kt, r.shear06Ms, " "); });
        row(" 0-3 KM SHEAR", 25, [&](LineWriter& v) { v.speedPair(r.shear03Kt, r.shear03Ms, ""); });
        row(" 0-3 KM HELICITY", 24, [&](LineWriter& v) { v.rounded(r.helicity03).put(" M2/S2"); });
        row(" BRN SHEAR", 26, [&](LineWriter& v) { v.rounded(r.brnShear).put(" M2/S2"); });
        row(" CAPE", layout_.capeLabelWidth, [&](LineWriter& v) { v.textN(fields_.cape).put(" J/KG"); });
        row(" BRN", 33, [&](LineWriter& v) { v.rounded(r.brn); });
        row(" EHI", layout_.ehiLabelWidth, [&](LineWriter& v) { v.n(r.ehi); });
        spacer();
        storm(0);
        storm(1);
        for (int i = 0; i < 2; ++i) {
            resultsLine().repeat(65, '#').end();
            fixedLine().repeat(67, '#').end();
        }
        resultsLine().end();
    }

private:
    // Room for any line: its fixed text (at most 68 characters) and up to
    // four numbers, each with a blank and padding, plus two field texts.
    static constexpr std::size_t FIXED_ROOM = 68 + 4 * (NUMBER_TEXT_MAX + 5);

    LineWriter resultsLine() { return LineWriter(report_.resultsLines, lineRoom_); }
    LineWriter fixedLine() { return LineWriter(report_.fixedWidthLines, lineRoom_); }
    void spacer() {
        resultsLine().end();
        fixedLine().put("  ").end();
    }

    // A label, padded to its list's width, followed by the values, which are
    // written once into the Results list line and copied to the fixed-width one.
    template <class WriteValues>
    void row(std::string_view label, std::size_t resultsWidth, WriteValues writeValues) {
        LineWriter line = resultsLine();
        line.put(label).padTo(resultsWidth);
        const std::size_t valuesStart = line.size();
        writeValues(line);
        fixedLine().put(label).padTo(FIXED_LABEL_WIDTH).put(line.view().substr(valuesStart)).end();
        line.end();
    }

    void storm(std::size_t k) {
        const char number = static_cast<char>('1' + k);
        const StormResults& s = results_.storms[k];
        const ReportDirSpeed& motion = fields_.storms[k];

        resultsLine().repeat(23, '*').put(" Storm ").put(number).put(" Analysis ").repeat(22, '*').end();
        fixedLine().repeat(27, '*').put(" Storm ").put(number).put(" Analysis ").repeat(22, '*').end();
        spacer();
        row(" MOTION", 28, [&](LineWriter& v) {
            v.textN(motion.dir).put('/').textN(motion.speed).put(" KT (").rounded(s.motionMs).put(" M/S)");
        });
        row(" 0-3 KM SRH", 26, [&](LineWriter& v) { v.rounded(s.srh03).put(" M2/S2"); });
        row(" 500 MB SR WIND", 21, [&](LineWriter& v) { v.speedPair(s.srWind500Kt, s.srWind500Ms, " "); });
        row(" 0-2 KM INFLOW", 23, [&](LineWriter& v) { v.speedPair(s.inflow02Kt, s.inflow02Ms, " "); });
        spacer();
        resultsLine().put(" Environmental Winds").repeat(5, ' ').put("SR Winds (Storm ").put(number).put(')').end();
        fixedLine().put(" Environmental Winds").repeat(21, ' ').put("SR Winds (Storm ").put(number).put(')').end();
        spacer();
        resultsLine().put(" LEVEL   DIR SPD").repeat(10, ' ').put("LEVEL   DIR SPD").end();
        fixedLine().put(" LEVEL   DIR    SPD").repeat(22, ' ').put("LEVEL   DIR    SPD").end();
        rules();
        for (std::size_t i = 0; i < fields_.levelCount; ++i) levelRow(i, s.srWinds[i]);
        rules();
        spacer();
    }

    void rules() {
        resultsLine().put(' ').repeat(30, '-').repeat(9, ' ').repeat(28, '-').end();
        fixedLine().put(' ').repeat(19, '-').repeat(21, ' ').repeat(19, '-').end();
    }

    void levelRow(std::size_t i, const SrWind& sr) {
        const ReportDirSpeed& level = fields_.levels[i];
        const std::string_view label = levelLabels(category_)[i];
        const Displayed srDir(sr.dir);
        const Displayed srSpeed(sr.speedKt);

        LineWriter fixed = fixedLine();
        fixed.put(' ').put(label).put("    ").field4(level.dir.text).put("   ").field4(level.speed.text);
        fixed.repeat(5 + 17, ' ').put(label).put("    ").roundedField4(srDir).put("   ").roundedField4(srSpeed);
        fixed.end();

        const bool surface = i == 0;
        const bool inFields = layout_.levelRowsInFields;
        LineWriter line = resultsLine();
        if (surface) {
            line.put(layout_.surfaceLeftPiece);
        } else {
            line.put(' ').put(label).put("      ");
        }
        inFields ? line.field4(level.dir.text) : line.textN(level.dir);
        line.put("     ");
        inFields ? line.field4(level.speed.text) : line.textN(level.speed);
        line.put("     ");
        if (surface) {
            line.put(layout_.surfaceRightPiece);
        } else {
            line.put("     ").put(label).put("      ");
        }
        inFields ? line.roundedField4(srDir) : line.rounded(srDir);
        line.put("   ");
        inFields ? line.roundedField4(srSpeed) : line.rounded(srSpeed);
        line.end();
    }

    ElevationCategory category_;
    const ReportLayout& layout_;
    const ReportFields& fields_;
    const ProfileResults& results_;
    ResultsReport& report_;
    std::size_t lineRoom_;
};

ReportField readField(const std::string& text) { return ReportField{text, readNumber(text)}; }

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
    ReportFields fields;
    fields.levelCount = std::min({levelLabels(category).size(), rewritten.levelTexts.size(), fields.levels.size()});
    for (std::size_t i = 0; i < fields.levelCount; ++i) {
        fields.levels[i] = {readField(rewritten.levelTexts[i].dirText), readField(rewritten.levelTexts[i].speedText)};
    }
    for (std::size_t k = 0; k < 2; ++k) {
        fields.storms[k] = {readField(rewritten.stormTexts[k].dirText), readField(rewritten.stormTexts[k].speedText)};
    }
    fields.cape = readField(rewritten.capeText);
    buildResultsReport(category, fields, results, into);
}

void buildResultsReport(ElevationCategory category, const ReportFields& rewritten, const ProfileResults& results,
                        ResultsReport& into) {
    // Room for every line at its usual length; a longer field text grows it.
    constexpr std::size_t USUAL_LINE = 48;
    const std::size_t resultsCount = 40 + 2 * rewritten.levelCount;
    const std::size_t fixedCount = resultsCount - 1;
    into.resultsLines.clear();
    into.fixedWidthLines.clear();
    into.resultsLines.reserve(USUAL_LINE * resultsCount, resultsCount);
    into.fixedWidthLines.reserve(USUAL_LINE * fixedCount, fixedCount);
    ReportWriter(category, rewritten, results, into).build();
}

}  // namespace ventolux

namespace ventolux {

std::optional<UndisplayableValue> firstUndisplayableValue(ElevationCategory category, const ProfileResults& results) {
    auto fits = [](double x) { return displayRound(x).has_value(); };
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
        const auto named = [k](std::string_view quantity) {
            return "Storm " + std::to_string(k + 1) + " " + std::string(quantity);
        };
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
            if (!fits(e.value)) return UndisplayableValue{named(e.quantity), e.value};
        }
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const SrWind& sr = s.srWinds[i];
            if (fits(sr.dir) && fits(sr.speedKt)) continue;
            const std::string level = i == 0 ? std::string(levels[i]) : std::string(levels[i]) + " mb";
            return UndisplayableValue{named("SR wind at " + level), fits(sr.dir) ? sr.speedKt : sr.dir};
        }
    }
    return std::nullopt;
}

}  // namespace ventolux
