#include "kinematics/profile_results.hpp"

#include <array>
#include <optional>

#include "kinematics/category_config.hpp"
#include "text/number_text.hpp"

namespace ventolux {

ProfileOutcome computeProfile(const WindProfile& profile) {
    ProfileOutcome outcome;
    if (!isComplete(profile)) return outcome;

    const CategoryConfig& config = categoryConfig(profile.category);
    // Every text in chain order: the levels, the two storms, CAPE.
    std::array<double, MAX_FIELDS>& numbers = outcome.fieldValues;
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
    for (const DirSpeedTexts& storm : profile.stormTexts) {
        allRead = allRead && read(storm.dirText) && read(storm.speedText);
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
    // After the levels: Storm 1 and Storm 2 (direction, speed each), then CAPE.
    const std::size_t stormsAt = static_cast<std::size_t>(2 * config.levelCount);
    const std::size_t capeAt = stormsAt + 2 * profile.stormTexts.size();
    const double cape = numbers[capeAt];

    ProfileResults& r = outcome.results;
    r.environment = computeEnvironment(config, levelWinds.data(), cape);
    r.helicity03 = helicity03(config, levelWinds.data(), WindVector{});
    r.ehiUnrounded = ehiUnrounded(cape, r.helicity03);
    r.ehi = ehiTenths(r.ehiUnrounded);
    for (std::size_t k = 0; k < r.storms.size(); ++k) {
        const double dir = numbers[stormsAt + 2 * k];
        const double speed = numbers[stormsAt + 2 * k + 1];
        r.storms[k] =
            computeStorm(config, levelWinds.data(), r.environment.mean02, windFromDirSpeed(dir, speed), speed);
    }
    outcome.status = ProfileStatus::Computed;
    return outcome;
}

}  // namespace ventolux
