#pragma once
// How the fixed layouts are put on the screen and coloured: placing a window
// by its client area, its title bar, background and text colours.

#include <QColor>
#include <QRect>

class QWidget;

namespace ventolux {

// Fixes the client area's size and puts its top-left corner at the given
// screen position (the frame lies around it).
void placeClientArea(QWidget* window, const QRect& screenRect);

// Title bar with minimise and close only: the layouts have a fixed size.
Qt::WindowFlags fixedWindowFlags();

// Fills the widget's background with a plain colour.
void setBackground(QWidget* widget, const QColor& colour);

// The colour of the widget's text, whichever role its kind of widget draws with.
void setTextColour(QWidget* widget, const QColor& colour);

}  // namespace ventolux
