#include "sounding_file.hpp"

#include <QFile>
#include <QFileInfo>

#include "sounding/load.hpp"

namespace ventolux {

SoundingFileRead readSoundingFile(const QString& path) {
    SoundingFileRead read;
    const QFileInfo info(path);
    if (info.isDir()) {
        read.failure = QStringLiteral("it is a folder, not a file");
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.failure = file.errorString();
        return read;
    }
    read.content = file.read(static_cast<qint64>(MAX_SOUNDING_BYTES) + 1);
    if (file.error() != QFileDevice::NoError) {
        read.failure = file.errorString();
        read.content.clear();
    }
    return read;
}

}  // namespace ventolux
