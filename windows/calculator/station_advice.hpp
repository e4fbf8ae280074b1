#pragma once
// What a load message adds when the station does not fit the window's
// category: the engine's advice as a paragraph of its own, and a button that
// opens the sounding in the calculator of the category that fits.

#include <QString>
#include <optional>

#include "sounding/load.hpp"

class QMessageBox;
class QPushButton;

namespace ventolux {

struct StationAdvice {
    QString paragraph;                      // "\n\nOAX is at 350 m ..." or empty
    std::optional<ElevationCategory> fits;  // set when the paragraph is
};

// Nothing when the station fits the category the sounding was loaded into or
// its elevation is unknown.
StationAdvice stationAdvice(const LoadedSounding& sounding);

// For a sounding the window's category refused: "\nDNR is at 1625 m (5331
// ft): High Elevation fits it." when the station fits another category that
// takes it (`fitsLoads`: the load into that category succeeds).
StationAdvice refusalAdvice(const LoadedSounding& refused, bool fitsLoads);

// "Open in Low Elevation" (openFittingWindow) beside the box's OK button;
// nullptr and no button when there is no advice.
QPushButton* addOpenButton(QMessageBox& box, const StationAdvice& advice);

}  // namespace ventolux
