#pragma once
// Tools > "Bunkers storm motions": Storm 1 and Storm 2 become the Bunkers
// right and left movers of the levels typed in the window, the same motions a
// loaded sounding gives. A level text that is empty or not a number is refused
// by its field, as Calculate refuses it, and takes the focus.

#include <QList>

#include "text/wind_profile.hpp"

class QLineEdit;
class QMenu;
class QWidget;

namespace ventolux {

// Appends the item (mnuBunkers) to the Tools menu. fields: the window's entry
// fields in chain order.
void addBunkersItem(QMenu* tools, QWidget* window, ElevationCategory category, const QList<QLineEdit*>& fields);

// What the item does.
void fillBunkersStorms(QWidget* window, ElevationCategory category, const QList<QLineEdit*>& fields);

}  // namespace ventolux
