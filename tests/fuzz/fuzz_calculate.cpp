// libFuzzer target: arbitrary bytes as the field texts of one calculator
// window, through the number reading, the Calculate action, the engine, the
// field rounding and the report lines, and as input lines of the report tool.
//
// Input layout:
//   first line  its first byte picks the category: (byte & 0x7f) % 3 gives
//               0 Low, 1 Mid, 2 High ('l', 'm' and 'h' happen to fit); with
//               the high bit set the level list is built from however many
//               direction/speed pairs there are instead of the category's
//               count. The rest of the first line is ignored.
//   each further line  one field text, in the Enter-key chain order; an empty
//               line is an empty field; a newline at the very end is no field.
//   the body (all after the first line) is also one input line of the report
//               tool (newlines are white space there), and each body line is
//               one more; and the body is a sounding file loaded into the
//               category's calculator, and analysed, written and drawn as a
//               Skew-T and a hodograph (with the typed profile too).
//
// Any broken invariant prints what broke and aborts, which libFuzzer reports
// as a crash and saves the input.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kinematics/profile_results.hpp"
#include "kinematics/storm_motion.hpp"
#include "kinematics/wind_vector.hpp"
#include "pictures/hodograph_geometry.hpp"
#include "profile_line.hpp"
#include "report/calculate.hpp"
#include "report/results_report.hpp"
#include "sounding/levels.hpp"
#include "sounding/load.hpp"
#include "sounding/read.hpp"
#include "text/field_captions.hpp"
#include "text/number_text.hpp"
#include "text/wind_profile.hpp"

namespace {

using namespace ventolux;

[[noreturn]] void broken(const char* what, std::string_view detail) {
    std::fprintf(stderr, "INVARIANT BROKEN: %s [%.*s]\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void require(bool holds, const char* what, std::string_view detail = {}) {
    if (!holds) broken(what, detail);
}

std::size_t fieldCountOf(ElevationCategory category) { return category == ElevationCategory::High ? 17 : 19; }
std::size_t levelCountOf(ElevationCategory category) { return category == ElevationCategory::High ? 6 : 7; }
std::size_t resultsLineCount(ElevationCategory category) { return category == ElevationCategory::High ? 52 : 54; }
std::size_t fixedWidthLineCount(ElevationCategory category) { return category == ElevationCategory::High ? 51 : 53; }

// ---------------------------------------------------------------------------
// Reference forms, written independently of the engine.

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The accepted number grammar after blanks and tabs are trimmed:
// [+-] (digits [. digits*] | . digits) [(e|E) [+-] digits].
bool matchesNumberGrammar(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissa = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++mantissa;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++mantissa;
    }
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == s.size();
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// What a text must read as: nullopt for anything outside the grammar or too
// large for a double, otherwise the correctly rounded double. `tiny` is set
// when the value lies below the normal range, where reading it as zero is
// accepted too.
struct ReferenceNumber {
    std::optional<double> value;
    bool tiny = false;
};

ReferenceNumber referenceNumber(std::string_view text) {
    const std::string_view number = trimBlanks(text);
    if (!matchesNumberGrammar(number)) return {};
    const std::string copy(number);
    const double value = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(value)) return {};
    return {value, std::fabs(value) < 2.2250738585072014e-308};
}

// Nearest integer, a half to the even neighbour, when it fits in 16 bits.
std::optional<long> referenceRound(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    const double r = std::nearbyint(x);  // the default rounding mode is to nearest, ties to even
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<long>(r);
}

// A whole number as the rewritten fields show it: no leading blank, no "-0".
std::string integerText(long n) { return std::to_string(n); }

bool isIntegerText(std::string_view s) {
    if (s == "0") return true;
    std::size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
    if (i >= s.size() || s[i] < '1' || s[i] > '9') return false;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i])) return false;
    }
    return true;
}

// numberToText's rule from printf's 15-digit rounding: no trailing zeros,
// the plain form from 1E-5 to below 1E+15, otherwise mantissa, E, sign and
// at least two exponent digits.
std::string referenceNumberText(double x) {
    if (x == 0.0) return "0";
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(x));
    std::string digits;
    const char* p = scientific;
    for (; *p != 'e'; ++p) {
        if (*p != '.') digits += *p;
    }
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string text = x < 0 ? "-" : "";
    if (exponent > 14 || exponent < -5) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + tail;
    }
    if (exponent < 0) return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) return text + digits + std::string(integerDigits - digits.size(), '0');
    return text + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

