#include "file_dialog.hpp"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>

namespace ventolux {

namespace {

// The type a file's name gives (".png" a PNG image, ".txt" plain text), or
// the kind of entry; the file's content is never looked at.
class NameOnlyIconProvider : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir()) return icon(Folder);
        const QIcon themed = QIcon::fromTheme(byName(info).iconName());
        return themed.isNull() ? icon(File) : themed;
    }

    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return QStringLiteral("Folder");
        const QMimeType mime = byName(info);
        return mime.isDefault() ? QStringLiteral("File") : mime.comment();
    }

private:
    // The name overload with MatchExtension touches nothing on the disk.
    QMimeType byName(const QFileInfo& info) const {
        return mimeTypes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
    QMimeDatabase mimeTypes_;
};

}  // namespace

void listFilesWithoutReading(QFileDialog& dialog) {
    // One provider for every dialog, alive until the program ends, so that it
    // outlasts each dialog's background lookups.
    static NameOnlyIconProvider provider;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&provider);
}

std::optional<QString> askSavePath(QWidget* parent, const QString& title, const QString& nameFilter,
                                   const QString& suffix, const QString& fileName) {
    QFileDialog dialog(parent, title, QDir::currentPath());
    dialog.setObjectName(QStringLiteral("saveDialog"));
    listFilesWithoutReading(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(nameFilter);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace ventolux
