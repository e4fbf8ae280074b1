#pragma once
// The two texts of the information window, line by line, and how a text
// box's lines are joined when the program reads its text.

#include <QString>
#include <QStringList>

namespace ventolux {

// The pressure levels that stand for the 0-2, 0-3 and 0-6 km layers of each
// Elevation category, and how they were chosen: 23 lines.
QStringList windLevelLines();

// A note on the program code ending with the contact address: 5 lines.
QStringList programCodeLines(const QString& contactAddress);

// Lines joined by carriage return and line feed, no terminator after the last.
QString joinWithCrLf(const QStringList& lines);

}  // namespace ventolux
