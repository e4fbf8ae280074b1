#pragma once
// The program's two faces. Layouts were drawn at 96 dots per inch, so point
// sizes become pixel sizes (pt x 96 / 72) and the layout does not depend on
// the screen's DPI setting.
//   "MS Sans Serif" -> the nearest sans-serif face (Liberation Sans)
//   "Courier New"   -> its metric-compatible monospaced face (Liberation Mono)

#include <QFont>

class QApplication;

namespace ventolux {

inline constexpr const char* SANS_FAMILY = "Liberation Sans";
inline constexpr const char* MONO_FAMILY = "Liberation Mono";

int pixelsForPoints(double points);
QFont msSansSerif(double points, bool bold = false, bool italic = false);
QFont courierNew(double points);
// "MS Sans Serif" 8.25 pt, the default font of every window.
QFont defaultWindowFont();
void installProgramFont(QApplication& app);

}  // namespace ventolux
