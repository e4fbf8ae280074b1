#include "kinematics/height_kinematics.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ventolux {

namespace {

const double PI = 4.0 * std::atan(1.0);

// The winds of a layer: the interpolated bottom, every row strictly inside,
// the interpolated top. Empty when the winds do not span the layer.
std::vector<HeightWind> layerWinds(std::span<const HeightWind> winds, double bottomAglM, double topAglM) {
    std::vector<HeightWind> out;
    const std::optional<WindVector> bottom = windAtHeight(winds, bottomAglM);
    const std::optional<WindVector> top = windAtHeight(winds, topAglM);
    if (!bottom || !top || !(topAglM > bottomAglM)) return out;
    out.push_back({bottomAglM, *bottom});
    for (const HeightWind& w : winds) {
        if (w.heightAglM > bottomAglM && w.heightAglM < topAglM) out.push_back(w);
    }
    out.push_back({topAglM, *top});
    return out;
}

}  // namespace

std::optional<WindVector> windAtHeight(std::span<const HeightWind> winds, double heightAglM) {
    if (winds.empty() || !(heightAglM >= winds.front().heightAglM) || !(heightAglM <= winds.back().heightAglM)) {
        return std::nullopt;
    }
    const auto above = std::lower_bound(winds.begin(), winds.end(), heightAglM,
                                        [](const HeightWind& w, double z) { return w.heightAglM < z; });
    if (above->heightAglM == heightAglM) return above->windKt;
    const HeightWind& b = *(above - 1);
    const double w = (heightAglM - b.heightAglM) / (above->heightAglM - b.heightAglM);
    return b.windKt + w * (above->windKt - b.windKt);
}

std::optional<WindVector> bulkShear(std::span<const HeightWind> winds, double bottomAglM, double topAglM) {
    const std::optional<WindVector> bottom = windAtHeight(winds, bottomAglM);
    const std::optional<WindVector> top = windAtHeight(winds, topAglM);
    if (!bottom || !top) return std::nullopt;
    return *top - *bottom;
}

std::optional<WindVector> meanWind(std::span<const HeightWind> winds, double bottomAglM, double topAglM) {
    const std::vector<HeightWind> layer = layerWinds(winds, bottomAglM, topAglM);
    if (layer.empty()) return std::nullopt;
    WindVector sum;
    for (std::size_t k = 0; k + 1 < layer.size(); ++k) {
        const double dz = layer[k + 1].heightAglM - layer[k].heightAglM;
        sum = sum + (0.5 * dz) * (layer[k].windKt + layer[k + 1].windKt);
    }
    return (1.0 / (topAglM - bottomAglM)) * sum;
}

std::optional<StormMotions> bunkers2000(std::span<const HeightWind> winds) {
    const std::optional<WindVector> mean = meanWind(winds, 0.0, 6000.0);
    const std::optional<WindVector> low = meanWind(winds, 0.0, 500.0);
    const std::optional<WindVector> high = meanWind(winds, 5500.0, 6000.0);
    if (!mean || !low || !high) return std::nullopt;
    const WindVector shear = *high - *low;
    const double length = windSpeed(shear);
    if (length == 0.0) return StormMotions{*mean, *mean};
    const double deviationKt = BUNKERS_2000_DEVIATION_MS / MS_PER_KT;
    const WindVector turned = (deviationKt / length) * WindVector{shear.v, -shear.u};
    return StormMotions{*mean + turned, *mean - turned};
}

std::optional<double> stormRelativeHelicityM2s2(std::span<const HeightWind> winds, double bottomAglM, double topAglM,
                                                WindVector stormKt) {
    if (topAglM == bottomAglM && windAtHeight(winds, bottomAglM)) return 0.0;
    const std::vector<HeightWind> layer = layerWinds(winds, bottomAglM, topAglM);
    if (layer.empty()) return std::nullopt;
    double sumKt2 = 0.0;
    for (std::size_t k = 0; k + 1 < layer.size(); ++k) {
        const WindVector a = layer[k].windKt - stormKt;
        const WindVector b = layer[k + 1].windKt - stormKt;
        sumKt2 += b.u * a.v - a.u * b.v;
    }
    return sumKt2 * MS_PER_KT * MS_PER_KT;
}

std::optional<double> criticalAngleDeg(std::span<const HeightWind> winds, WindVector stormKt) {
    const std::optional<WindVector> surface = windAtHeight(winds, 0.0);
    const std::optional<WindVector> top = windAtHeight(winds, CRITICAL_ANGLE_DEPTH_M);
    if (!surface || !top) return std::nullopt;
    const WindVector shear = *top - *surface;
    const WindVector inflow = stormKt - *surface;
    const double lengths = windSpeed(shear) * windSpeed(inflow);
    if (lengths == 0.0) return std::nullopt;
    const double cosine = std::clamp((shear.u * inflow.u + shear.v * inflow.v) / lengths, -1.0, 1.0);
    return std::acos(cosine) * 180.0 / PI;
}

}  // namespace ventolux
