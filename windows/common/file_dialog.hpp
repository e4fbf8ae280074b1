#pragma once
// The program's file dialogs list files by name and kind alone. The toolkit's
// own dialog guesses each listed file's type (its icon and Type column) by
// reading the start of the file: a file that never ends a read, such as
// /proc/kmsg, holds the dialog up for good, and every listing reads every file.

#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

namespace ventolux {

// Makes `dialog` the program's own (not the desktop's, whose listing the
// program cannot control) and gives it icons and types from the file names
// and kinds only, so listing a folder never opens a file in it.
void listFilesWithoutReading(QFileDialog& dialog);

// The program's Save dialog (object name "saveDialog"), listing as above, in
// the working folder with `fileName` chosen and `suffix` added to a name
// typed without one: the path chosen, or nullopt when the user cancels.
std::optional<QString> askSavePath(QWidget* parent, const QString& title, const QString& nameFilter,
                                   const QString& suffix, const QString& fileName);

}  // namespace ventolux
