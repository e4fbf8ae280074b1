/*
 * Flattens one analysed sounding into a row of formatted strings, then writes such a row as a CSV
 * line or a JSON object. parameterRow fills the row from left to right, and position is the only
 * link between a value and its name in COLUMNS. An absent or non-finite number leaves fixed as an
 * empty string, which csvLine writes as nothing between commas and jsonObject as null. Rounding is
 * settled while the row is built, so both outputs show the same digits.
 */
#include "sounding/parameter_columns.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace ventolux {

namespace {

// The order is a contract with parameterRow, which pushes its cells by position: a name added,
// moved or removed here needs the same change there. The array size must follow too, since too few
// names would still compile and leave empty ones at the end.
constexpr std::array<std::string_view, 52> COLUMNS = {
    "file",
    "station",
    "time",
    "surface_pressure_hpa",
    "station_elevation_m",
    "category",
    "sb_cape",
    "sb_cin",
    "sb_lcl_m",
    "sb_lfc_m",
    "sb_el_m",
    "ml_cape",
    "ml_cin",
    "ml_lcl_m",
    "ml_lfc_m",
    "ml_el_m",
    "mu_cape",
    "mu_cin",
    "mu_lcl_m",
    "mu_lfc_m",
    "mu_el_m",
    "mu_pressure_hpa",
    "mu_mixing_ratio_gkg",
    "t700_c",
    "t500_c",
    "t300_c",
    "lapse_rate_0_3km",
    "lapse_rate_700_500",
    "lapse_rate_500_300",
    "freezing_level_m",
    "precipitable_water_mm",
    "shear_0_1km_kt",
    "shear_0_3km_kt",
    "shear_0_6km_kt",
    "shear_0_9km_kt",
    "mean_wind_0_6km_dir",
    "mean_wind_0_6km_kt",
    "bunkers_right_dir",
    "bunkers_right_kt",
    "bunkers_left_dir",
    "bunkers_left_kt",
    "srh_0_1km",
    "srh_0_3km",
    "critical_angle_deg",
    "effective_bottom_m",
    "effective_top_m",
    "effective_srh",
    "effective_shear_kt",
    "stp_cin",
    "stp_fixed",
    "scp",
    "ship",
};

// Index of "category" in COLUMNS, counted from 0. It has to move with that name, or jsonObject
// would write the category without quotes, which is not valid JSON.
constexpr std::size_t CATEGORY_COLUMN = 5;

// A number in fixed decimals; "-0" and "-0.0" lose their sign. Empty when
// absent. The buffer holds every finite double in full, so that a value
// present (a file's absurd height of 1e81 m included) is never emptied.
std::string fixed(std::optional<double> value, int decimals) {
    // NaN and infinity count as absent, because to_chars would spell them as words and JSON has no
    // number for them.
    if (!value || !std::isfinite(*value)) return {};
    std::array<char, std::numeric_limits<double>::max_exponent10 + 32> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), *value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return {};
    std::string text(buffer.data(), end);
    // The sign is tested after rounding, since small negatives round to zero: -0.04 with one
    // decimal gives "-0.0" and becomes "0.0", while -0.06 gives "-0.1" and keeps its sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::optional<double> speedOf(const std::optional<WindVector>& w) {
    if (!w) return std::nullopt;
    return windSpeed(*w);
}

std::optional<double> directionOf(const std::optional<WindVector>& w) {
    if (!w) return std::nullopt;
    return windDirection(*w);
}

// Pushes five cells even when the parcel is absent, so that the columns after it keep their
// places. The heights are optional in themselves: a parcel can have a CAPE and still leave its LFC
// cell empty.
void addParcel(std::vector<std::string>& row, const std::optional<ParcelResult>& p) {
    using V = std::optional<double>;
    row.push_back(fixed(p ? V(p->capeJkg) : std::nullopt, 0));
    row.push_back(fixed(p ? V(p->cinJkg) : std::nullopt, 0));
    row.push_back(fixed(p ? p->lclHeightAglM : std::nullopt, 0));
    row.push_back(fixed(p ? p->lfcHeightAglM : std::nullopt, 0));
    row.push_back(fixed(p ? p->elHeightAglM : std::nullopt, 0));
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the control
        // character test below. As unsigned values they go through unchanged, which keeps UTF-8
        // sequences whole.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            static constexpr char HEX[] = "0123456789abcdef";
            out += "\\u00";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        } else {
            out += ch;
        }
    }
    out += '"';
}

}  // namespace

