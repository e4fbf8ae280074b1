// The SPC-style text sounding:
//   %TITLE%
//    OAX   140616/1900
//      LEVEL   HGHT   TEMP   DWPT   WDIR   WSPD
//   %RAW%
//    965.00,  350.00,  27.80,  23.80,  150.00,  11.00
//   %END%
// Rows are PRES (hPa), HGHT (m above sea level), TEMP and DWPT (deg C), WDIR
// (degrees the wind blows from) and WSPD (knots), separated by commas. A file
// may hold several such blocks, one sounding each; a block that cannot be read
// is refused on its own and the next %TITLE% starts afresh.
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
        if (count < texts.size())
            texts[count] = line.substr(start, comma == std::string_view::npos ? comma : comma - start);
        ++count;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (count < COLUMNS.size()) {
        return SoundingRefusal{lineNumber,
                               "expected 6 values separated by commas (PRES, HGHT, TEMP, DWPT, WDIR, "
                               "WSPD), found " +
                                   std::to_string(count)};
    }
    double* targets[COLUMNS.size()] = {&row.pressureHpa, &row.heightM,      &row.temperatureC,
                                       &row.dewpointC,   &row.directionDeg, &row.speedKt};
    for (std::size_t k = 0; k < COLUMNS.size(); ++k) {
        const SoundingValue value = readSoundingValue(texts[k]);
        if (value.kind == ValueKind::NotANumber) return notANumber(lineNumber, COLUMNS[k], texts[k]);
        if (value.kind == ValueKind::Number) *targets[k] = value.number;
    }
    row.line = lineNumber;
    return std::nullopt;
}

}  // namespace

void readSpcText(std::string_view content, std::vector<SoundingRead>& out) {
    // Skipping: the rest of a refused block, up to its %END% or the next %TITLE%.
    enum class Part { BeforeTitle, TitleLine, Header, Rows, Skipping };
    Part part = Part::BeforeTitle;
    TextLines lines(content);
    std::string_view line;
    SoundingRead current;
    int rawLine = 0;
    const auto refuse = [&](int lineNumber, std::string reason) {
        current.refusal = SoundingRefusal{lineNumber, std::move(reason)};
        out.push_back(std::move(current));
        current = SoundingRead{};
    };
    const auto cutShort = [&](int lineNumber) {
        refuse(lineNumber,
               "the rows after %RAW% (line " + std::to_string(rawLine) + ") end without %END%: the file is cut short");
    };
    while (lines.next(line)) {
        const std::string_view text = trimmed(line);
        if (text == "%TITLE%") {
            // The block before it is complete, refused or unfinished.
            if (part == Part::Rows) cutShort(lines.number() - 1);
            if (part == Part::TitleLine || part == Part::Header) {
                refuse(lines.number() - 1, "no %RAW% line after %TITLE% (line " + std::to_string(current.line) +
                                               "): the sounding holds no rows");
            }
            current = SoundingRead{};
            current.line = lines.number();
            part = Part::TitleLine;
            continue;
        }
        if (text == "%RAW%" && part != Part::Rows && part != Part::Skipping) {
            if (part == Part::BeforeTitle) current.line = lines.number();
            part = Part::Rows;
            rawLine = lines.number();
            continue;
        }
        switch (part) {
            case Part::BeforeTitle:
            case Part::Header: break;
            case Part::Skipping:
                if (text == "%END%") part = Part::BeforeTitle;
                break;
            case Part::TitleLine:
                if (!text.empty()) {
                    readTitleLine(text, current.sounding);
                    part = Part::Header;
                }
                break;
            case Part::Rows: {
                if (text == "%END%") {
                    if (current.sounding.rows.empty()) {
                        refuse(lines.number(), "no rows between %RAW% and %END%");
                    } else {
                        out.push_back(std::move(current));
                        current = SoundingRead{};
                    }
                    part = Part::BeforeTitle;
                    break;
                }
                if (text.empty()) break;
                SoundingRow row;
                if (auto refusal = readRow(text, lines.number(), row)) {
                    refuse(refusal->line, std::move(refusal->reason));
                    part = Part::Skipping;
                    break;
                }
                current.sounding.rows.push_back(row);
                break;
            }
        }
    }
    const int last = lines.number();
    if (part == Part::Rows) cutShort(last);
    if (part == Part::TitleLine || part == Part::Header || out.empty()) {
        if (current.line == 0) current.line = 1;
        if (out.empty()) {
            refuse(last, "no %RAW% line: the file holds no rows");
        } else {
            refuse(last, "no %RAW% line after %TITLE% (line " + std::to_string(current.line) +
                             "): the sounding holds no rows");
        }
    }
}

}  // namespace ventolux
