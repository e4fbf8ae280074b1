// The TEXT:LIST table of upper-air soundings:
//   -----------------------------------------------------------------------------
//      PRES   HGHT   TEMP   DWPT   RELH   MIXR   DRCT   SKNT   THTA   THTE   THTV
//       hPa     m      C      C      %    g/kg    deg   knot     K      K      K
//   -----------------------------------------------------------------------------
//    1000.0     64
//     967.0    350   29.4   21.4     62  16.85    170     12  305.3  355.2  308.3
// Each value is right-aligned in the 7-character column under its name; a
// blank column is a missing value. In the saved HTML page the first <PRE>
// block holds the table and the <H2> line names station and time
// ("72558 OAX Omaha Observations at 00Z 17 Jun 2014").
#include <array>
#include <string>
#include <vector>

#include "sounding/formats.hpp"
#include "sounding/text_lines.hpp"

namespace ventolux {

namespace {

struct Column {
    std::string_view name;
    std::size_t begin = 0;  // the column spans [begin, end) of a row
    std::size_t end = 0;
};

constexpr std::array<std::string_view, 6> NEEDED = {"PRES", "HGHT", "TEMP", "DWPT", "DRCT", "SKNT"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isDashes(std::string_view text) { return !text.empty() && text.find_first_not_of("- ") == std::string_view::npos; }

}  // namespace

bool isWyomingHeader(std::string_view line) {
    // The first four names, separated by blanks.
    constexpr std::array<std::string_view, 4> FIRST = {"PRES", "HGHT", "TEMP", "DWPT"};
    std::size_t i = 0;
    for (const std::string_view name : FIRST) {
        const std::size_t start = line.find_first_not_of(' ', i);
        if (start == std::string_view::npos || line.substr(start, name.size()) != name) return false;
        i = start + name.size();
        if (i < line.size() && line[i] != ' ') return false;
    }
    return true;
}

namespace {

// Each name ends its column; the column reaches back to the end of the name before it.
std::vector<Column> columnsOf(std::string_view header) {
    std::vector<Column> columns;
    std::size_t i = 0;
    std::size_t previousEnd = 0;
    while (i < header.size()) {
        while (i < header.size() && header[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < header.size() && header[i] != ' ') ++i;
        if (i > start) {
            columns.push_back({header.substr(start, i - start), previousEnd, i});
            previousEnd = i;
        }
    }
    return columns;
}

// Station and time from "72558 OAX Omaha Observations at 00Z 17 Jun 2014".
void readStationLine(std::string_view text, Sounding& out) {
    constexpr std::string_view AT = " Observations at ";
    const std::size_t at = findNoCase(text, AT);
    if (at == std::string_view::npos) {
        out.station = std::string(trimmed(text));
        return;
    }
    out.station = std::string(trimmed(text.substr(0, at)));
    out.time = std::string(trimmed(text.substr(at + AT.size())));
}

// The text between <H2> and </H2>, or nullopt when the line holds no <H2>.
std::optional<std::string_view> heading(std::string_view line) {
    const std::size_t open = findNoCase(line, "<H2>");
    if (open == std::string_view::npos) return std::nullopt;
    std::string_view text = line.substr(open + 4);
    const std::size_t close = findNoCase(text, "</H2>");
    if (close != std::string_view::npos) text = text.substr(0, close);
    return text;
}

// Where the text after a <PRE> tag (with or without attributes) begins, or npos.
std::size_t preTagEnd(std::string_view line) {
    for (std::size_t at = findNoCase(line, "<PRE"); at != std::string_view::npos;) {
        const std::size_t after = at + 4;
        if (after < line.size() && (line[after] == '>' || line[after] == ' ')) {
            const std::size_t close = line.find('>', after);
            return close == std::string_view::npos ? line.size() : close + 1;
        }
        const std::size_t next = findNoCase(line.substr(after), "<PRE");
        at = next == std::string_view::npos ? next : after + next;
    }
    return std::string_view::npos;
}

// "Station elevation: 350.0" in the station information under the table.
// Only the first such line counts; a value that is not a number, or a
// missing one, leaves the elevation unknown.
void readStationElevation(TextLines& lines, Sounding& out) {
    constexpr std::string_view NAME = "Station elevation:";
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t at = findNoCase(line, NAME);
        if (at == std::string_view::npos) continue;
        std::string_view value = trimmed(line.substr(at + NAME.size()));
        const std::size_t tag = value.find('<');
        if (tag != std::string_view::npos) value = trimmed(value.substr(0, tag));
        const SoundingValue read = readSoundingValue(value);
        if (read.kind == ValueKind::Number) out.pageElevationM = read.number;
        return;
    }
}

class TableReader {
public:
    explicit TableReader(Sounding& out) : out_(out) {}

    // One line of the table's text; `ended` is set at the first line after the rows.
    std::optional<SoundingRefusal> take(std::string_view line, int lineNumber, bool& ended);
    std::optional<SoundingRefusal> finish(int lastLine) const;

private:
    std::optional<SoundingRefusal> readHeader(std::string_view line, int lineNumber);
    std::optional<SoundingRefusal> readRow(std::string_view line, int lineNumber);

