#pragma once
// Small helpers the shell's fixed layouts share: placing a window by its
// client area, background colours, and transparent labels.

#include <QColor>
#include <QFont>
#include <QRect>

class QLabel;
class QWidget;

namespace ventolux {

// Fixes the client area's size and puts its top-left corner at the given
// screen position (the frame lies around it).
void placeClientArea(QWidget* window, const QRect& screenRect);

// Title bar with minimise and close only: the layouts have a fixed size.
Qt::WindowFlags fixedWindowFlags();

// Fills the widget's background with a plain colour.
void setBackground(QWidget* widget, const QColor& colour);

void setTextColour(QWidget* widget, const QColor& colour);

// A label with a transparent background at a fixed place.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& rect, const QFont& font);

}  // namespace ventolux
