#include "file_replace.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "input_file.hpp"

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

// The file a save replaces: the path itself, or for a symbolic link the
// file it leads to (followed link by link, a relative target read from the
// link's folder), so the link stays and its target takes the new content.
QByteArray fileBehindLinks(const QByteArray& path) {
    QByteArray current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat entry {};
        if (::lstat(current.constData(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return current;
        QByteArray target(static_cast<qsizetype>(entry.st_size > 0 ? entry.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(current.constData(), target.data(), static_cast<size_t>(target.size()));
        if (length < 0 || length >= target.size()) return current;
        target.truncate(length);
        if (!target.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            if (slash >= 0) target = current.left(slash + 1) + target;
        }
        current = target;
    }
    return current;  // a loop of links: the calls below name it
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
    const QByteArray target = fileBehindLinks(QFile::encodeName(path));
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    // Only a regular file is replaced: renaming over a device, a pipe or a
    // socket would put a plain file in its place (over /dev/full, as root,
    // the device would be gone).
    if (exists) {
        if (const auto kind = notARegularFile(existing.st_mode)) return QString::fromStdString(*kind);
        // A file the user made read-only stays as it is, although renaming
        // over it would work.
        if (::access(target.constData(), W_OK) != 0) return fileFailure(errno, path);
    } else if (errno != ENOENT) {
        return fileFailure(errno, path);
    }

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
    if (exists) {
        // The replaced file keeps its mode and, where the program may give
        // it, its owner.
        ::fchmod(fd, existing.st_mode & 07777);
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
            (void)::fchown(fd, existing.st_uid, existing.st_gid);
    }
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
