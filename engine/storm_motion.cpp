/*
 * Turns the texts of one wind profile into its results. computeProfile drives the work: it reads
 * the texts into one array in chain order, stops at the first that is not a number, builds the
 * level winds in knots, and from these gets the environment values, the helicity with its EHI, and
 * the relative winds of both storms. The storms share the level winds and the 0-2 mean wind and
 * differ only in their motion.
 */
#include "storm_motion.hpp"

#include <cmath>

#include "environment.hpp"
#include "number_text.hpp"
#include "wind_profile.hpp"

namespace ventolux {

double helicity03(const CategoryConfig& config, const WindVector* levelWinds, WindVector motionKt) {
    const double cu = motionKt.u * KT_TO_MS;
    const double cv = motionKt.v * KT_TO_MS;
    double sum = 0.0;
    WindVector lower = KT_TO_MS * evaluateWind(config.helicityChain[0], levelWinds);
    for (int n = 1; n < config.helicityChainLength; ++n) {
        const WindVector upper = KT_TO_MS * evaluateWind(config.helicityChain[static_cast<std::size_t>(n)], levelWinds);
        // The cross product of two neighbouring chain winds relative to the motion. With zero
        // motion, lower (0, 10) and upper (10, 0) add 10 x 10 - 0 x 0 = 100; swapped they add
        // -100, so the chain's order sets the sign.
        sum += (upper.u - cu) * (lower.v - cv) - (lower.u - cu) * (upper.v - cv);
        lower = upper;
    }
    return sum;
}

double ehiUnrounded(double cape, double helicity) {
    const double x = cape * helicity / 160000.0;
    // CAPE 2000 and helicity 200 give 2.5. A NaN fails the comparison and is passed on, not
    // floored.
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
    // Taken from the typed speed with its own factor, not from the length of motionKt.
    storm.motionMs = typedSpeed * KT_TO_MS_TYPED;
    storm.srh03 = helicity03(config, levelWinds, motionKt);
    for (int i = 0; i < config.levelCount; ++i) {
        // Wind minus motion: the other order would keep the speed but reverse the direction.
        const WindVector relative = levelWinds[i] - motionKt;
        storm.srWinds[static_cast<std::size_t>(i)] = {windDirection(relative), windSpeed(relative)};
    }
    storm.srWind500Kt = windSpeed(levelWinds[config.level500] - motionKt);
    storm.srWind500Ms = storm.srWind500Kt * KT_TO_MS;
    storm.inflow02Kt = windSpeed(mean02 - motionKt);
    storm.inflow02Ms = storm.inflow02Kt * KT_TO_MS;
    return storm;
}

ProfileOutcome computeProfile(const WindProfile& profile) {
    ProfileOutcome outcome;
    if (!isComplete(profile)) return outcome;

    const CategoryConfig& config = categoryConfig(profile.category);
    // Every text in chain order: the levels, the two storms, CAPE.
    std::array<double, MAX_FIELDS>& numbers = outcome.fieldValues;
    // Moves on only after a successful read, so at a failure it is the chain index of the bad
    // text: 3 when the second level's speed cannot be read.
    int index = 0;
    auto read = [&numbers, &index](const std::string& text) {
        const std::optional<double> value = readNumber(text);
        if (!value) return false;
        numbers[static_cast<std::size_t>(index++)] = *value;
        return true;
    };
    bool allRead = true;
    for (int i = 0; i < config.levelCount && allRead; ++i) {
        const DirSpeedTexts& level = profile.levelTexts[static_cast<std::size_t>(i)];
        allRead = read(level.dirText) && read(level.speedText);
    }
    for (std::size_t k = 0; k < 2 && allRead; ++k) {
        allRead = read(profile.stormTexts[k].dirText) && read(profile.stormTexts[k].speedText);
    }
    allRead = allRead && read(profile.capeText);
    if (!allRead) {
        outcome.status = ProfileStatus::NotANumber;
        outcome.badField = index;
        return outcome;
    }

    std::array<WindVector, MAX_LEVELS> levelWinds{};
    for (int i = 0; i < config.levelCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(2 * i);
        levelWinds[static_cast<std::size_t>(i)] = windFromDirSpeed(numbers[at], numbers[at + 1]);
    }
    // With n levels the storms take indexes 2n to 2n + 3, direction before speed, and CAPE takes
    // 2n + 4.
    const std::size_t stormAt = static_cast<std::size_t>(2 * config.levelCount);
    const double cape = numbers[stormAt + 4];

    const Environment env = computeEnvironment(config, levelWinds.data(), cape);
    ProfileResults& r = outcome.results;
    r.meanWind06Dir = env.meanWind06Dir;
    r.meanWind06Kt = env.meanWind06Kt;
    r.meanWind06Ms = env.meanWind06Ms;
    r.shear06Kt = env.shear06Kt;
    r.shear06Ms = env.shear06Ms;
    r.shear03Kt = env.shear03Kt;
    r.shear03Ms = env.shear03Ms;
    r.brnShear = env.brnShear;
    r.brn = env.brn;

    // The EHI uses the helicity for zero motion, so the storm texts do not change it.
    r.helicity03 = helicity03(config, levelWinds.data(), WindVector{});
    r.ehiUnrounded = ehiUnrounded(cape, r.helicity03);
    r.ehi = ehiTenths(r.ehiUnrounded);

    for (std::size_t k = 0; k < 2; ++k) {
        const double dir = numbers[stormAt + 2 * k];
        const double speed = numbers[stormAt + 2 * k + 1];
        r.storms[k] = computeStorm(config, levelWinds.data(), env.mean02, windFromDirSpeed(dir, speed), speed);
    }
    outcome.status = ProfileStatus::Computed;
    return outcome;
}

}  // namespace ventolux
