#pragma once
// Where the fixed-width report goes: a text file or a printer.

#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;

namespace ventolux {

// Replaces the file at path with the lines, each followed by CR LF, in a
// single-byte character set. The file is written to a temporary file next to
// it first and renamed over the old one, so a failed save leaves the old file
// untouched. Returns the system's reason of the call that failed ("No space
// left on device", "Read-only file system", "the folder ... no longer exists").
std::optional<QString> saveLinesWithCrLf(const QString& path, const QStringList& lines);

// Prints each line as one printed line in the monospaced face, starting a new
// page when a page is full, then ends the document. Returns what went wrong
// when the printer does not take the job. No lines start no job.
std::optional<QString> printLines(QPrinter& printer, const QStringList& lines);

}  // namespace ventolux