// ---------------------------------------------------------------------------
// Invariants of the single-text operations.

void checkReadNumber(std::string_view text) {
    const std::optional<double> value = readNumber(text);
    const ReferenceNumber reference = referenceNumber(text);
    if (value) require(std::isfinite(*value), "readNumber returned a value that is not finite", text);
    if (!reference.value) {
        require(!value, "readNumber accepted a text outside the number grammar or beyond a double", text);
        return;
    }
    require(value.has_value(), "readNumber refused a number", text);
    const bool same = *value == *reference.value && std::signbit(*value) == std::signbit(*reference.value);
    require(same || (reference.tiny && *value == 0.0), "readNumber read a number wrongly", text);
    require(numberToText(*value) == referenceNumberText(*value), "numberToText differs from its 15-digit rule", text);
}

void checkRoundFieldText(std::string_view text) {
    const std::optional<std::string> rounded = roundFieldText(text);
    const std::optional<double> value = readNumber(text);
    const std::optional<long> reference = value ? referenceRound(*value) : std::nullopt;
    if (!reference) {
        require(!rounded, "roundFieldText rounded a text that is not a number or does not fit 16 bits", text);
        return;
    }
    require(rounded.has_value(), "roundFieldText refused a number that fits 16 bits", text);
    require(*rounded == integerText(*reference), "roundFieldText gave the wrong whole number", text);
    require(roundFieldText(*rounded) == rounded, "roundFieldText is not stable on its own result", *rounded);
}

// ---------------------------------------------------------------------------
// Invariants of the report lines.

bool linesAreEmpty(const ResultsReport& report) {
    return report.resultsLines.empty() && report.fixedWidthLines.empty();
}

void checkLineCounts(ElevationCategory category, const ResultsReport& report) {
    require(report.resultsLines.size() == resultsLineCount(category), "Results list line count");
    require(report.fixedWidthLines.size() == fixedWidthLineCount(category), "fixed-width line count");
    // Print and Save skip empty lines: every fixed-width line must survive them.
    for (const std::string_view line : report.fixedWidthLines) require(!line.empty(), "empty fixed-width line");
    require(report.resultsLines.back().empty(), "the Results list block does not end with an empty line",
            report.resultsLines.back());
}

// A report of a Done calculation shows only numbers that fit: no special
// value, nothing but printable ASCII.
void checkDoneLines(const ResultsReport& report) {
    for (const auto* lines : {&report.resultsLines, &report.fixedWidthLines}) {
        for (const std::string_view line : *lines) {
            for (const char c : line) require(c >= ' ' && c <= '~', "a report line holds a non-printable byte", line);
            require(line.find("NaN") == std::string::npos && line.find("Infinity") == std::string::npos,
                    "a report line shows a value that is not finite", line);
        }
    }
}

// ---------------------------------------------------------------------------
// The Calculate action against the engine and the reference forms.

