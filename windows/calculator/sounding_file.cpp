#include "sounding_file.hpp"

#include <QFile>

#include "input_file.hpp"
#include "sounding/load.hpp"

namespace ventolux {

SoundingFileRead readSoundingFile(const QString& path) {
    FileContent file = readInputFile(QFile::encodeName(path).constData(), MAX_SOUNDING_BYTES);
    SoundingFileRead read;
    if (file.failure) {
        read.failure = QString::fromLocal8Bit(file.failure->data(), static_cast<qsizetype>(file.failure->size()));
    } else {
        read.content = std::move(file.content);
    }
    return read;
}

}  // namespace ventolux
