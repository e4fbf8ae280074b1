#pragma once
// Replacing a file the user saves, whole or not at all.

#include <QByteArray>
#include <QString>
#include <optional>

namespace ventolux {

// Replaces the file at path with bytes: they are written to a temporary file
// next to it, flushed to the disk and renamed over the old one, so a failed
// save leaves the old file untouched. Returns the system's reason of the
// call that failed ("No space left on device", "Read-only file system",
// "the folder ... no longer exists").
std::optional<QString> replaceFile(const QString& path, const QByteArray& bytes);

// The system's reason for a failed file call on path, in the user's words.
QString fileFailure(int error, const QString& path);

}  // namespace ventolux
