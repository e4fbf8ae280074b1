#pragma once
// Reading a sounding file's bytes for the calculator, never more than the
// engine accepts, so a huge file costs no more memory than the limit. Only a
// regular file is read: a named pipe, a device or a folder is refused by what
// it is, never opened in a way that could wait.

#include <QString>
#include <optional>
#include <string>

namespace ventolux {

struct SoundingFileRead {
    std::string content;
    std::optional<QString> failure;  // why the file could not be read; content is then empty
};

// At most MAX_SOUNDING_BYTES + 1 bytes: one byte more than allowed is enough
// for the engine to refuse the text as too large. Safe to call on any thread.
SoundingFileRead readSoundingFile(const QString& path);

}  // namespace ventolux
