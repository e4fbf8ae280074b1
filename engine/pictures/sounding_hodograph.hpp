#pragma once
// The hodograph of a whole sounding: every row with a wind up to 9 km above
// ground, coloured by height (0-1, 1-3, 3-6, 6-9 km), a dot and a label at
// each whole kilometre, the Bunkers movers and the 0-6 km mean wind of the
// whole sounding, the 0-3 km helicity about the right mover as triangles,
// and the storm-relative inflow at the bottom and top of the effective
// inflow layer. With the calculator's typed profile its levels are marked
// on the trace and its storm motions drawn.

#include "pictures/hodograph_geometry.hpp"
#include "sounding/analysis.hpp"

namespace ventolux {

inline constexpr double SOUNDING_HODOGRAPH_TOP_M = 9000.0;

// `typed` (may be null): the calculator's texts, whose levels are marked and
// whose storms and points left out are the picture's.
HodographGeometry soundingHodograph(const SoundingAnalysis& analysis, const WindProfile* typed = nullptr);

}  // namespace ventolux
