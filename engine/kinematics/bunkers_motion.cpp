#include "kinematics/bunkers_motion.hpp"

#include "kinematics/environment.hpp"
#include "text/number_text.hpp"
#include "text/whole_wind_text.hpp"

namespace ventolux {

BunkersMotions bunkersMotions(const CategoryConfig& config, const WindVector* levelWinds) {
    // CAPE plays no part in the mean wind; the environment needs one.
    const WindVector mean06 = computeEnvironment(config, levelWinds, 0.0).mean06;
    const WindVector shear06 = evaluateWind(config.top06, levelWinds) - levelWinds[0];
    const double shearLength = windSpeed(shear06);
    if (shearLength == 0.0) return {mean06, mean06};

    const double deviationKt = BUNKERS_DEVIATION_MS / KT_TO_MS;
    const WindVector toTheRight{shear06.v / shearLength, -shear06.u / shearLength};
    return {mean06 + deviationKt * toTheRight, mean06 - deviationKt * toTheRight};
}

BunkersTexts bunkersStormTexts(ElevationCategory category, const std::vector<DirSpeedTexts>& levelTexts) {
    BunkersTexts out;
    const int levels = levelCount(category);
    WindVector winds[MAX_LEVELS];
    for (int i = 0; i < levels; ++i) {
        const DirSpeedTexts empty;
        const DirSpeedTexts& texts = i < static_cast<int>(levelTexts.size()) ? levelTexts[i] : empty;
        const std::string* parts[2] = {&texts.dirText, &texts.speedText};
        double numbers[2] = {0.0, 0.0};
        for (int k = 0; k < 2; ++k) {
            out.badField = 2 * i + k;
            if (parts[k]->empty()) return out;  // Incomplete
            const auto number = readNumber(*parts[k]);
            if (!number) {
                out.status = BunkersStatus::NotANumber;
                return out;
            }
            numbers[k] = *number;
        }
        winds[i] = windFromDirSpeed(numbers[0], numbers[1]);
    }
    const BunkersMotions motions = bunkersMotions(categoryConfig(category), winds);
    out.status = BunkersStatus::Done;
    out.badField = -1;
    out.storms = {wholeWindTexts(windDirection(motions.rightMover), windSpeed(motions.rightMover)),
                  wholeWindTexts(windDirection(motions.leftMover), windSpeed(motions.leftMover))};
    return out;
}

}  // namespace ventolux
