#pragma once
// What differs between the low, middle and high calculator windows, as data.
// Everything not in this record is the same on all three windows and lives in
// the tables of calculator_layout.cpp.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

#include "text/wind_profile.hpp"

namespace ventolux {

struct CalculatorLayout {
    ElevationCategory category;
    QString windowName;  // "low", "middle", "high"
    QString title;
    QSize clientSize;
    QPoint clientPosition;  // client area's top-left on the screen
    QString pictureName;    // "clouds" on low, "Clouds" elsewhere

    // Entry fields in Enter-key chain order: levels surface first (direction,
    // speed), Storm 1, Storm 2, CAPE.
    QStringList fieldNames;
    // The Label2 index of each level caption, surface first.
    std::vector<int> levelCaptionIndexes;

    QString calculateName;
    QString clearAllName;
    QString printName;
    QString clearName;
    QString resultsListName;
    QString fixedWidthListName;
    QPoint fixedWidthListPosition;
    int versionWidth;

    // The two short yellow lines that join the Print button to the Results
    // list, upper and lower; they swap names on high.
    QString printToResultsUpperLineName;
    QString printToResultsLowerLineName;

    // Menu item names that are spelled differently per window.
    QString tornadic1ItemName;
    QString tornadic2ItemName;
    QString tornadoesItemName;
    QString windItemName;
};

const CalculatorLayout& calculatorLayout(ElevationCategory category);

// Placement of the entry field at a chain index for a window with the given
// number of levels: level rows 40 pixels apart from the surface down, then the
// storm and CAPE fields.
QRect entryFieldRect(int chainIndex, int levels);

// Top of the level row of a level (0 = surface).
int levelRowTop(int level);

// The caption of a level row (0 = surface), left of its two fields.
QRect levelCaptionRect(int level);

// Where the pieces that every calculator window has stand, in the client
// area's pixels.
struct CalculatorPlaces {
    QRect picture;  // larger than the client area: the window edge cuts it
    QRect programTitle;
    QPoint versionTopLeft;  // the version label, CalculatorLayout::versionWidth wide
    int versionHeight;
    QRect calculateButton;
    QRect clearAllButton;
    QRect printButton;
    QRect clearButton;
    QRect resultsList;
    QSize fixedWidthListSize;  // at CalculatorLayout::fixedWidthListPosition, hidden
};
const CalculatorPlaces& calculatorPlaces();

QRect versionLabelRect(const CalculatorLayout& layout);
QRect fixedWidthListRect(const CalculatorLayout& layout);

// A caption of the Label2 array that is the same on every window.
enum class CaptionStyle { Heading, Section };  // yellow 12 pt bold / green 13.5 pt
struct FixedCaption {
    int index;
    const char* text;
    QRect rect;
    CaptionStyle style;
};
const std::vector<FixedCaption>& fixedCaptions();

// A yellow decorative line, from and to as drawn.
struct DecorativeLine {
    QString name;
    QPoint from;
    QPoint to;
};
std::vector<DecorativeLine> decorativeLines(const CalculatorLayout& layout);

}  // namespace ventolux
