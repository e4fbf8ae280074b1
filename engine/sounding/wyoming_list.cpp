// The TEXT:LIST table of upper-air soundings:
//   -----------------------------------------------------------------------------
//      PRES   HGHT   TEMP   DWPT   RELH   MIXR   DRCT   SKNT   THTA   THTE   THTV
//       hPa     m      C      C      %    g/kg    deg   knot     K      K      K
//   -----------------------------------------------------------------------------
//    1000.0     64
//     967.0    350   29.4   21.4     62  16.85    170     12  305.3  355.2  308.3
// Each value is right-aligned in the 7-character column under its name; a
// blank column is a missing value. A text may hold several tables, one
// sounding each, a station line ("72558 OAX Omaha Observations at 00Z 17 Jun
// 2014") before each. In the saved HTML page each station has an <H2> line
// naming station and time and a <PRE> block holding its table; other <PRE>
// blocks (the station information and indices) hold no column header and are
// passed over. Tags inside the block (<B>, <FONT>) are taken out of a line
// before its columns are read: the columns line up as the page shows them.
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

// A blank line, dashes, a tag or a line of words ends a table's rows.
bool endsTable(std::string_view text) {
    return text.empty() || isDashes(text) || text.front() == '<' || isLetter(text.front());
}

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
std::optional<std::string_view> headingOf(std::string_view line) {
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

// "Station elevation: 350.0" in the station information under a table.
// Only the first such line after the table counts; a value that is not a
// number, or a missing one, leaves the elevation unknown.
class StationElevation {
public:
    // The sounding out[index] takes the elevation of the lines that follow.
    void await(std::size_t index) { awaiting_ = index; }
    // The next table has begun: what follows is its own.
    void stop() { awaiting_.reset(); }
    void look(std::string_view line, std::vector<SoundingRead>& out) {
        constexpr std::string_view NAME = "Station elevation:";
        if (!awaiting_) return;
        const std::size_t at = findNoCase(line, NAME);
        if (at == std::string_view::npos) return;
        std::string_view value = trimmed(line.substr(at + NAME.size()));
        const std::size_t tag = value.find('<');
        if (tag != std::string_view::npos) value = trimmed(value.substr(0, tag));
        const SoundingValue read = readSoundingValue(value);
        if (read.kind == ValueKind::Number) out[*awaiting_].sounding.pageElevationM = read.number;
        awaiting_.reset();
    }

private:
    std::optional<std::size_t> awaiting_;
};

class TableReader {
public:
    // One line of the table's text; `ended` is set at the first line after the rows.
    std::optional<SoundingRefusal> take(std::string_view line, int lineNumber, bool& ended);
    std::optional<SoundingRefusal> finish(int lastLine) const;
    bool headerRead() const { return part_ != Part::BeforeHeader; }
    // A station line or the header is read: the lines are this table's.
    bool started() const { return read_.line != 0; }
    // Station and time, and the line the sounding starts at.
    void name(std::string_view stationLine, int lineNumber) {
        readStationLine(stationLine, read_.sounding);
        read_.line = lineNumber;
    }
    // The sounding read so far, or refused; the reader starts afresh.
    SoundingRead take(std::optional<SoundingRefusal> refusal) {
        SoundingRead read = std::move(read_);
        read.refusal = std::move(refusal);
        // A table never begun (a page without one) is the text from its start.
        if (read.line == 0) read.line = 1;
        *this = TableReader{};
        return read;
    }

private:
    std::optional<SoundingRefusal> readHeader(std::string_view line, int lineNumber);
    std::optional<SoundingRefusal> readRow(std::string_view line, int lineNumber);

    enum class Part { BeforeHeader, AfterHeader, Rows };
    SoundingRead read_;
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
            if (findNoCase(text, " Observations at ") != std::string_view::npos) name(text, lineNumber);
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
            if (endsTable(text)) {
                ended = true;
                return std::nullopt;
            }
            return readRow(line, lineNumber);
    }
    return std::nullopt;
}

std::optional<SoundingRefusal> TableReader::readHeader(std::string_view line, int lineNumber) {
    if (read_.line == 0) read_.line = lineNumber;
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
    double* targets[NEEDED.size()] = {&row.pressureHpa, &row.heightM,      &row.temperatureC,
                                      &row.dewpointC,   &row.directionDeg, &row.speedKt};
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
    read_.sounding.rows.push_back(row);
    return std::nullopt;
}

std::optional<SoundingRefusal> TableReader::finish(int lastLine) const {
    if (part_ == Part::BeforeHeader) return SoundingRefusal{lastLine, "no PRES HGHT TEMP DWPT column header"};
    if (read_.sounding.rows.empty()) {
        return SoundingRefusal{lastLine, "the table under the column header (line " + std::to_string(headerLine_) +
                                             ") ends before its first row"};
    }
    return std::nullopt;
}

