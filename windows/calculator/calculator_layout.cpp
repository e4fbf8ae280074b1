/*
 * Supplies the geometry, object names and captions of the calculator windows from constant tables.
 * calculatorLayout picks the record of one elevation category, and callers hand it back to
 * versionLabelRect, fixedWidthListRect and decorativeLines for the parts that vary. Field
 * positions are computed from a chain index and the number of levels. The lists within a record
 * depend on each other: fieldNames needs two names per level plus five, and levelCaptionIndexes
 * one entry per level.
 */
#include "calculator_layout.hpp"

namespace ventolux {

namespace {

// Seven levels give 2 * 7 = 14 wind fields, and two storms and CAPE bring the names to 14 + 5 =
// 19. Caption indexes 0 to 6 stay clear of those in fixedCaptions, which start at 7.
const CalculatorLayout LOW_LAYOUT{
    .category = ElevationCategory::Low,
    .windowName = "low",
    .title = "The Ventolux-Low Elevation",
    .clientSize = QSize(750, 456),
    .clientPosition = QPoint(33, 75),
    .pictureName = "clouds",
    .fieldNames = {"dbll", "sbll", "d90l", "s90l", "d80l", "s80l", "d70l", "s70l", "d60l", "s60l", "d50l", "s50l",
                   "d45l", "s45l", "stormdl", "stormsl", "stormd2l", "storms2l", "capel"},
    .levelCaptionIndexes = {0, 6, 5, 4, 3, 2, 1},
    .calculateName = "calculatel",
    .clearAllName = "resetl",
    .printName = "print",
    .clearName = "Command1",
    .resultsListName = "outputl",
    .fixedWidthListName = "outputl2",
    .fixedWidthListPosition = QPoint(424, 424),
    .versionWidth = 121,
    .printToResultsUpperLineName = "Line3",
    .printToResultsLowerLineName = "Line5",
    .tornadic1ItemName = "mnutornadic2",
    .tornadic2ItemName = "mnutornadic3",
    .tornadoesItemName = "mnutornadic",
    .windItemName = "mnuWindspeed",
};

// Object names differ from the low record even in letter case. Lookup by object name is
// case-sensitive, so mnuTornadic2 here does not match mnutornadic2 on the other two windows.
const CalculatorLayout MID_LAYOUT{
    .category = ElevationCategory::Mid,
    .windowName = "middle",
    .title = "The Ventolux-Mid Elevation",
    .clientSize = QSize(750, 456),
    .clientPosition = QPoint(32, 75),
    .pictureName = "Clouds",
    .fieldNames = {"dblm", "sblm", "d85m", "s85m", "d80m", "s80m", "d70m", "s70m", "d60m", "s60m", "d50m", "s50m",
                   "d40m", "s40m", "stormdm", "stormsm", "stormd2m", "storms2m", "capem"},
    .levelCaptionIndexes = {0, 6, 5, 4, 3, 2, 1},
    .calculateName = "calculatem",
    .clearAllName = "resetm",
    .printName = "printm",
    .clearName = "Command1m",
    .resultsListName = "outputm",
    .fixedWidthListName = "outputm2",
    .fixedWidthListPosition = QPoint(424, 424),
    .versionWidth = 113,
    .printToResultsUpperLineName = "Line3",
    .printToResultsLowerLineName = "Line5",
    .tornadic1ItemName = "mnuTornadic2",
    .tornadic2ItemName = "mnuTornadic3",
    .tornadoesItemName = "mnuTornadic",
    .windItemName = "mnuWind",
};

// Six levels need 2 * 6 + 5 = 17 names, so Storm 1 starts at chain index 12 here, against 14 on
// low and mid.
const CalculatorLayout HIGH_LAYOUT{
    .category = ElevationCategory::High,
    .windowName = "high",
    .title = "The Ventolux-High Elevation",
    .clientSize = QSize(752, 456),
    .clientPosition = QPoint(32, 75),
    .pictureName = "Clouds",
    .fieldNames = {"dblh", "sblh", "d80h", "s80h", "d70h", "s70h", "d60h", "s60h", "d50h", "s50h", "d40h", "s40h",
                   "stormdh", "stormsh", "stormd2h", "storms2h", "capeh"},
    .levelCaptionIndexes = {0, 5, 4, 3, 2, 1},
    .calculateName = "calculateh",
    .clearAllName = "reseth",
    .printName = "printh",
    .clearName = "Command1h",
    .resultsListName = "outputh",
    .fixedWidthListName = "outputh2",
    .fixedWidthListPosition = QPoint(424, 416),
    .versionWidth = 113,
    .printToResultsUpperLineName = "Line5",
    .printToResultsLowerLineName = "Line3",
    .tornadic1ItemName = "mnutornadic2",
    .tornadic2ItemName = "mnutornadic3",
    .tornadoesItemName = "mnutornadic",
    .windItemName = "mnuWInd",
};

// The storm fields stand at 144 and 184, level with rows 0 and 1, but as literal numbers. Changing
// the start or pitch here moves the level rows alone.
constexpr int FIRST_ROW_TOP = 144;
constexpr int ROW_PITCH = 40;
constexpr QSize FIELD_SIZE(50, 25);
constexpr QSize CAPE_FIELD_SIZE(66, 25);

const CalculatorPlaces PLACES{
    .picture = QRect(0, 0, 785, 553),
    .programTitle = QRect(488, 8, 257, 35),
    .versionTopLeft = QPoint(616, 40),
    .versionHeight = 17,
    .calculateButton = QRect(216, 296, 193, 41),
    .clearAllButton = QRect(216, 368, 89, 41),
    .printButton = QRect(320, 368, 89, 41),
    .clearButton = QRect(664, 80, 73, 25),
    .resultsList = QRect(448, 112, 289, 329),
    .fixedWidthListSize = QSize(11, 18),
};

constexpr int LEVEL_CAPTION_LEFT = 16;
constexpr QSize LEVEL_CAPTION_SIZE(33, 25);

// The five fields after the level rows: Storm 1, Storm 2, CAPE.
const QRect STORM_AND_CAPE_FIELDS[] = {
    QRect(QPoint(288, 144), FIELD_SIZE), QRect(QPoint(352, 144), FIELD_SIZE),      QRect(QPoint(288, 184), FIELD_SIZE),
    QRect(QPoint(352, 184), FIELD_SIZE), QRect(QPoint(336, 232), CAPE_FIELD_SIZE),
};

}  // namespace

// The records have static storage, so a window can keep the returned reference as a member for its
// whole life.
const CalculatorLayout& calculatorLayout(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low: return LOW_LAYOUT;
        case ElevationCategory::High: return HIGH_LAYOUT;
        // Mid leaves the switch for the final return, which also answers a value outside the three
        // enumerators.
        case ElevationCategory::Mid: break;
    }
    return MID_LAYOUT;
}

