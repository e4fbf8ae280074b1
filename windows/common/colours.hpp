#pragma once
// The colours of the windows' controls and backgrounds, named once for every
// window. The guidance pictures keep their own chart inks next to their
// drawing code.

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

}  // namespace ventolux::colours