// A line of a page's <PRE> block without its tags: "<B>  925.0</B>" is "  925.0".
std::string_view withoutTags(std::string_view line, std::string& storage) {
    if (line.find('<') == std::string_view::npos) return line;
    storage.clear();
    bool inTag = false;
    for (const char c : line) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>' && inTag) {
            inTag = false;
        } else if (!inTag) {
            storage += c;
        }
    }
    return storage;
}

// The plain text: tables one after another. After a refused table its rows
// are passed over up to the line that ends them.
void readTables(std::string_view content, std::vector<SoundingRead>& out) {
    TableReader table;
    StationElevation elevation;
    TextLines lines(content);
    std::string_view line;
    bool skipping = false;
    // A finished table: the lines after it may bring its station information along.
    const auto push = [&](SoundingRead read) {
        const bool named = !read.refusal;
        out.push_back(std::move(read));
        if (named) elevation.await(out.size() - 1);
    };
    while (lines.next(line)) {
        if (skipping) {
            if (!endsTable(trimmed(line))) continue;
            skipping = false;
        }
        bool ended = false;
        if (auto refusal = table.take(line, lines.number(), ended)) {
            push(table.take(std::move(refusal)));
            skipping = true;
            continue;
        }
        if (ended) {
            push(table.take(table.finish(lines.number())));
            // The line that ends a table may start the next: its station line or header.
            if (auto refusal = table.take(line, lines.number(), ended)) {
                push(table.take(std::move(refusal)));
                skipping = true;
                continue;
            }
        }
        if (table.started()) {
            elevation.stop();
        } else {
            elevation.look(line, out);
        }
    }
    if (table.headerRead() || out.empty()) push(table.take(table.finish(lines.number())));
}

// The saved page: each <PRE> block that holds a column header is a table.
void readPage(std::string_view content, std::vector<SoundingRead>& out) {
    TableReader table;
    StationElevation elevation;
    TextLines lines(content);
    std::string_view line;
    std::string storage;
    bool anyBlock = false;
    bool inBlock = false;
    bool blockDone = false;  // the block's table was read or refused: the rest of it is passed over
    // The last <H2> line: station and time of the next table.
    std::string heading;
    int headingLine = 0;
    while (lines.next(line)) {
        // A line may close one block and open the next ("</PRE><H3>...</H3><PRE>").
        std::string_view rest = line;
        elevation.look(line, out);
        for (;;) {
            if (!inBlock) {
                if (const auto text = headingOf(rest)) {
                    heading = std::string(trimmed(*text));
                    headingLine = lines.number();
                    elevation.stop();  // the next station's
                }
                const std::size_t pre = preTagEnd(rest);
                if (pre == std::string_view::npos) break;
                inBlock = true;
                anyBlock = true;
                blockDone = false;
                table = TableReader{};
                if (headingLine > 0) table.name(heading, headingLine);
                rest = rest.substr(pre);
            }
            const std::size_t close = findNoCase(rest, "</PRE>");
            const bool blockEnds = close != std::string_view::npos;
            if (!blockDone) {
                bool ended = false;
                const std::string_view text = withoutTags(rest.substr(0, close), storage);
                if (table.headerRead()) elevation.stop();
                if (auto refusal = table.take(text, lines.number(), ended)) {
                    out.push_back(table.take(std::move(refusal)));
                    blockDone = true;
                } else if (ended || (blockEnds && table.headerRead())) {
                    out.push_back(table.take(table.finish(lines.number())));
                    if (!out.back().refusal) elevation.await(out.size() - 1);
                    blockDone = true;
                }
                if (blockDone) headingLine = 0;  // the heading is used
            }
            if (!blockEnds) break;
            inBlock = false;
            rest = rest.substr(close + 6);
        }
    }
    const int last = lines.number();
    if (inBlock && !blockDone && table.headerRead()) {
        out.push_back(
            table.take(SoundingRefusal{last, "the page's <PRE> block ends without </PRE>: the file is cut short"}));
    }
    if (!out.empty()) return;
    if (!anyBlock) {
        out.push_back(table.take(SoundingRefusal{last, "the page has no <PRE> block"}));
    } else {
        out.push_back(table.take(table.finish(last)));
    }
}

}  // namespace

void readWyomingList(std::string_view content, bool htmlPage, std::vector<SoundingRead>& out) {
    if (htmlPage) {
        readPage(content, out);
    } else {
        readTables(content, out);
    }
}

}  // namespace ventolux
