#include "report/report_range.hpp"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "kinematics/category_config.hpp"
#include "text/number_text.hpp"

namespace ventolux {

namespace {

// What a printed value is computed from.
enum class Source {
    MeanWind06,    // the mean-wind layers
    Shear06,       // the surface and the 0-6 km top
    Shear03,       // the surface and the 0-3 km top
    Helicity03,    // the helicity chain
    BrnShear,      // the surface and the mean-wind layers
    Brn,           // the CAPE, the surface and the mean-wind layers
    Ehi,           // the CAPE and the helicity chain
    StormMotion,   // the storm's speed alone
    StormSrh,      // the storm and the helicity chain
    StormWind500,  // the storm and the 500 mb level
    StormInflow,   // the storm and the 0-2 km mean wind's members
    StormLevel,    // the storm and one level
};

// The chain indexes of the typed fields behind a value, in the order of
// UndisplayableValue::sourceFields; `storm` and `level` for the storm's values.
std::vector<int> sourceFields(const CategoryConfig& config, Source source, int storm, int level) {
    std::array<bool, MAX_LEVELS> levels{};
    const auto wind = [&levels](const WindSource& w) {
        levels[static_cast<std::size_t>(w.firstLevel)] = true;
        if (w.secondLevel != NO_LEVEL) levels[static_cast<std::size_t>(w.secondLevel)] = true;
    };
    const auto meanWindLayers = [&levels, &config] {
        for (const MeanWindLayer& layer : config.meanWindLayers) {
            levels[static_cast<std::size_t>(layer.lowerLevel)] = true;
            levels[static_cast<std::size_t>(layer.upperLevel)] = true;
        }
    };
    const auto helicityChain = [&wind, &config] {
        for (const WindSource& w : config.helicityChain) wind(w);
    };
    const auto surface = [&levels] { levels[0] = true; };
    bool cape = false;
    bool stormSpeed = false;
    bool stormDirection = false;
    const auto wholeStorm = [&stormSpeed, &stormDirection] { stormSpeed = stormDirection = true; };
    switch (source) {
        case Source::MeanWind06: meanWindLayers(); break;
        case Source::Shear06:
            surface();
            wind(config.top06);
            break;
        case Source::Shear03:
            surface();
            wind(config.top03);
            break;
        case Source::Helicity03: helicityChain(); break;
        case Source::BrnShear:
            surface();
            meanWindLayers();
            break;
        case Source::Brn:
            cape = true;
            surface();
            meanWindLayers();
            break;
        case Source::Ehi:
            cape = true;
            helicityChain();
            break;
        case Source::StormMotion: stormSpeed = true; break;
        case Source::StormSrh:
            wholeStorm();
            helicityChain();
            break;
        case Source::StormWind500:
            wholeStorm();
            levels[static_cast<std::size_t>(config.level500)] = true;
            break;
        case Source::StormInflow:
            wholeStorm();
            for (const WindSource& w : config.mean02Members) wind(w);
            break;
        case Source::StormLevel:
            wholeStorm();
            levels[static_cast<std::size_t>(level)] = true;
            break;
    }
    const int levelFields = 2 * config.levelCount;
    std::vector<int> fields;
    if (stormSpeed) fields.push_back(levelFields + 2 * storm + 1);
    if (stormDirection) fields.push_back(levelFields + 2 * storm);
    if (cape) fields.push_back(levelFields + 4);
    for (int i = 0; i < config.levelCount; ++i) {
        if (!levels[static_cast<std::size_t>(i)]) continue;
        fields.push_back(2 * i + 1);
        fields.push_back(2 * i);
    }
    return fields;
}

// One printed value, named as the report names it, with its unit and what it
// is computed from.
struct CheckedValue {
    const char* quantity;
    double value;
    const char* unit;
    Source source;
};

}  // namespace

std::optional<UndisplayableValue> firstUndisplayableValue(ElevationCategory category, const ProfileResults& results) {
    auto fits = [](double x) { return displayRound(x).has_value(); };
    const CategoryConfig& config = categoryConfig(category);
    const ProfileResults& r = results;
    const Environment& e = results.environment;
    const CheckedValue environment[] = {
        {"0-6 KM MEAN WIND", e.meanWind06Dir, "degrees", Source::MeanWind06},
        {"0-6 KM MEAN WIND", e.meanWind06Kt, "kt", Source::MeanWind06},
        {"0-6 KM MEAN WIND", e.meanWind06Ms, "m/s", Source::MeanWind06},
        {"0-6 KM SHEAR", e.shear06Kt, "kt", Source::Shear06},
        {"0-6 KM SHEAR", e.shear06Ms, "m/s", Source::Shear06},
        {"0-3 KM SHEAR", e.shear03Kt, "kt", Source::Shear03},
        {"0-3 KM SHEAR", e.shear03Ms, "m/s", Source::Shear03},
        {"0-3 KM HELICITY", r.helicity03, "m2/s2", Source::Helicity03},
        {"BRN SHEAR", e.brnShear, "m2/s2", Source::BrnShear},
        {"BRN", e.brn, "", Source::Brn},
    };
    for (const auto& entry : environment) {
        if (!fits(entry.value)) {
            return UndisplayableValue{entry.quantity, entry.value, entry.unit,
                                      sourceFields(config, entry.source, 0, 0)};
        }
    }
    if (std::isnan(r.ehi))
        return UndisplayableValue{"EHI", r.ehiUnrounded, "", sourceFields(config, Source::Ehi, 0, 0)};

    const std::vector<std::string_view>& levels = levelLabels(category);
    for (std::size_t k = 0; k < r.storms.size(); ++k) {
        const int storm = static_cast<int>(k);
        const auto named = [k](std::string_view quantity) {
            return "Storm " + std::to_string(k + 1) + " " + std::string(quantity);
        };
        const StormResults& s = r.storms[k];
        const CheckedValue stormValues[] = {
            {"MOTION", s.motionMs, "m/s", Source::StormMotion},
            {"0-3 KM SRH", s.srh03, "m2/s2", Source::StormSrh},
            {"500 MB SR WIND", s.srWind500Kt, "kt", Source::StormWind500},
            {"500 MB SR WIND", s.srWind500Ms, "m/s", Source::StormWind500},
            {"0-2 KM INFLOW", s.inflow02Kt, "kt", Source::StormInflow},
            {"0-2 KM INFLOW", s.inflow02Ms, "m/s", Source::StormInflow},
        };
        for (const auto& entry : stormValues) {
            if (!fits(entry.value)) {
                return UndisplayableValue{named(entry.quantity), entry.value, entry.unit,
                                          sourceFields(config, entry.source, storm, 0)};
            }
        }
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const SrWind& sr = s.srWinds[i];
            if (fits(sr.dir) && fits(sr.speedKt)) continue;
            const std::string level = i == 0 ? std::string(levels[i]) : std::string(levels[i]) + " mb";
            return UndisplayableValue{named("SR wind at " + level), fits(sr.dir) ? sr.speedKt : sr.dir,
                                      fits(sr.dir) ? "kt" : "degrees",
                                      sourceFields(config, Source::StormLevel, storm, static_cast<int>(i))};
        }
    }
    return std::nullopt;
}

}  // namespace ventolux
