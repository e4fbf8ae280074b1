/*
 * Maps an elevation category to its names and pressure levels, and a profile to one numbered run
 * of field texts. The label lists are the source of the level counts, and the field counts follow
 * from those. Access to a single field and the rebuilding of a profile share one index mapping,
 * while chainTexts walks the same order on its own, so a change of order has to be made in both
 * places.
 */
#include "text/wind_profile.hpp"

namespace ventolux {

namespace {

// The length of each list sets levelCount, so adding a label here also shifts the chain indices of
// the storms and CAPE. MAX_LEVELS is a separate constant and does not follow.
const std::vector<std::string_view> LOW_LABELS{"SFC", "900", "800", "700", "600", "500", "450"};
const std::vector<std::string_view> MID_LABELS{"SFC", "850", "800", "700", "600", "500", "400"};
const std::vector<std::string_view> HIGH_LABELS{"SFC", "800", "700", "600", "500", "400"};

}  // namespace

std::optional<ElevationCategory> categoryFromName(std::string_view name) {
    if (name == "low") return ElevationCategory::Low;
    if (name == "mid") return ElevationCategory::Mid;
    if (name == "high") return ElevationCategory::High;
    return std::nullopt;
}

const char* categoryName(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low: return "low";
        case ElevationCategory::Mid: return "mid";
        case ElevationCategory::High: break;
    }
    return "high";
}

const char* categoryTitle(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low: return "Low";
        case ElevationCategory::Mid: return "Mid";
        case ElevationCategory::High: break;
    }
    return "High";
}

const std::vector<std::string_view>& levelLabels(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low: return LOW_LABELS;
        case ElevationCategory::Mid: return MID_LABELS;
        case ElevationCategory::High: break;
    }
    return HIGH_LABELS;
}

int levelCount(ElevationCategory category) { return static_cast<int>(levelLabels(category).size()); }

int fieldCount(ElevationCategory category) { return 2 * levelCount(category) + 5; }

std::vector<std::string> chainTexts(const WindProfile& profile) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(fieldCount(profile.category)));
    for (const DirSpeedTexts& level : profile.levelTexts) {
        texts.push_back(level.dirText);
        texts.push_back(level.speedText);
    }
    for (const DirSpeedTexts& storm : profile.stormTexts) {
        texts.push_back(storm.dirText);
        texts.push_back(storm.speedText);
    }
    texts.push_back(profile.capeText);
    return texts;
}

namespace {

// A template lets the const and the mutable chainText share one mapping. Offsets come from the
// size of levelTexts, not from the category: with 7 levels, index 3 is the second level's speed,
// 14 is Storm 1's direction, 17 is Storm 2's speed and 18 is CAPE.
template <class Profile>
auto& textAt(Profile& profile, int chainIndex) {
    const std::size_t i = static_cast<std::size_t>(chainIndex);
    const std::size_t levelFields = 2 * profile.levelTexts.size();
    if (i < levelFields) {
        auto& level = profile.levelTexts[i / 2];
        return i % 2 == 0 ? level.dirText : level.speedText;
    }
    const std::size_t stormFields = 2 * profile.stormTexts.size();
    if (i < levelFields + stormFields) {
        auto& storm = profile.stormTexts[(i - levelFields) / 2];
        return (i - levelFields) % 2 == 0 ? storm.dirText : storm.speedText;
    }
    return profile.capeText;
}

}  // namespace

const std::string& chainText(const WindProfile& profile, int chainIndex) { return textAt(profile, chainIndex); }
std::string& chainText(WindProfile& profile, int chainIndex) { return textAt(profile, chainIndex); }

WindProfile profileFromChain(ElevationCategory category, const std::vector<std::string>& texts) {
    auto at = [&texts](int i) {
        return static_cast<std::size_t>(i) < texts.size() ? texts[static_cast<std::size_t>(i)] : std::string();
    };
    WindProfile profile;
    profile.category = category;
    // The levels must be sized before the loop: with levelTexts still empty, index 0 would land on
    // Storm 1's direction. Texts beyond the field count are ignored.
    profile.levelTexts.resize(static_cast<std::size_t>(levelCount(category)));
    for (int i = 0; i < fieldCount(category); ++i) chainText(profile, i) = at(i);
    return profile;
}

bool isComplete(const WindProfile& profile) {
    // Without this test a default profile, Mid with no levels, would pass the loop below
    // unchecked.
    if (profile.levelTexts.size() != static_cast<std::size_t>(levelCount(profile.category))) return false;
    for (const DirSpeedTexts& level : profile.levelTexts) {
        if (level.dirText.empty() || level.speedText.empty()) return false;
    }
    for (const DirSpeedTexts& storm : profile.stormTexts) {
        if (storm.dirText.empty() || storm.speedText.empty()) return false;
    }
    return !profile.capeText.empty();
}

}  // namespace ventolux
