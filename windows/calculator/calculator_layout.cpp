#include "calculator_layout.hpp"

namespace ventolux {

namespace {

const CalculatorLayout LOW_LAYOUT{
    ElevationCategory::Low,
    "low",
    "The Ventolux-Low Elevation",
    QSize(750, 456),
    QPoint(33, 75),
    "clouds",
    {"dbll", "sbll", "d90l", "s90l", "d80l", "s80l", "d70l", "s70l", "d60l", "s60l", "d50l", "s50l", "d45l", "s45l",
     "stormdl", "stormsl", "stormd2l", "storms2l", "capel"},
    {0, 6, 5, 4, 3, 2, 1},
    "calculatel",
    "resetl",
    "print",
    "Command1",
    "outputl",
    "outputl2",
    QPoint(424, 424),
    121,
    "Line3",
    "Line5",
    "mnutornadic2",
    "mnutornadic3",
    "mnutornadic",
    "mnuWindspeed",
};

const CalculatorLayout MID_LAYOUT{
    ElevationCategory::Mid,
    "middle",
    "The Ventolux-Mid Elevation",
    QSize(750, 456),
    QPoint(32, 75),
    "Clouds",
    {"dblm", "sblm", "d85m", "s85m", "d80m", "s80m", "d70m", "s70m", "d60m", "s60m", "d50m", "s50m", "d40m", "s40m",
     "stormdm", "stormsm", "stormd2m", "storms2m", "capem"},
    {0, 6, 5, 4, 3, 2, 1},
    "calculatem",
    "resetm",
    "printm",
    "Command1m",
    "outputm",
    "outputm2",
    QPoint(424, 424),
    113,
    "Line3",
    "Line5",
    "mnuTornadic2",
    "mnuTornadic3",
    "mnuTornadic",
    "mnuWind",
};

const CalculatorLayout HIGH_LAYOUT{
    ElevationCategory::High,
    "high",
    "The Ventolux-High Elevation",
    QSize(752, 456),
    QPoint(32, 75),
    "Clouds",
    {"dblh", "sblh", "d80h", "s80h", "d70h", "s70h", "d60h", "s60h", "d50h", "s50h", "d40h", "s40h", "stormdh",
     "stormsh", "stormd2h", "storms2h", "capeh"},
    {0, 5, 4, 3, 2, 1},
    "calculateh",
    "reseth",
    "printh",
    "Command1h",
    "outputh",
    "outputh2",
    QPoint(424, 416),
    113,
    "Line5",
    "Line3",
    "mnutornadic2",
    "mnutornadic3",
    "mnutornadic",
    "mnuWInd",
};

constexpr int FIRST_ROW_TOP = 144;
constexpr int ROW_PITCH = 40;
constexpr QSize FIELD_SIZE(50, 25);
constexpr QSize CAPE_FIELD_SIZE(66, 25);

// The five fields after the level rows: Storm 1, Storm 2, CAPE.
const QRect STORM_AND_CAPE_FIELDS[] = {
    QRect(QPoint(288, 144), FIELD_SIZE), QRect(QPoint(352, 144), FIELD_SIZE), QRect(QPoint(288, 184), FIELD_SIZE),
    QRect(QPoint(352, 184), FIELD_SIZE), QRect(QPoint(336, 232), CAPE_FIELD_SIZE),
};

}  // namespace

const CalculatorLayout& calculatorLayout(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low:
            return LOW_LAYOUT;
        case ElevationCategory::High:
            return HIGH_LAYOUT;
        case ElevationCategory::Mid:
            break;
    }
    return MID_LAYOUT;
}

int levelRowTop(int level) { return FIRST_ROW_TOP + ROW_PITCH * level; }

QRect entryFieldRect(int chainIndex, int levels) {
    const int levelFields = 2 * levels;
    if (chainIndex < levelFields) {
        const int left = chainIndex % 2 == 0 ? 64 : 128;
        return QRect(QPoint(left, levelRowTop(chainIndex / 2)), FIELD_SIZE);
    }
    return STORM_AND_CAPE_FIELDS[chainIndex - levelFields];
}

const std::vector<FixedCaption>& fixedCaptions() {
    static const std::vector<FixedCaption> captions{
        {7, "DDD", QRect(64, 112, 49, 25), CaptionStyle::Heading},
        {8, "KT", QRect(128, 112, 41, 25), CaptionStyle::Heading},
        {13, "DDD", QRect(288, 112, 49, 25), CaptionStyle::Heading},
        {15, "KT", QRect(352, 112, 41, 25), CaptionStyle::Heading},
        {11, "Storm 1", QRect(216, 144, 73, 25), CaptionStyle::Heading},
        {12, "Storm 2", QRect(216, 184, 73, 25), CaptionStyle::Heading},
        {10, "Enter Winds", QRect(0, 80, 137, 25), CaptionStyle::Section},
        {9, "  Enter Storm Motion(s)", QRect(192, 80, 225, 25), CaptionStyle::Section},
        {18, "Enter CAPE", QRect(208, 232, 113, 25), CaptionStyle::Section},
        {14, "Calculated Parameters", QRect(432, 80, 233, 25), CaptionStyle::Section},
    };
    return captions;
}

std::vector<DecorativeLine> decorativeLines(const CalculatorLayout& layout) {
    return {
        {"Line1", QPoint(200, 408), QPoint(200, 272)},
        {"Line2", QPoint(424, 272), QPoint(200, 272)},
        {"Line4", QPoint(424, 272), QPoint(424, 112)},
        {layout.printToResultsUpperLineName, QPoint(408, 384), QPoint(448, 384)},
        {layout.printToResultsLowerLineName, QPoint(408, 392), QPoint(448, 392)},
    };
}

}  // namespace ventolux
