#include "report_range.hpp"

#include <cmath>
#include <string_view>
#include <vector>

#include "number_text.hpp"

namespace ventolux {

std::optional<UndisplayableValue> firstUndisplayableValue(ElevationCategory category, const ProfileResults& results) {
    auto fits = [](double x) { return displayRound(x).has_value(); };
    const ProfileResults& r = results;
    const Environment& e = results.environment;
    const struct {
        const char* quantity;
        double value;
    } environment[] = {
        {"0-6 KM MEAN WIND", e.meanWind06Dir},
        {"0-6 KM MEAN WIND", e.meanWind06Kt},
        {"0-6 KM MEAN WIND", e.meanWind06Ms},
        {"0-6 KM SHEAR", e.shear06Kt},
        {"0-6 KM SHEAR", e.shear06Ms},
        {"0-3 KM SHEAR", e.shear03Kt},
        {"0-3 KM SHEAR", e.shear03Ms},
        {"0-3 KM HELICITY", r.helicity03},
        {"BRN SHEAR", e.brnShear},
        {"BRN", e.brn},
    };
    for (const auto& entry : environment) {
        if (!fits(entry.value)) return UndisplayableValue{entry.quantity, entry.value};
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
        for (const auto& entry : stormValues) {
            if (!fits(entry.value)) return UndisplayableValue{named(entry.quantity), entry.value};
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
