// A CSV table: a header row naming the columns, then one row per level,
// values separated by commas. Names are matched without case:
//   pressure, pres, p (hPa)              height, hght (m)
//   temperature, temp (deg C)            dewpoint, dwpt, dew point, td (deg C)
//   direction, wdir, drct (deg)          speed, wspd, sknt (knots)
// A unit may follow a name ("pressure (hPa)", "PRES hPa", "pres[hPa]",
// "wind speed (m/s)") or stand in a row of its own under the header; speeds
// in m/s, km/h or mph, temperatures in K or F, pressures in Pa and heights in
// feet are converted, and a unit this reader does not know is refused by
// name. Other columns are ignored; a value may stand in double quotes. A
// header repeated further down (files joined with cat) starts another sounding.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "sounding/formats.hpp"
#include "sounding/text_lines.hpp"

namespace ventolux {

namespace {

// A unit as a value is converted from it: value * scale + offset.
struct Unit {
    std::string_view name;  // as written, blanks and degree signs taken out, compared without case
    double scale = 1.0;
    double offset = 0.0;
};

// One knot is 1852 m per hour.
constexpr double KNOTS_PER_MS = 3600.0 / 1852.0;
constexpr double KNOTS_PER_KMH = 1000.0 / 1852.0;
constexpr double KNOTS_PER_MPH = 1609.344 / 1852.0;

constexpr std::array<Unit, 7> PRESSURE_UNITS = {
    {{"hPa"}, {"mb"}, {"mbar"}, {"millibar"}, {"millibars"}, {"hectopascal"}, {"Pa", 0.01}}};
constexpr std::array<Unit, 11> HEIGHT_UNITS = {{{"m"},
                                                {"gpm"},
                                                {"metre"},
                                                {"metres"},
                                                {"meter"},
                                                {"meters"},
                                                {"masl"},
                                                {"mmsl"},
                                                {"magl"},
                                                {"ft", 0.3048},
                                                {"feet", 0.3048}}};
constexpr std::array<Unit, 8> TEMPERATURE_UNITS = {{{"C"},
                                                    {"degC"},
                                                    {"celsius"},
                                                    {"K", 1.0, -273.15},
                                                    {"kelvin", 1.0, -273.15},
                                                    {"F", 5.0 / 9.0, -32.0 * 5.0 / 9.0},
                                                    {"degF", 5.0 / 9.0, -32.0 * 5.0 / 9.0},
                                                    {"fahrenheit", 5.0 / 9.0, -32.0 * 5.0 / 9.0}}};
constexpr std::array<Unit, 5> DIRECTION_UNITS = {{{"deg"}, {"degree"}, {"degrees"}, {"degtrue"}, {""}}};
constexpr std::array<Unit, 16> SPEED_UNITS = {{{"kt"},
                                               {"kts"},
                                               {"kn"},
                                               {"knot"},
                                               {"knots"},
                                               {"m/s", KNOTS_PER_MS},
                                               {"ms-1", KNOTS_PER_MS},
                                               {"ms^-1", KNOTS_PER_MS},
                                               {"mps", KNOTS_PER_MS},
                                               {"m/sec", KNOTS_PER_MS},
                                               {"km/h", KNOTS_PER_KMH},
                                               {"kmh", KNOTS_PER_KMH},
                                               {"kph", KNOTS_PER_KMH},
                                               {"km/hr", KNOTS_PER_KMH},
                                               {"kmh-1", KNOTS_PER_KMH},
                                               {"mph", KNOTS_PER_MPH}}};

struct UnitList {
    std::span<const Unit> units;
    std::string_view known;   // for the refusal of another unit
    std::string_view plural;  // "speeds", for the load message
    std::string_view into;    // the unit converted to
};

struct Quantity {
    std::string_view caption;  // for messages
    std::array<std::string_view, 5> names;
    bool required;
    UnitList units;
};

const std::array<Quantity, 6> QUANTITIES = {{
    {"pressure", {"pressure", "pres", "p", "", ""}, true, {PRESSURE_UNITS, "hPa, mb or Pa", "pressures", "hPa"}},
    {"height",
     {"height", "hght", "geopotential height", "", ""},
     false,
     {HEIGHT_UNITS, "m, gpm or ft", "heights", "m"}},
    {"temperature", {"temperature", "temp", "", "", ""}, false, {TEMPERATURE_UNITS, "C, K or F", "temperatures", "C"}},
    {"dewpoint",
     {"dewpoint", "dwpt", "dew point", "dewpoint temperature", "td"},
     false,
     {TEMPERATURE_UNITS, "C, K or F", "dewpoints", "C"}},
    {"direction",
     {"direction", "wdir", "drct", "wind direction", ""},
     true,
     {DIRECTION_UNITS, "deg", "directions", "deg"}},
    {"speed",
     {"speed", "wspd", "sknt", "wind speed", ""},
     true,
     {SPEED_UNITS, "kt, m/s, km/h or mph", "speeds", "knots"}},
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

// A header field: the quantity it names and the unit written with it.
struct HeaderField {
    std::size_t quantity = NOT_GIVEN;
    std::string_view unit;  // empty when none is written
};

// "pressure", "pressure (hPa)", "pres[hPa]", "PRES hPa", "wind speed m/s".
HeaderField headerField(std::string_view field) {
    if (const std::size_t open = field.find_first_of("(["); open != std::string_view::npos) {
        const std::size_t close = field.find_first_of(")]", open);
        const std::string_view inside =
            field.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
        return {quantityOf(trimmed(field.substr(0, open))), trimmed(inside)};
    }
    if (const std::size_t q = quantityOf(field); q != NOT_GIVEN) return {q, {}};
    // A name of one or more words, then the unit.
    for (std::size_t blank = field.find(' '); blank != std::string_view::npos; blank = field.find(' ', blank + 1)) {
        const std::size_t q = quantityOf(trimmed(field.substr(0, blank)));
        if (q != NOT_GIVEN) return {q, trimmed(field.substr(blank + 1))};
    }
    return {};
}

// The unit as the tables write it: blanks and degree signs ("°", "º") taken out.
std::string unitKey(std::string_view unit) {
    std::string key;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        if (unit[i] == ' ' || unit[i] == '\t') continue;
        if (unit[i] == '\xC2' && i + 1 < unit.size() && (unit[i + 1] == '\xB0' || unit[i + 1] == '\xBA')) {
            ++i;
            continue;
        }
        key += unit[i];
    }
    return key;
}

const Unit* findUnit(const UnitList& list, std::string_view unit) {
    const std::string key = unitKey(unit);
    for (const Unit& unit : list.units) {
        if (equalsNoCase(key, unit.name)) return &unit;
    }
    return nullptr;
}

// A row under the header whose every value is a word: the units of the columns.
bool isUnitsRow(const std::vector<std::string_view>& fields) {
    bool anyWord = false;
    for (const std::string_view field : fields) {
        if (field.empty()) continue;
        if (readSoundingValue(field).kind != ValueKind::NotANumber) return false;
        anyWord = true;
    }
    return anyWord;
}

std::string shown(std::string_view text) {
    std::string out(text.substr(0, 40));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = '?';
    }
    return out;
}

class CsvTable {
public:
    // The header line; a refusal when it cannot be a table's.
    std::optional<SoundingRefusal> readHeader(const std::vector<std::string_view>& fields, int line);
    // The units row under the header.
    std::optional<SoundingRefusal> readUnits(const std::vector<std::string_view>& fields, int line);
    std::optional<SoundingRefusal> readRow(const std::vector<std::string_view>& fields, int line);
    // The sounding with its rows, or refused; `lastLine` for a table without rows.
    SoundingRead finish(std::optional<SoundingRefusal> refusal, int lastLine);
    bool expectsUnits() const { return expectsUnits_; }

private:
    std::optional<SoundingRefusal> setUnit(std::size_t q, std::string_view unit, int line);

