#include "kinematics/storm_motion.hpp"

#include <cmath>

#include "text/number_text.hpp"

namespace ventolux {

double helicity03(const CategoryConfig& config, const WindVector* levelWinds, WindVector motionKt) {
    const double cu = motionKt.u * KT_TO_MS;
    const double cv = motionKt.v * KT_TO_MS;
    double sum = 0.0;
    WindVector lower = KT_TO_MS * evaluateWind(config.helicityChain.front(), levelWinds);
    for (const WindSource& source : config.helicityChain.subspan(1)) {
        const WindVector upper = KT_TO_MS * evaluateWind(source, levelWinds);
        sum += (upper.u - cu) * (lower.v - cv) - (lower.u - cu) * (upper.v - cv);
        lower = upper;
    }
    return sum;
}

double ehiUnrounded(double cape, double helicity) {
    // The customary scaling of the index: 160000 m2/s2 x J/kg.
    const double x = cape * helicity / 160000.0;
    return x < 0.0 ? 0.0 : x;
}

double ehiTenths(double unrounded) {
    const std::optional<std::int16_t> tenths = displayRound(10.0 * unrounded);
    if (!tenths) return std::nan("");
    return static_cast<double>(*tenths) / 10.0;
}

StormResults computeStorm(const CategoryConfig& config, const WindVector* levelWinds, WindVector mean02,
                          WindVector motionKt, double typedSpeed) {
    StormResults storm;
    storm.motionMs = typedSpeed * KT_TO_MS_TYPED;
    storm.srh03 = helicity03(config, levelWinds, motionKt);
    for (int i = 0; i < config.levelCount; ++i) {
        const WindVector relative = levelWinds[i] - motionKt;
        storm.srWinds[static_cast<std::size_t>(i)] = {windDirection(relative), windSpeed(relative)};
    }
    storm.srWind500Kt = windSpeed(levelWinds[config.level500] - motionKt);
    storm.srWind500Ms = storm.srWind500Kt * KT_TO_MS;
    storm.inflow02Kt = windSpeed(mean02 - motionKt);
    storm.inflow02Ms = storm.inflow02Kt * KT_TO_MS;
    return storm;
}

}  // namespace ventolux