int levelRowTop(int level) { return FIRST_ROW_TOP + ROW_PITCH * level; }

QRect levelCaptionRect(int level) { return QRect(QPoint(LEVEL_CAPTION_LEFT, levelRowTop(level)), LEVEL_CAPTION_SIZE); }

const CalculatorPlaces& calculatorPlaces() { return PLACES; }

QRect versionLabelRect(const CalculatorLayout& layout) {
    return QRect(PLACES.versionTopLeft, QSize(layout.versionWidth, PLACES.versionHeight));
}

QRect fixedWidthListRect(const CalculatorLayout& layout) {
    return QRect(layout.fixedWidthListPosition, PLACES.fixedWidthListSize);
}

// levels must be the window's own count, since it decides where the level rows end. With 7 levels,
// index 3 is odd and 3 / 2 = 1, giving the speed field of row 1 at (128, 184); index 14 gives 14 -
// 14 = 0, the Storm 1 direction.
QRect entryFieldRect(int chainIndex, int levels) {
    const int levelFields = 2 * levels;
    if (chainIndex < levelFields) {
        const int left = chainIndex % 2 == 0 ? 64 : 128;
        return QRect(QPoint(left, levelRowTop(chainIndex / 2)), FIELD_SIZE);
    }
    // chainIndex must stay below 2 * levels + 5: the table has five entries and the subscript is
    // not checked.
    return STORM_AND_CAPE_FIELDS[chainIndex - levelFields];
}

// The list is built on the first call and kept until the program ends, so callers may hold the
// reference.
const std::vector<FixedCaption>& fixedCaptions() {
    static const std::vector<FixedCaption> captions{
        {.index = 7, .text = "DDD", .rect = QRect(64, 112, 49, 25), .style = CaptionStyle::Heading},
        {.index = 8, .text = "KT", .rect = QRect(128, 112, 41, 25), .style = CaptionStyle::Heading},
        {.index = 13, .text = "DDD", .rect = QRect(288, 112, 49, 25), .style = CaptionStyle::Heading},
        {.index = 15, .text = "KT", .rect = QRect(352, 112, 41, 25), .style = CaptionStyle::Heading},
        {.index = 11, .text = "Storm 1", .rect = QRect(216, 144, 73, 25), .style = CaptionStyle::Heading},
        {.index = 12, .text = "Storm 2", .rect = QRect(216, 184, 73, 25), .style = CaptionStyle::Heading},
        {.index = 10, .text = "Enter Winds", .rect = QRect(0, 80, 137, 25), .style = CaptionStyle::Section},
        {.index = 9,
         .text = "  Enter Storm Motion(s)",
         .rect = QRect(192, 80, 225, 25),
         .style = CaptionStyle::Section},
        {.index = 18, .text = "Enter CAPE", .rect = QRect(208, 232, 113, 25), .style = CaptionStyle::Section},
        {.index = 14, .text = "Calculated Parameters", .rect = QRect(432, 80, 233, 25), .style = CaptionStyle::Section},
    };
    return captions;
}

// Returned by value because two names come from the layout. End points are not sorted: Line1 runs
// upwards from y 408 to 272, so whoever makes a rectangle of them must order them first.
std::vector<DecorativeLine> decorativeLines(const CalculatorLayout& layout) {
    return {
        {.name = "Line1", .from = QPoint(200, 408), .to = QPoint(200, 272)},
        {.name = "Line2", .from = QPoint(424, 272), .to = QPoint(200, 272)},
        {.name = "Line4", .from = QPoint(424, 272), .to = QPoint(424, 112)},
        {.name = layout.printToResultsUpperLineName, .from = QPoint(408, 384), .to = QPoint(448, 384)},
        {.name = layout.printToResultsLowerLineName, .from = QPoint(408, 392), .to = QPoint(448, 392)},
    };
}

}  // namespace ventolux
