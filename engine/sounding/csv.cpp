// A CSV table: a header row naming the columns, then one row per level,
// values separated by commas. Names are matched without case:
//   pressure, pres, p (hPa)       height, hght (m)
//   temperature, temp (deg C)     dewpoint, dwpt (deg C)
//   direction, wdir, drct (deg)   speed, wspd, sknt (knots)
// Other columns are ignored; a value may stand in double quotes.
#include <array>
#include <string>
#include <vector>

#include "sounding/formats.hpp"
#include "sounding/text_lines.hpp"

namespace ventolux {

namespace {

struct Quantity {
    std::string_view caption;  // for messages
    std::array<std::string_view, 3> names;
    bool required;
};

constexpr std::array<Quantity, 6> QUANTITIES = {{
    {"pressure", {"pressure", "pres", "p"}, true},
    {"height", {"height", "hght", ""}, false},
    {"temperature", {"temperature", "temp", ""}, false},
    {"dewpoint", {"dewpoint", "dwpt", ""}, false},
    {"direction", {"direction", "wdir", "drct"}, true},
    {"speed", {"speed", "wspd", "sknt"}, true},
}};

constexpr std::size_t PRESSURE = 0;  // index in QUANTITIES
constexpr std::size_t NOT_GIVEN = static_cast<std::size_t>(-1);

std::string_view unquoted(std::string_view text) {
    text = trimmed(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = trimmed(text.substr(1, text.size() - 2));
    return text;
}

// The comma-separated fields of a line, into `fields` (reused between rows).
void splitFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(unquoted(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}

std::size_t quantityOf(std::string_view name) {
    for (std::size_t q = 0; q < QUANTITIES.size(); ++q) {
        for (const std::string_view alias : QUANTITIES[q].names) {
            if (!alias.empty() && equalsNoCase(name, alias)) return q;
        }
    }
    return NOT_GIVEN;
}

}  // namespace

bool isCsvHeader(std::string_view line) {
    std::vector<std::string_view> fields;
    splitFields(line, fields);
    if (fields.size() < 2) return false;
    for (const std::string_view field : fields) {
        if (quantityOf(field) == PRESSURE) return true;
    }
    return false;
}

std::optional<SoundingRefusal> readCsv(std::string_view content, Sounding& out) {
    TextLines lines(content);
    std::string_view line;
    std::vector<std::string_view> fields;
    std::array<std::size_t, QUANTITIES.size()> columnOf;
    columnOf.fill(NOT_GIVEN);
    std::size_t columnCount = 0;
    bool headerRead = false;
    while (lines.next(line)) {
        if (trimmed(line).empty()) continue;
        splitFields(line, fields);
        const int number = lines.number();
        if (!headerRead) {
            for (std::size_t c = 0; c < fields.size(); ++c) {
                const std::size_t q = quantityOf(fields[c]);
                if (q == NOT_GIVEN) continue;
                if (columnOf[q] != NOT_GIVEN) {
                    return SoundingRefusal{number, "two columns name the " + std::string(QUANTITIES[q].caption)};
                }
                columnOf[q] = c;
            }
            for (std::size_t q = 0; q < QUANTITIES.size(); ++q) {
                if (QUANTITIES[q].required && columnOf[q] == NOT_GIVEN) {
                    return SoundingRefusal{number, "the header names no " + std::string(QUANTITIES[q].caption) +
                                                       " column"};
                }
            }
            columnCount = fields.size();
            headerRead = true;
            continue;
        }
        if (fields.size() != columnCount) {
            return SoundingRefusal{number, "expected " + std::to_string(columnCount) + " values as the header names, found " +
                                               std::to_string(fields.size())};
        }
        SoundingRow row;
        row.line = number;
        double* targets[QUANTITIES.size()] = {&row.pressureHpa,  &row.heightM,      &row.temperatureC,
                                              &row.dewpointC,    &row.directionDeg, &row.speedKt};
        for (std::size_t q = 0; q < QUANTITIES.size(); ++q) {
            if (columnOf[q] == NOT_GIVEN) continue;
            const std::string_view text = fields[columnOf[q]];
            const SoundingValue value = readSoundingValue(text);
            if (value.kind == ValueKind::NotANumber) return notANumber(number, QUANTITIES[q].caption, text);
            if (value.kind == ValueKind::Number) *targets[q] = value.number;
        }
        out.rows.push_back(row);
    }
    if (out.rows.empty()) return SoundingRefusal{lines.number(), "the table has a header but no rows"};
    return std::nullopt;
}

}  // namespace ventolux
