#pragma once
// The texts of one calculation as typed, the three level sets, the chain
// order of the fields and the completeness test.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventolux {

enum class ElevationCategory { Low, Mid, High };

// A direction text (degrees the wind or storm comes from) and a speed text (knots).
struct DirSpeedTexts {
    std::string dirText;
    std::string speedText;
    friend bool operator==(const DirSpeedTexts&, const DirSpeedTexts&) = default;
};

struct WindProfile {
    ElevationCategory category = ElevationCategory::Mid;
    std::vector<DirSpeedTexts> levelTexts;    // surface first, then upward
    std::array<DirSpeedTexts, 2> stormTexts;  // Storm 1, Storm 2
    std::string capeText;
    friend bool operator==(const WindProfile&, const WindProfile&) = default;
};

inline constexpr int MAX_LEVELS = 7;
// Texts of a profile: two per level, two per storm, and CAPE.
inline constexpr int MAX_FIELDS = 2 * MAX_LEVELS + 5;

// The category named as the tools' --category takes it: "low", "mid" or
// "high"; nullopt for any other name.
std::optional<ElevationCategory> categoryFromName(std::string_view name);
// The name categoryFromName takes: "low", "mid", "high".
const char* categoryName(ElevationCategory category);
// The category as messages and titles name it: "Low", "Mid", "High".
const char* categoryTitle(ElevationCategory category);

// Number of pressure levels of a category: 7 on Low and Mid, 6 on High.
int levelCount(ElevationCategory category);

// Level labels surface first: "SFC", "900", ... as the report and the windows show them.
const std::vector<std::string_view>& levelLabels(ElevationCategory category);

// Field texts in the Enter-key chain order: surface direction, surface speed,
// each level's direction and speed upward, Storm 1 direction and speed,
// Storm 2 direction and speed, CAPE. 19 fields on Low and Mid, 17 on High.
int fieldCount(ElevationCategory category);
std::vector<std::string> chainTexts(const WindProfile& profile);
// The text of a field by its chain index, from 0 to the profile's field count.
const std::string& chainText(const WindProfile& profile, int chainIndex);
std::string& chainText(WindProfile& profile, int chainIndex);
// Builds a profile from texts in chain order; missing texts are left empty.
WindProfile profileFromChain(ElevationCategory category, const std::vector<std::string>& texts);

// True when every text of the profile is non-empty (blanks count as text).
bool isComplete(const WindProfile& profile);

}  // namespace ventolux
