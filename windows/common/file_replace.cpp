#include "file_replace.hpp"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ventolux {

namespace {

// The folder a file of that path goes into, as the user knows it: the
// working folder by its name even after it was deleted.
QString folderOf(const QString& path) {
    const QString folder = QFileInfo(path).path();
    if (folder != QLatin1String(".")) return folder;
    const QString working = QFile::symLinkTarget(QStringLiteral("/proc/self/cwd"));
    if (working.isEmpty()) return QStringLiteral("of the program");
    return working.endsWith(QLatin1String(" (deleted)")) ? working.chopped(10) : working;
}

// A folder that was deleted while the program had it open still answers
// stat(), with no links left.
bool folderIsGone(const QString& path) {
    struct stat folder {};
    return ::stat(QFile::encodeName(QFileInfo(path).path()).constData(), &folder) != 0 || folder.st_nlink == 0;
}

}  // namespace

QString fileFailure(int error, const QString& path) {
    if (error == ENOENT && folderIsGone(path))
        return QStringLiteral("the folder %1 no longer exists").arg(folderOf(path));
    return QString::fromLocal8Bit(std::strerror(error));
}

std::optional<QString> replaceFile(const QString& path, const QByteArray& bytes) {
    // The file calls themselves, so that a failure is reported with the
    // reason of the call that failed (the toolkit's file classes often lose it).
    const QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;

    const QByteArray temporary = target + '.' + QByteArray::number(::getpid()) + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return fileFailure(errno, path);
    // What was written so far goes; the old file stays.
    const auto giveUp = [&](int error) {
        ::unlink(temporary.constData());
        return fileFailure(error, path);
    };
    const auto closeAndGiveUp = [&](int error) {
        ::close(fd);
        return giveUp(error);
    };
    if (exists && S_ISREG(existing.st_mode)) ::fchmod(fd, existing.st_mode & 07777);
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return closeAndGiveUp(errno);
        written += count;
    }
    // Some file systems report a full disk only when the data reach it.
    if (::fsync(fd) != 0 && errno != EINVAL) return closeAndGiveUp(errno);
    if (::close(fd) != 0) return giveUp(errno);
    if (::rename(temporary.constData(), target.constData()) != 0) return giveUp(errno);
    return std::nullopt;
}

}  // namespace ventolux
