/*
 * Builds the words that name input fields in messages from their chain indexes: two fields per
 * level, direction then speed, then two per storm, then CAPE. fieldCaption names one field;
 * fieldsCaption groups several, falling back on fieldCaption for a field whose partner is not in
 * the list and joining the parts into one phrase.
 */
#include "text/field_captions.hpp"

#include <algorithm>

namespace ventolux {

std::string fieldCaption(ElevationCategory category, int chainIndex) {
    const int levels = levelCount(category);
    // An index outside the chain still gets a name, counted from 1, and does not reach the label
    // lookup below.
    if (chainIndex < 0 || chainIndex >= fieldCount(category)) return "field " + std::to_string(chainIndex + 1);
    const std::string part = chainIndex % 2 == 0 ? "direction" : "speed";
    if (chainIndex < 2 * levels) {
        const std::string_view label = levelLabels(category)[static_cast<std::size_t>(chainIndex / 2)];
        if (chainIndex < 2) return std::string(label) + " " + part;
        return std::string(label) + " mb " + part;
    }
    if (chainIndex < 2 * levels + 4) {
        // With 8 levels the storms start at 16, so index 18 gives (18 - 16) / 2 + 1 = Storm 2.
        const int storm = (chainIndex - 2 * levels) / 2 + 1;
        return "Storm " + std::to_string(storm) + " " + part;
    }
    return "CAPE";
}

namespace {

std::string levelName(ElevationCategory category, int level) {
    const std::string label(levelLabels(category)[static_cast<std::size_t>(level)]);
    return level == 0 ? label : label + " mb";
}

// "A", "A and B", "A, B and C".
std::string joinedList(const std::vector<std::string>& items) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += i + 1 == items.size() ? " and " : ", ";
        joined += items[i];
    }
    return joined;
}

// "SFC to 450 mb" for three or more consecutive levels, else "SFC, 700 mb and 600 mb".
std::string levelsName(ElevationCategory category, std::vector<int> levels) {
    std::sort(levels.begin(), levels.end());
    // Holds only for distinct levels in a list that is not empty, which the caller ensures. Levels
    // 1, 2 and 3 give 3 - 1 + 1 = 3, the list's size; 1, 2 and 4 give 4 against 3.
    const bool consecutive = levels.back() - levels.front() + 1 == static_cast<int>(levels.size());
    if (consecutive && levels.size() >= 3) {
        return levelName(category, levels.front()) + " to " + levelName(category, levels.back());
    }
    std::vector<std::string> names;
    for (const int level : levels) names.push_back(levelName(category, level));
    return joinedList(names);
}

}  // namespace

std::string fieldsCaption(ElevationCategory category, const std::vector<int>& chainIndexes) {
    const int fields = fieldCount(category);
    const int levelFields = 2 * levelCount(category);
    const auto named = [&chainIndexes](int i) {
        return std::find(chainIndexes.begin(), chainIndexes.end(), i) != chainIndexes.end();
    };
    const auto partName = [](int i) { return std::string(i % 2 == 0 ? "direction" : "speed"); };
    std::vector<std::string> parts;
    std::vector<bool> done(static_cast<std::size_t>(fields), false);
    std::vector<int> pairedLevels;  // levels with both fields named, in one part
    std::size_t levelsPart = 0;
    std::string levelsFields;  // "speed and direction", in the order first given
    for (const int i : chainIndexes) {
        // Indexes outside the chain and repeats are skipped, as are fields already named with
        // their partner.
        if (i < 0 || i >= fields || done[static_cast<std::size_t>(i)]) continue;
        done[static_cast<std::size_t>(i)] = true;
        // Even indexes pair with the next and odd ones with the one before; CAPE, the last, is its
        // own partner and so is named alone.
        const int partner = i == fields - 1 ? i : i % 2 == 0 ? i + 1 : i - 1;
        if (partner == i || !named(partner)) {
            parts.push_back("the " + fieldCaption(category, i) + " field");
            continue;
        }
        done[static_cast<std::size_t>(partner)] = true;
        const std::string both = partName(i) + " and " + partName(partner);
        if (i < levelFields) {
            if (pairedLevels.empty()) {
                levelsPart = parts.size();
                levelsFields = both;
                // An empty part holds the place of the first paired level. Later pairs join it,
                // and its text is written after the loop, when all the levels are known.
                parts.emplace_back();
            }
            pairedLevels.push_back(i / 2);
            continue;
        }
        parts.push_back("the Storm " + std::to_string((i - levelFields) / 2 + 1) + " " + both + " fields");
    }
    if (!pairedLevels.empty()) {
        // The word order comes from the first pair: indexes 3, 2, 0, 1 give "speed and direction"
        // for both levels.
        parts[levelsPart] = "the " + levelsName(category, pairedLevels) + " " + levelsFields + " fields";
    }
    return joinedList(parts);
}

}  // namespace ventolux
