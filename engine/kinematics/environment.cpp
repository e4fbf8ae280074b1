#include "kinematics/environment.hpp"

namespace ventolux {

namespace {

WindVector toMs(WindVector knots) { return KT_TO_MS * knots; }

// The weights are applied as they stand: their sum is not divided out.
WindVector meanWind06(const CategoryConfig& config, const WindVector* levelWinds) {
    WindVector sum;
    for (const MeanWindLayer& layer : config.meanWindLayers) {
        const WindVector lower = levelWinds[layer.lowerLevel];
        const WindVector upper = levelWinds[layer.upperLevel];
        const WindVector layerMean{(lower.u + upper.u) / 2.0, (lower.v + upper.v) / 2.0};
        sum = sum + layer.weight * layerMean;
    }
    return sum;
}

WindVector meanWind02(const CategoryConfig& config, const WindVector* levelWinds) {
    WindVector sum = evaluateWind(config.mean02Members[0], levelWinds);
    for (std::size_t i = 1; i < config.mean02Members.size(); ++i) {
        sum = sum + evaluateWind(config.mean02Members[i], levelWinds);
    }
    const double count = static_cast<double>(config.mean02Members.size());
    return {sum.u / count, sum.v / count};
}

}  // namespace

Environment computeEnvironment(const CategoryConfig& config, const WindVector* levelWinds, double cape) {
    Environment env;
    const WindVector surface = levelWinds[0];

    env.shear06Kt = windSpeed(evaluateWind(config.top06, levelWinds) - surface);
    env.shear06Ms = env.shear06Kt * KT_TO_MS;
    env.shear03Kt = windSpeed(evaluateWind(config.top03, levelWinds) - surface);
    env.shear03Ms = env.shear03Kt * KT_TO_MS;

    env.mean06 = meanWind06(config, levelWinds);
    env.meanWind06Kt = windSpeed(env.mean06);
    env.meanWind06Dir = windDirection(env.mean06);
    env.meanWind06Ms = env.meanWind06Kt * KT_TO_MS;

    env.mean02 = meanWind02(config, levelWinds);

    // The 0-6 km mean wind against the surface wind itself, squared in m/s.
    env.brnShearMs = windSpeed(toMs(env.mean06) - toMs(surface));
    env.brnShear = 0.5 * env.brnShearMs * env.brnShearMs;
    env.brn = env.brnShearMs > 0.0 ? cape / env.brnShear : 0.0;
    if (env.brn >= BRN_LIMIT) env.brn = BRN_LIMIT;
    return env;
}

}  // namespace ventolux