    enum class Part { BeforeHeader, AfterHeader, Rows };
    Sounding& out_;
    Part part_ = Part::BeforeHeader;
    std::vector<Column> columns_;
    std::array<std::size_t, NEEDED.size()> needed_{};  // index into columns_ per NEEDED name
    int headerLine_ = 0;
};

std::optional<SoundingRefusal> TableReader::take(std::string_view line, int lineNumber, bool& ended) {
    ended = false;
    const std::string_view text = trimmed(line);
    switch (part_) {
        case Part::BeforeHeader:
            if (isWyomingHeader(line)) return readHeader(line, lineNumber);
            if (findNoCase(text, " Observations at ") != std::string_view::npos) readStationLine(text, out_);
            return std::nullopt;
        case Part::AfterHeader:
            // The units line and the dashes under it; a copied table may
            // leave them out and start its rows at once.
            if (isDashes(text)) {
                part_ = Part::Rows;
                return std::nullopt;
            }
            if (text.empty() || !isDigit(text.front())) return std::nullopt;
            part_ = Part::Rows;
            return readRow(line, lineNumber);
        case Part::Rows:
            // A blank line, dashes, a tag or a line of words ends the table.
            if (text.empty() || isDashes(text) || text.front() == '<' || isLetter(text.front())) {
                ended = true;
                return std::nullopt;
            }
            return readRow(line, lineNumber);
    }
    return std::nullopt;
}

std::optional<SoundingRefusal> TableReader::readHeader(std::string_view line, int lineNumber) {
    if (line.find('\t') != std::string_view::npos) return SoundingRefusal{lineNumber, "a tab in the column header"};
    columns_ = columnsOf(line);
    for (std::size_t k = 0; k < NEEDED.size(); ++k) {
        std::size_t found = columns_.size();
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            if (columns_[c].name == NEEDED[k]) found = c;
        }
        if (found == columns_.size()) {
            return SoundingRefusal{lineNumber, "the table has no " + std::string(NEEDED[k]) + " column"};
        }
        needed_[k] = found;
    }
    headerLine_ = lineNumber;
    part_ = Part::AfterHeader;
    return std::nullopt;
}

std::optional<SoundingRefusal> TableReader::readRow(std::string_view line, int lineNumber) {
    if (line.find('\t') != std::string_view::npos) {
        return SoundingRefusal{lineNumber, "a tab in a row of the fixed-width table"};
    }
    // Past the last column only blanks.
    const std::size_t width = columns_.back().end;
    if (line.size() > width && line.find_first_not_of(' ', width) != std::string_view::npos) {
        return SoundingRefusal{lineNumber, "text beyond the last column (" + std::string(columns_.back().name) + ")"};
    }
    SoundingRow row;
    row.line = lineNumber;
    double* targets[NEEDED.size()] = {&row.pressureHpa,  &row.heightM,      &row.temperatureC,
                                      &row.dewpointC,    &row.directionDeg, &row.speedKt};
    for (std::size_t k = 0; k < NEEDED.size(); ++k) {
        const Column& column = columns_[needed_[k]];
        if (column.begin >= line.size()) continue;  // a short row: the columns past its end are blank
        const std::string_view cell = line.substr(column.begin, column.end - column.begin);
        if (trimmed(cell).empty()) continue;
        // A value ends at its column's right edge; one that does not is cut
        // short or shifted into the next column.
        if (cell.size() < column.end - column.begin || cell.back() == ' ') {
            return SoundingRefusal{lineNumber, "the " + std::string(column.name) +
                                                   " value is not aligned with its column: the row is cut short "
                                                   "or shifted"};
        }
        const SoundingValue value = readSoundingValue(cell);
        if (value.kind == ValueKind::NotANumber) return notANumber(lineNumber, column.name, cell);
        if (value.kind == ValueKind::Number) *targets[k] = value.number;
    }
    out_.rows.push_back(row);
    return std::nullopt;
}

std::optional<SoundingRefusal> TableReader::finish(int lastLine) const {
    if (part_ == Part::BeforeHeader) return SoundingRefusal{lastLine, "no PRES HGHT TEMP DWPT column header"};
    if (out_.rows.empty()) {
        return SoundingRefusal{lastLine, "the table under the column header (line " + std::to_string(headerLine_) +
                                             ") ends before its first row"};
    }
    return std::nullopt;
}

}  // namespace

std::optional<SoundingRefusal> readWyomingList(std::string_view content, bool htmlPage, Sounding& out) {
    TableReader table(out);
    TextLines lines(content);
    std::string_view line;
    bool inBlock = !htmlPage;
    bool ended = false;
    while (!ended && lines.next(line)) {
        if (htmlPage && !inBlock) {
            if (const auto text = heading(line)) readStationLine(*text, out);
            const std::size_t pre = preTagEnd(line);
            if (pre == std::string_view::npos) continue;
            inBlock = true;
            line = line.substr(pre);
            if (trimmed(line).empty()) continue;
        }
        bool blockEnds = false;
        if (htmlPage) {
            const std::size_t close = findNoCase(line, "</PRE>");
            if (close != std::string_view::npos) {
                line = line.substr(0, close);
                blockEnds = true;
            }
        }
        if (auto refusal = table.take(line, lines.number(), ended)) return refusal;
        if (blockEnds) {
            if (auto refusal = table.finish(lines.number())) return refusal;
            readStationElevation(lines, out);
            return std::nullopt;
        }
    }
    if (htmlPage && !inBlock) return SoundingRefusal{lines.number(), "the page has no <PRE> block"};
    if (htmlPage && !ended) {
        return SoundingRefusal{lines.number(), "the page's <PRE> block ends without </PRE>: the file is cut short"};
    }
    if (auto refusal = table.finish(lines.number())) return refusal;
    // A table copied from the page may bring the station information along.
    readStationElevation(lines, out);
    return std::nullopt;
}

}  // namespace ventolux
