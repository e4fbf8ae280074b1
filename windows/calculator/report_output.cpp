#include "report_output.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fonts.hpp"

namespace ventolux {

namespace {
// The size the report is printed in; the lines are at most about 70 characters.
constexpr double PRINT_POINTS = 10.0;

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

// The system's reason for a failed file call, in the user's words.
QString failure(int error, const QString& path) {
    if (error == ENOENT && folderIsGone(path)) return QStringLiteral("the folder %1 no longer exists").arg(folderOf(path));
    return QString::fromLocal8Bit(std::strerror(error));
}
}  // namespace

std::optional<QString> saveLinesWithCrLf(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";

    // The file calls themselves, so that a failure is reported with the
    // reason of the call that failed (the toolkit's file classes often lose it).
    const QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    // A file the user made read-only stays as it is, although renaming over it would work.
    if (exists && S_ISREG(existing.st_mode) && ::access(target.constData(), W_OK) != 0) return failure(errno, path);

    const QByteArray temporary = target + '.' + QByteArray::number(::getpid()) + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return failure(errno, path);
    // What was written so far goes; the old file stays.
    const auto giveUp = [&](int error) {
        ::unlink(temporary.constData());
        return failure(error, path);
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

std::optional<QString> printLines(QPrinter& printer, const QStringList& lines) {
    if (lines.isEmpty()) return std::nullopt;  // no job at all: nothing comes out of the printer
    QPainter painter;
    if (!painter.begin(&printer)) return QStringLiteral("The printer did not accept the job.");

    // Point sizes, not pixel sizes: the printer's resolution is far above the screen's.
    QFont font = courierNew(PRINT_POINTS);
    font.setPointSizeF(PRINT_POINTS);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int pageHeight = painter.viewport().height();

    int baseline = metrics.ascent();
    for (const QString& line : lines) {
        if (baseline + metrics.descent() > pageHeight) {
            if (!printer.newPage()) {
                painter.end();
                return QStringLiteral("The printer could not start a new page.");
            }
            baseline = metrics.ascent();
        }
        painter.drawText(QPoint(0, baseline), line);
        baseline += metrics.lineSpacing();
    }
    if (!painter.end()) return QStringLiteral("The printer could not finish the document.");
    return std::nullopt;
}

}  // namespace ventolux