bool sameResults(const ProfileResults& a, const ProfileResults& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void requireRefusal(const CalculateOutcome& outcome, const char* what) {
    require(!outcome.message().empty(), what, "empty message");
    require(linesAreEmpty(outcome.report), what, "lines with a refusal");
    require(outcome.rewritten == WindProfile{}, what, "rewritten texts with a refusal");
}

void checkCalculate(const WindProfile& typed) {
    const ElevationCategory category = typed.category;
    CalculateOutcome outcome;
    calculate(typed, outcome);
    const ProfileOutcome computed = computeProfile(typed);

    bool complete = typed.levelTexts.size() == levelCountOf(category) && !typed.capeText.empty();
    for (const DirSpeedTexts& level : typed.levelTexts)
        complete = complete && !level.dirText.empty() && !level.speedText.empty();
    for (const DirSpeedTexts& storm : typed.stormTexts)
        complete = complete && !storm.dirText.empty() && !storm.speedText.empty();

    if (!complete) {
        require(computed.status == ProfileStatus::Incomplete, "computeProfile computed an incomplete profile");
        require(outcome.status == CalculateStatus::Incomplete, "calculate did not refuse an incomplete profile");
        require(outcome.message() == "All fields are required!", "wrong message for an incomplete profile",
                outcome.message());
        requireRefusal(outcome, "incomplete profile");
        return;
    }
    require(outcome.status != CalculateStatus::Incomplete, "calculate called a complete profile incomplete");

    const std::vector<std::string> texts = chainTexts(typed);
    require(texts.size() == fieldCountOf(category), "chain text count");

    int firstNotANumber = -1;
    std::vector<double> values(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<double> value = readNumber(texts[i]);
        if (!value) {
            firstNotANumber = static_cast<int>(i);
            break;
        }
        values[i] = *value;
    }
    if (firstNotANumber >= 0) {
        const std::string& text = texts[static_cast<std::size_t>(firstNotANumber)];
        require(computed.status == ProfileStatus::NotANumber, "computeProfile computed a text that is no number", text);
        require(computed.badField == firstNotANumber, "computeProfile named the wrong field", text);
        require(outcome.status == CalculateStatus::NotANumber, "calculate did not refuse a text that is no number",
                text);
        require(outcome.fieldIndex == firstNotANumber, "calculate named the wrong field", text);
        require(outcome.text == text, "calculate quoted the wrong text", outcome.text);
        require(outcome.subject == fieldCaption(category, firstNotANumber), "calculate named the wrong caption",
                outcome.subject);
        requireRefusal(outcome, "text that is no number");
        return;
    }

    // A complete profile of numbers: a clear refusal or a whole report.
    require(computed.status == ProfileStatus::Computed, "computeProfile refused a complete profile of numbers");
    require(outcome.status == CalculateStatus::Done || outcome.status == CalculateStatus::OutOfRange,
            "calculate neither reported nor refused a complete profile of numbers");

    const std::size_t rewrittenCount = 2 * levelCountOf(category) + 2;
    std::vector<std::string> expectedTexts = texts;
    int firstUnfit = -1;
    for (std::size_t i = 0; i < rewrittenCount; ++i) {
        const std::optional<long> rounded = referenceRound(values[i]);
        if (!rounded) {
            firstUnfit = static_cast<int>(i);
            break;
        }
        expectedTexts[i] = integerText(*rounded);
    }
    if (firstUnfit >= 0) {
        require(outcome.status == CalculateStatus::OutOfRange, "calculate rewrote a field beyond 16 bits",
                texts[static_cast<std::size_t>(firstUnfit)]);
        require(outcome.fieldIndex == firstUnfit, "calculate named the wrong field beyond 16 bits", outcome.subject);
        require(outcome.text == texts[static_cast<std::size_t>(firstUnfit)], "calculate quoted the wrong text",
                outcome.text);
        requireRefusal(outcome, "field beyond 16 bits");
        return;
    }

    if (outcome.status == CalculateStatus::OutOfRange) {
        require(outcome.fieldIndex == -1, "calculate blamed a field that fits 16 bits", outcome.subject);
        require(!outcome.subject.empty(), "calculate refused without naming the quantity");
        const std::optional<UndisplayableValue> bad = firstUndisplayableValue(category, computed.results);
        require(bad.has_value() && bad->quantity == outcome.subject, "calculate refused a quantity the report can show",
                outcome.subject);
        requireRefusal(outcome, "computed value beyond 16 bits");
        return;
    }

    require(!firstUndisplayableValue(category, computed.results), "calculate reported a value it cannot show");
    require(std::isfinite(outcome.results.ehi), "a report with an EHI that is not finite");
    require(sameResults(outcome.results, computed.results), "calculate and computeProfile disagree");
    const std::vector<std::string> rewrittenTexts = chainTexts(outcome.rewritten);
    require(rewrittenTexts == expectedTexts, "rewritten texts are not the rounded level and Storm 1 texts");
    for (std::size_t i = 0; i < rewrittenCount; ++i) {
        require(isIntegerText(rewrittenTexts[i]), "a rewritten text is not a whole number", rewrittenTexts[i]);
    }
    checkLineCounts(category, outcome.report);
    checkDoneLines(outcome.report);

    ResultsReport direct;
    buildResultsReport(category, outcome.rewritten, computed.results, direct);
    require(
        direct.resultsLines == outcome.report.resultsLines && direct.fixedWidthLines == outcome.report.fixedWidthLines,
        "buildResultsReport differs from the report of calculate");
}

// ---------------------------------------------------------------------------
// The report tool's line parser against a plain split on white space.

bool isLineSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::vector<std::string> splitOnSpace(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : line) {
        if (isLineSpace(c)) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

void checkProfileLine(std::string_view line, ElevationCategory category) {
    ProfileLine parsed;
    parseProfileLine(line, category, parsed);
    const std::vector<std::string> words = splitOnSpace(line);
    if (words.empty() || words.front().front() == '#') {
        require(parsed.kind == LineKind::Skip, "a blank or comment line was not skipped", line);
        return;
    }
    require(parsed.valueCount == static_cast<int>(words.size()), "parseProfileLine counted the texts wrongly", line);
    if (words.size() != fieldCountOf(category)) {
        require(parsed.kind == LineKind::WrongCount, "a line with the wrong count was not refused", line);
        return;
    }
    require(parsed.kind == LineKind::Profile, "a line with the category's count is no profile", line);
    require(parsed.profile.category == category, "parsed profile of the wrong category", line);
    require(parsed.profile.levelTexts.size() == levelCountOf(category), "parsed profile level count", line);
    require(chainTexts(parsed.profile) == words, "parsed texts differ from the words of the line", line);
    checkCalculate(parsed.profile);
}

// ---------------------------------------------------------------------------
// The report writer alone, on any texts and any numbers (including values
// that cannot be rounded): it must still write whole blocks.

ProfileResults resultsFromBytes(std::string_view bytes) {
    ProfileResults results;
    unsigned char raw[sizeof results];
    std::memset(raw, 0, sizeof raw);
    if (!bytes.empty()) std::memcpy(raw, bytes.data(), std::min(bytes.size(), sizeof raw));
    std::memcpy(&results, raw, sizeof results);
    return results;
}

void checkReportWriter(const WindProfile& typed, std::string_view body) {
    if (typed.levelTexts.size() != levelCountOf(typed.category)) return;
    ResultsReport report;
    buildResultsReport(typed.category, typed, resultsFromBytes(body), report);
    checkLineCounts(typed.category, report);
}

std::vector<std::string> splitLines(std::string_view body) {
    std::vector<std::string> lines;
    if (body.empty()) return lines;
    if (body.back() == '\n') body.remove_suffix(1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = body.find('\n', start);
        lines.emplace_back(body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// A level list of as many direction/speed pairs as there are, then the storms
// and CAPE from what follows; used to reach the level count check.
WindProfile rawProfile(ElevationCategory category, const std::vector<std::string>& texts) {
    WindProfile profile;
    profile.category = category;
    const std::size_t levels = texts.size() >= 5 ? (texts.size() - 5) / 2 : 0;
    for (std::size_t i = 0; i < levels; ++i) profile.levelTexts.push_back({texts[2 * i], texts[2 * i + 1]});
    std::size_t at = 2 * levels;
    for (DirSpeedTexts& storm : profile.stormTexts) {
        if (at < texts.size()) storm.dirText = texts[at++];
        if (at < texts.size()) storm.speedText = texts[at++];
    }
    if (at < texts.size()) profile.capeText = texts[at];
    return profile;
}

// ---------------------------------------------------------------------------
// A sounding file: read, reduced and loaded, or refused with a line of it.

// No fewer lines than any line ending could start.
int lineBound(std::string_view text) {
    return 1 +
           static_cast<int>(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r'));
}

void checkRefusal(const SoundingRefusal& refusal, std::string_view text, const char* what) {
    require(!refusal.reason.empty(), what, "refusal without a reason");
    require(refusal.line >= 0 && refusal.line <= lineBound(text), what, refusal.message());
}

bool isWholeNonNegative(std::string_view s) { return isIntegerText(s) && s.front() != '-'; }

// A wind as the fields take it: calm "0" "0", or a direction 1 to 360 and a speed of at least 1.
void checkWindTexts(const DirSpeedTexts& t, const char* what) {
    require(isWholeNonNegative(t.dirText) && isWholeNonNegative(t.speedText), what, t.dirText + "/" + t.speedText);
    const long dir = std::stol(t.dirText);
    const long speed = std::stol(t.speedText);
    require((dir == 0 && speed == 0) || (dir >= 1 && dir <= 360 && speed >= 1), what, t.dirText + "/" + t.speedText);
}

void checkSounding(std::string_view text, ElevationCategory category) {
    const SoundingRead read = readSounding(text);
    if (read.refusal) {
        checkRefusal(*read.refusal, text, "readSounding");
        require(read.sounding.rows.empty(), "readSounding refused but kept rows");
    } else {
        require(!read.sounding.rows.empty(), "readSounding read no rows without refusing");
        int previousLine = 0;
        for (const SoundingRow& row : read.sounding.rows) {
            require(row.line > previousLine && row.line <= lineBound(text), "row lines out of order or range");
            previousLine = row.line;
            for (const double v :
                 {row.pressureHpa, row.heightM, row.temperatureC, row.dewpointC, row.directionDeg, row.speedKt}) {
                // Missing values are NaN; a unit converted (K, m/s) may take a number below -998.
                require(std::isnan(v) || std::isfinite(v), "a row value neither missing nor a number");
            }
        }
        const CountingRows counting = rowsThatCount(read.sounding.rows);
        if (counting.refusal) checkRefusal(*counting.refusal, text, "rowsThatCount");
        for (std::size_t i = 0; i < counting.rows.size(); ++i) {
            const SoundingRow& row = counting.rows[i];
            require(row.pressureHpa > 0.0 && (hasWind(row) || !std::isnan(row.temperatureC)),
                    "a row counts without a pressure and a wind or a temperature");
            require(i == 0 || row.pressureHpa < counting.rows[i - 1].pressureHpa,
                    "the rows that count do not fall in pressure");
        }
    }

    // Every sounding of the text: in file order, each read or refused on its own.
    const SoundingReads reads = readSoundings(text);
    require(reads.refusal.has_value() == reads.soundings.empty(), "readSoundings neither refused nor read one");
    if (reads.refusal) checkRefusal(*reads.refusal, text, "readSoundings");
    int previousStart = 0;
    int previousRow = 0;
    for (const SoundingRead& each : reads.soundings) {
        require(each.line >= previousStart && each.line >= 1 && each.line <= lineBound(text), "sounding start lines",
                std::to_string(each.line));
        previousStart = each.line;
        if (each.refusal) {
            checkRefusal(*each.refusal, text, "a sounding of readSoundings");
            require(each.sounding.rows.empty(), "a refused sounding kept rows");
            continue;
        }
        require(!each.sounding.rows.empty(), "a sounding without rows or a refusal");
        require(each.sounding.rows.front().line > previousRow, "the soundings' rows overlap");
        previousRow = each.sounding.rows.back().line;
    }
    const SoundingLoads loads = loadSoundings(text, category);
    require(loads.soundings.size() == reads.soundings.size(), "loadSoundings and readSoundings count differently");

    const SoundingLoad load = loadSounding(text, category);
    if (!loads.soundings.empty()) {
        require(loads.soundings.front().loaded() == load.loaded(), "loadSounding is not the first of loadSoundings");
    }
    if (!load.loaded()) {
        checkRefusal(*load.refusal, text, "loadSounding");
        require(load.sounding.levelTexts.empty(), "loadSounding refused but filled levels");
        return;
    }
    require(!read.refusal, "loadSounding loaded what readSounding refused");
    const LoadedSounding& s = load.sounding;
    require(s.levelTexts.size() == levelCountOf(category), "loaded level count");
    for (const DirSpeedTexts& t : s.levelTexts) checkWindTexts(t, "a loaded level wind");
    for (const DirSpeedTexts& t : s.stormTexts) checkWindTexts(t, "a loaded storm motion");
    require(s.capeFound == !s.capeText.empty(), "CAPE found without a text or a text without CAPE");
    if (s.capeFound) require(isWholeNonNegative(s.capeText), "CAPE text is not a whole number", s.capeText);
    require(!s.capeNote.empty() && !s.summary().empty(), "no word on CAPE or no summary");

    WindProfile profile = s.profile(category);
    if (profile.capeText.empty()) profile.capeText = "0";
    CalculateOutcome outcome;
    calculate(profile, outcome);
    require(outcome.status == CalculateStatus::Done || outcome.status == CalculateStatus::OutOfRange,
            "a loaded sounding does not calculate", outcome.message());
}

}  // namespace

// The hodograph of any texts: every point it draws is finite, the rings are
// few and reach the points, what it leaves out is named, and on a profile the
// engine computes, the Storm 1 triangles shade half its helicity.
bool finiteWind(WindVector w) { return std::isfinite(w.u) && std::isfinite(w.v); }

void checkHodograph(const WindProfile& typed) {
    const HodographGeometry g = hodographGeometry(typed);
    require(g.levels.size() == levelCountOf(typed.category), "hodograph level count");
    std::size_t missing = 0;
    for (const HodographLevel& level : g.levels) missing += level.wind ? 0 : 1;
    for (const auto& storm : g.storms) missing += storm ? 0 : 1;
    require(g.leftOut.size() == missing, "hodograph names what it leaves out");

    require(std::isfinite(g.rangeKt) && g.rangeKt >= 40.0, "hodograph range", numberToText(g.rangeKt));
    const std::vector<double> rings = ringSpeeds(g.rangeKt, g.ringStepKt);
    require(!rings.empty() && rings.size() <= 51, "hodograph ring count", std::to_string(rings.size()));
    require(std::isfinite(rings.back()), "hodograph outer ring");
    const bool closedBelowLargest = !std::isfinite(g.rangeKt + g.ringStepKt);
    const auto inside = [&](const std::optional<WindVector>& w, const char* what) {
        if (!w) return;
        require(finiteWind(*w), what, "not finite");
        const double speed = windSpeed(*w);
        require(closedBelowLargest || !std::isfinite(speed) || speed <= g.rangeKt, what, "beyond the outer ring");
    };
    for (const HodographLevel& level : g.levels) inside(level.wind, "hodograph level");
    for (const auto& storm : g.storms) inside(storm ? std::optional<WindVector>(storm->motion) : std::nullopt, "storm");
    inside(g.rightMover, "right mover");
    inside(g.leftMover, "left mover");
    inside(g.meanWind06, "mean wind");
    for (const TraceSegment& segment : g.segments)
        require(finiteWind(segment.from) && finiteWind(segment.to), "hodograph segment not finite");
    for (const LayerTopTick& tick : g.ticks) require(finiteWind(tick.at), "hodograph tick not finite");
    double area = 0.0;
    double scale = 0.0;  // the size of the terms, for the rounding allowance
    for (const HelicityTriangle& t : g.helicityTriangles) {
        require(std::isfinite(t.signedAreaKt2), "helicity triangle not finite");
        area += t.signedAreaKt2;
        scale += std::fabs(t.signedAreaKt2) + windSpeed(t.lower - t.storm) * windSpeed(t.upper - t.storm);
    }
    if (g.figures.shear06Kt) require(std::isfinite(*g.figures.shear06Kt), "hodograph shear not finite");
    if (!g.figures.srh03Storm1) return;
    require(std::isfinite(*g.figures.srh03Storm1), "hodograph SRH not finite");

    const ProfileOutcome computed = computeProfile(typed);
    if (computed.status != ProfileStatus::Computed) return;
    const double srh = computed.results.storms[0].srh03;
    require(*g.figures.srh03Storm1 == srh, "hodograph SRH differs from the engine's");
    const double halfSrhKt2 = srh / (KT_TO_MS * KT_TO_MS) / 2.0;
    if (std::isfinite(scale) && std::isfinite(halfSrhKt2))
        require(std::fabs(area - halfSrhKt2) <= 1e-12 * scale + 1e-300, "shaded area is not half the SRH",
                numberToText(area) + " against " + numberToText(halfSrhKt2));
}

// fuzz_input_files.cpp: the body through the file layer.
void checkFileLayer(std::string_view bytes, ventolux::ElevationCategory category);
// fuzz_analysis.cpp: the body as a sounding analysed, written and drawn.
void checkAnalysis(std::string_view body, const ventolux::WindProfile& typed);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const ElevationCategory CATEGORIES[] = {ElevationCategory::Low, ElevationCategory::Mid,
                                                   ElevationCategory::High};
    const ElevationCategory category = CATEGORIES[(data[0] & 0x7f) % 3];
    const bool rawLevels = (data[0] & 0x80) != 0;

    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t headerEnd = all.find('\n');
    const std::string_view body = headerEnd == std::string_view::npos ? std::string_view() : all.substr(headerEnd + 1);
    const std::vector<std::string> texts = splitLines(body);

    for (const std::string& text : texts) {
        checkReadNumber(text);
        checkRoundFieldText(text);
        checkProfileLine(text, category);
    }
    checkProfileLine(body, category);

    const WindProfile typed = rawLevels ? rawProfile(category, texts) : profileFromChain(category, texts);
    checkCalculate(typed);
    checkReportWriter(typed, body);
    checkHodograph(typed);
    checkSounding(body, category);
    checkFileLayer(body, category);
    checkAnalysis(body, typed);
    return 0;
}