    SoundingRead read_;
    std::array<std::size_t, QUANTITIES.size()> columnOf_{};
    std::array<const Unit*, QUANTITIES.size()> unitOf_{};
    std::array<int, QUANTITIES.size()> unitLine_{};
    std::size_t columnCount_ = 0;
    bool expectsUnits_ = false;
};

std::optional<SoundingRefusal> CsvTable::setUnit(std::size_t q, std::string_view unit, int line) {
    const Quantity& quantity = QUANTITIES[q];
    const Unit* found = findUnit(quantity.units, unit);
    if (found == nullptr) {
        return SoundingRefusal{line, "the " + std::string(quantity.caption) + " unit \"" + shown(unit) +
                                         "\" is not one this reader knows (" + std::string(quantity.units.known) + ")"};
    }
    if (unitOf_[q] != nullptr && (unitOf_[q]->scale != found->scale || unitOf_[q]->offset != found->offset)) {
        return SoundingRefusal{line, "the " + std::string(quantity.caption) + " unit \"" + shown(unit) +
                                         "\" is not the one the header names (" + std::string(unitOf_[q]->name) + ")"};
    }
    unitOf_[q] = found;
    unitLine_[q] = line;
    return std::nullopt;
}

std::optional<SoundingRefusal> CsvTable::readHeader(const std::vector<std::string_view>& fields, int line) {
    read_.line = line;
    columnOf_.fill(NOT_GIVEN);
    for (std::size_t c = 0; c < fields.size(); ++c) {
        const HeaderField field = headerField(fields[c]);
        if (field.quantity == NOT_GIVEN) continue;
        if (columnOf_[field.quantity] != NOT_GIVEN) {
            return SoundingRefusal{line, "two columns name the " + std::string(QUANTITIES[field.quantity].caption)};
        }
        columnOf_[field.quantity] = c;
        if (!field.unit.empty()) {
            if (auto refusal = setUnit(field.quantity, field.unit, line)) return refusal;
        }
    }
    for (std::size_t q = 0; q < QUANTITIES.size(); ++q) {
        if (QUANTITIES[q].required && columnOf_[q] == NOT_GIVEN) {
            return SoundingRefusal{line, "the header names no " + std::string(QUANTITIES[q].caption) + " column"};
        }
    }
    columnCount_ = fields.size();
    expectsUnits_ = true;
    return std::nullopt;
}

std::optional<SoundingRefusal> CsvTable::readUnits(const std::vector<std::string_view>& fields, int line) {
    expectsUnits_ = false;
    if (fields.size() != columnCount_) {
        return SoundingRefusal{line, "expected " + std::to_string(columnCount_) + " units as the header names, found " +
                                         std::to_string(fields.size())};
    }
    for (std::size_t q = 0; q < QUANTITIES.size(); ++q) {
        if (columnOf_[q] == NOT_GIVEN || fields[columnOf_[q]].empty()) continue;
        if (auto refusal = setUnit(q, fields[columnOf_[q]], line)) return refusal;
    }
    return std::nullopt;
}

std::optional<SoundingRefusal> CsvTable::readRow(const std::vector<std::string_view>& fields, int line) {
    expectsUnits_ = false;
    if (fields.size() != columnCount_) {
        return SoundingRefusal{line, "expected " + std::to_string(columnCount_) +
                                         " values as the header names, found " + std::to_string(fields.size())};
    }
    SoundingRow row;
    row.line = line;
    double* targets[QUANTITIES.size()] = {&row.pressureHpa, &row.heightM,      &row.temperatureC,
                                          &row.dewpointC,   &row.directionDeg, &row.speedKt};
    for (std::size_t q = 0; q < QUANTITIES.size(); ++q) {
        if (columnOf_[q] == NOT_GIVEN) continue;
        const std::string_view text = fields[columnOf_[q]];
        const SoundingValue value = readSoundingValue(text);
        if (value.kind == ValueKind::NotANumber) return notANumber(line, QUANTITIES[q].caption, text);
        if (value.kind != ValueKind::Number) continue;
        const Unit* unit = unitOf_[q];
        *targets[q] = unit == nullptr ? value.number : value.number * unit->scale + unit->offset;
    }
    read_.sounding.rows.push_back(row);
    return std::nullopt;
}

SoundingRead CsvTable::finish(std::optional<SoundingRefusal> refusal, int lastLine) {
    if (!refusal && read_.sounding.rows.empty())
        refusal = SoundingRefusal{lastLine, "the table has a header but no rows"};
    if (!refusal) {
        for (std::size_t q = 0; q < QUANTITIES.size(); ++q) {
            const Unit* unit = unitOf_[q];
            if (unit == nullptr || (unit->scale == 1.0 && unit->offset == 0.0)) continue;
            read_.notes.push_back(std::string(QUANTITIES[q].units.plural) + " in " + std::string(unit->name) +
                                  " (line " + std::to_string(unitLine_[q]) + ") converted to " +
                                  std::string(QUANTITIES[q].units.into));
        }
    }
    SoundingRead read = std::move(read_);
    read.refusal = std::move(refusal);
    *this = CsvTable{};
    return read;
}

}  // namespace

namespace {

// Header fields name the pressure, or two of the quantities.
bool isHeader(const std::vector<std::string_view>& fields) {
    if (fields.size() < 2) return false;
    int named = 0;
    for (const std::string_view field : fields) {
        const std::size_t q = headerField(field).quantity;
        if (q == PRESSURE) return true;
        if (q != NOT_GIVEN) ++named;
    }
    return named >= 2;
}

// A line of values starts with a digit, a sign, a point or a quote before one:
// no header does (a header's names are words), so most rows are told at once.
bool startsLikeValues(const std::vector<std::string_view>& fields) {
    const std::string_view first = fields.front();
    return !first.empty() && ((first.front() >= '0' && first.front() <= '9') || first.front() == '-' ||
                              first.front() == '+' || first.front() == '.');
}

}  // namespace

bool isCsvHeader(std::string_view line) {
    std::vector<std::string_view> fields;
    splitFields(line, fields);
    return isHeader(fields);
}

void readCsv(std::string_view content, std::vector<SoundingRead>& out) {
    TextLines lines(content);
    std::string_view line;
    std::vector<std::string_view> fields;
    CsvTable table;
    bool inTable = false;
    bool skipping = false;  // the rest of a refused table, up to the next header
    while (lines.next(line)) {
        if (trimmed(line).empty()) continue;
        const int number = lines.number();
        splitFields(line, fields);
        // A header further down (files joined with cat) ends the table above it.
        if (inTable && !table.expectsUnits() && !startsLikeValues(fields) && isHeader(fields)) {
            if (!skipping) out.push_back(table.finish(std::nullopt, number - 1));
            skipping = false;
            inTable = false;
        }
        if (skipping) continue;
        std::optional<SoundingRefusal> refusal;
        if (!inTable) {
            refusal = table.readHeader(fields, number);
            inTable = true;
        } else if (table.expectsUnits() && isUnitsRow(fields)) {
            refusal = table.readUnits(fields, number);
        } else {
            refusal = table.readRow(fields, number);
        }
        if (refusal) {
            out.push_back(table.finish(std::move(refusal), number));
            skipping = true;
        }
    }
    if (inTable && !skipping) out.push_back(table.finish(std::nullopt, lines.number()));
}

}  // namespace ventolux