std::span<const std::string_view> parameterColumns() { return COLUMNS; }

bool isTextColumn(std::size_t column) { return column <= 2 || column == CATEGORY_COLUMN; }

std::vector<std::string> parameterRow(const SoundingAnalysis& a, std::string_view file) {
    using V = std::optional<double>;
    std::vector<std::string> row;
    row.reserve(COLUMNS.size());
    row.emplace_back(file);
    row.push_back(a.station);
    row.push_back(a.time);
    // The surface pressure is a plain number with no absent state of its own, so an analysis
    // without levels decides that the cell stays empty.
    row.push_back(fixed(a.levels.empty() ? std::nullopt : V(a.surfacePressureHpa), 1));
    row.push_back(fixed(a.stationElevationM, 0));
    row.push_back(a.category ? categoryName(*a.category) : "");
    addParcel(row, a.sb);
    addParcel(row, a.ml);
    addParcel(row, a.mu);
    row.push_back(fixed(a.mu ? V(a.mu->startPressureHpa) : std::nullopt, 1));
    row.push_back(fixed(a.mu ? V(a.mu->mixingRatioGkg) : std::nullopt, 1));
    row.push_back(fixed(a.t700C, 1));
    row.push_back(fixed(a.t500C, 1));
    row.push_back(fixed(a.t300C, 1));
    row.push_back(fixed(a.lapseRate03kmCPerKm, 1));
    row.push_back(fixed(a.lapseRate700500CPerKm, 1));
    row.push_back(fixed(a.lapseRate500300CPerKm, 1));
    row.push_back(fixed(a.freezingLevelAglM, 0));
    row.push_back(fixed(a.precipitableWaterMm, 1));
    row.push_back(fixed(speedOf(a.shear01Kt), 0));
    row.push_back(fixed(speedOf(a.shear03Kt), 0));
    row.push_back(fixed(speedOf(a.shear06Kt), 0));
    row.push_back(fixed(speedOf(a.shear09Kt), 0));
    row.push_back(fixed(directionOf(a.meanWind06Kt), 0));
    row.push_back(fixed(speedOf(a.meanWind06Kt), 0));
    row.push_back(fixed(directionOf(a.bunkersRightKt), 0));
    row.push_back(fixed(speedOf(a.bunkersRightKt), 0));
    row.push_back(fixed(directionOf(a.bunkersLeftKt), 0));
    row.push_back(fixed(speedOf(a.bunkersLeftKt), 0));
    row.push_back(fixed(a.srh01M2s2, 0));
    row.push_back(fixed(a.srh03M2s2, 0));
    row.push_back(fixed(a.criticalAngleDeg, 0));
    row.push_back(fixed(a.effectiveBottomAglM, 0));
    row.push_back(fixed(a.effectiveTopAglM, 0));
    row.push_back(fixed(a.effectiveSrhM2s2, 0));
    row.push_back(fixed(a.effectiveShearKt, 0));
    row.push_back(fixed(a.stpCin.value, 2));
    row.push_back(fixed(a.stpFixed.value, 2));
    row.push_back(fixed(a.scp.value, 2));
    row.push_back(fixed(a.ship.value, 2));
    return row;
}

std::string csvLine(std::span<const std::string> cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ',';
        const std::string& cell = cells[i];
        // An empty cell takes this path too and adds nothing. A cell a,"b" goes on to the quoted
        // form and becomes "a,""b""".
        if (cell.find_first_of(",\"\r\n") == std::string::npos) {
            line += cell;
            continue;
        }
        line += '"';
        for (const char ch : cell) {
            if (ch == '"') line += '"';
            line += ch;
        }
        line += '"';
    }
    return line;
}

std::string jsonObject(std::span<const std::string> cells) {
    std::string out = "{";
    // Stops at the shorter of the two lists: a short row gives an object with fewer keys, and
    // cells beyond the last column name are dropped.
    for (std::size_t i = 0; i < cells.size() && i < COLUMNS.size(); ++i) {
        if (i > 0) out += ',';
        appendJsonString(out, COLUMNS[i]);
        out += ':';
        if (cells[i].empty()) {
            out += "null";
        } else if (isTextColumn(i)) {
            appendJsonString(out, cells[i]);
        } else {
            // Copied without quotes, so the cell must already be a valid JSON number, as the
            // output of fixed is. The cells are expected in the order of parameterRow.
            out += cells[i];
        }
    }
    out += '}';
    return out;
}

}  // namespace ventolux
