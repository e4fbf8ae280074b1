#pragma once
// The colours of the windows' controls and backgrounds and of the hodograph's
// inks, named once for every window. The guidance pictures keep their own
// chart inks next to their drawing code.

#include <QColor>

namespace ventolux::colours {

inline constexpr QColor BLACK(0, 0, 0);
inline constexpr QColor WHITE(255, 255, 255);
inline constexpr QColor YELLOW(255, 255, 0);
inline constexpr QColor GREEN(0, 255, 0);
inline constexpr QColor MEDIUM_GREEN(128, 255, 128);
inline constexpr QColor PALE_GREEN(192, 255, 192);
inline constexpr QColor CYAN(0, 255, 255);
inline constexpr QColor PALE_CYAN(192, 255, 255);
inline constexpr QColor BLUE(0, 0, 255);
inline constexpr QColor LIGHT_ORANGE(255, 192, 128);
inline constexpr QColor LIGHT_GREY(192, 192, 192);  // the face of dialog-like windows
inline constexpr QColor DARK_GREY(64, 64, 64);

// A message that something went wrong or was left out.
inline constexpr QColor ERROR_RED(170, 20, 20);

// The hodograph. Fills are opaque, so that overlapping areas of one sign make
// one colour and the rings drawn over them stay crisp.
inline constexpr QColor HODOGRAPH_INK(30, 30, 30);
inline constexpr QColor HODOGRAPH_AXIS(120, 120, 120);
inline constexpr QColor HODOGRAPH_RING(200, 200, 200);
inline constexpr QColor HODOGRAPH_RING_TEXT(95, 95, 95);
inline constexpr QColor HODOGRAPH_RED(214, 39, 40);    // 0-2 km typed, 0-1 km on a sounding
inline constexpr QColor HODOGRAPH_GREEN(44, 160, 44);  // 2-3 km typed, 1-3 km on a sounding
inline constexpr QColor HODOGRAPH_BLUE(31, 100, 200);  // 3-6 km
inline constexpr QColor HODOGRAPH_GOLD(200, 140, 0);   // 6-9 km on a sounding
inline constexpr QColor STORM_1_INK(30, 30, 30);
inline constexpr QColor STORM_2_INK(190, 75, 0);
inline constexpr QColor MOVER_INK(125, 40, 150);
inline constexpr QColor MEAN_WIND_INK(0, 115, 115);
inline constexpr QColor INFLOW_INK(215, 50, 160);
inline constexpr QColor POSITIVE_SRH(255, 208, 160);
inline constexpr QColor NEGATIVE_SRH(188, 212, 250);

// The Skew-T log-p diagram's inks: the chart's lines pale, the sounding's
// traces strong, the energy areas as opaque pale fills under the chart.
namespace skewt {
inline constexpr QColor TEMPERATURE(210, 25, 25);
inline constexpr QColor DEWPOINT(20, 145, 40);
inline constexpr QColor VIRTUAL_TEMPERATURE(150, 0, 0);  // dashed, thin
inline constexpr QColor PARCEL(20, 20, 20);
inline constexpr QColor CAPE_AREA(255, 196, 150);
inline constexpr QColor CIN_AREA(176, 204, 255);
inline constexpr QColor ISOBAR(175, 175, 175);
inline constexpr QColor ISOTHERM(175, 175, 175);
inline constexpr QColor ZERO_ISOTHERM(40, 100, 220);
inline constexpr QColor DRY_ADIABAT(225, 150, 90);
inline constexpr QColor PSEUDO_ADIABAT(70, 160, 120);  // dashed
inline constexpr QColor MIXING_RATIO(160, 110, 210);   // dotted
inline constexpr QColor FRAME(60, 60, 60);
inline constexpr QColor INK(30, 30, 30);
inline constexpr QColor QUIET_INK(110, 110, 110);
}  // namespace skewt

}  // namespace ventolux::colours
