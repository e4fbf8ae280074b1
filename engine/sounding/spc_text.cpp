// The SPC-style text sounding:
//   %TITLE%
//    OAX   140616/1900
//      LEVEL   HGHT   TEMP   DWPT   WDIR   WSPD
//   %RAW%
//    965.00,  350.00,  27.80,  23.80,  150.00,  11.00
//   %END%
// Rows are PRES (hPa), HGHT (m above sea level), TEMP and DWPT (deg C), WDIR
// (degrees the wind blows from) and WSPD (knots), separated by commas.
#include <array>
#include <string>

#include "sounding/formats.hpp"
#include "sounding/text_lines.hpp"

namespace ventolux {

namespace {

constexpr std::array<std::string_view, 6> COLUMNS = {"PRES", "HGHT", "TEMP", "DWPT", "WDIR", "WSPD"};

// Station and time from the line after %TITLE%: its first two words.
void readTitleLine(std::string_view line, Sounding& out) {
    std::string_view words[2];
    int count = 0;
    std::size_t i = 0;
    while (count < 2 && i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words[count++] = line.substr(start, i - start);
    }
    out.station = std::string(words[0]);
    out.time = std::string(words[1]);
}

// One %RAW% row into `row`, or why it cannot be read.
std::optional<SoundingRefusal> readRow(std::string_view line, int lineNumber, SoundingRow& row) {
    std::array<std::string_view, COLUMNS.size()> texts;
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (count < texts.size()) texts[count] = line.substr(start, comma == std::string_view::npos ? comma : comma - start);
        ++count;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (count < COLUMNS.size()) {
        return SoundingRefusal{lineNumber, "expected 6 values separated by commas (PRES, HGHT, TEMP, DWPT, WDIR, "
                                           "WSPD), found " + std::to_string(count)};
    }
    double* targets[COLUMNS.size()] = {&row.pressureHpa,  &row.heightM,      &row.temperatureC,
                                       &row.dewpointC,    &row.directionDeg, &row.speedKt};
    for (std::size_t k = 0; k < COLUMNS.size(); ++k) {
        const SoundingValue value = readSoundingValue(texts[k]);
        if (value.kind == ValueKind::NotANumber) return notANumber(lineNumber, COLUMNS[k], texts[k]);
        if (value.kind == ValueKind::Number) *targets[k] = value.number;
    }
    row.line = lineNumber;
    return std::nullopt;
}

}  // namespace

std::optional<SoundingRefusal> readSpcText(std::string_view content, Sounding& out) {
    enum class Part { BeforeTitle, TitleLine, Header, Rows };
    Part part = Part::BeforeTitle;
    TextLines lines(content);
    std::string_view line;
    int rawLine = 0;
    while (lines.next(line)) {
        const std::string_view text = trimmed(line);
        if (text == "%TITLE%" && part == Part::BeforeTitle) {
            part = Part::TitleLine;
            continue;
        }
        if (text == "%RAW%" && part != Part::Rows) {
            part = Part::Rows;
            rawLine = lines.number();
            continue;
        }
        switch (part) {
            case Part::BeforeTitle:
            case Part::Header: break;
            case Part::TitleLine:
                if (!text.empty()) {
                    readTitleLine(text, out);
                    part = Part::Header;
                }
                break;
            case Part::Rows: {
                if (text == "%END%") {
                    if (out.rows.empty()) return SoundingRefusal{lines.number(), "no rows between %RAW% and %END%"};
                    return std::nullopt;
                }
                if (text.empty()) break;
                SoundingRow row;
                if (auto refusal = readRow(text, lines.number(), row)) return refusal;
                out.rows.push_back(row);
                break;
            }
        }
    }
    const int last = lines.number();
    if (rawLine == 0) return SoundingRefusal{last, "no %RAW% line: the file holds no rows"};
    return SoundingRefusal{last, "the rows after %RAW% (line " + std::to_string(rawLine) +
                                     ") end without %END%: the file is cut short"};
}

}  // namespace ventolux
