#pragma once
// The five guidance windows: tornadic, BRNform, EHIform, qmax, sr500.

#include <QString>
#include <QStringList>

class QWidget;

namespace ventolux {

// The object names of the guidance windows, in menu order.
QStringList guidanceWindowNames();

// A new top-level guidance window with that object name (nullptr for an
// unknown name). It deletes itself when closed (Qt::WA_DeleteOnClose).
QWidget* createGuidanceWindow(const QString& name);

}  // namespace ventolux
