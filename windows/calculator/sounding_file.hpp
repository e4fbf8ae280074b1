#pragma once
// Reading a sounding file's bytes for the calculator, never more than the
// engine accepts, so a huge file costs no more memory than the limit.

#include <QByteArray>
#include <QString>
#include <optional>

namespace ventolux {

struct SoundingFileRead {
    QByteArray content;
    std::optional<QString> failure;  // why the file could not be read; content is then empty
};

// At most MAX_SOUNDING_BYTES + 1 bytes: one byte more than allowed is enough
// for the engine to refuse the text as too large.
SoundingFileRead readSoundingFile(const QString& path);

}  // namespace ventolux
