#include "sounding_input.hpp"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <string>

#include "file_dialog.hpp"
#include "sounding/analysis_text.hpp"
#include "sounding/load.hpp"
#include "sounding_choice.hpp"
#include "sounding_file.hpp"
#include "station_advice.hpp"

namespace ventolux {

namespace {

const QString PROGRAM_TITLE = QStringLiteral("The Ventolux");
const QString PASTED_TEXT = QStringLiteral("The pasted text");

QString fromStd(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The local files a drag carries; other URLs (web addresses) are not files.
QStringList droppedFiles(const QMimeData* mime) {
    QStringList files;
    if (mime == nullptr || !mime->hasUrls()) return files;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile()) files.append(url.toLocalFile());
    }
    return files;
}

QString withFullStop(const QString& text) { return text.endsWith('.') ? text : text + '.'; }

// "Loaded oax.txt (SPC text sounding)." then the engine's summary, the
// station's advice when it fits another category, and what to do when the
// sounding gives no CAPE.
QString loadedMessage(const QString& sourceName, const LoadedSounding& sounding, const QString& advice) {
    const QString source = sourceName.startsWith(PASTED_TEXT)
                               ? QStringLiteral("the pasted text") + sourceName.mid(PASTED_TEXT.size())
                               : sourceName;
    QString text =
        QStringLiteral("Loaded %1 (%2).\n%3")
            .arg(source, fromStd(soundingFormatName(sounding.format, sounding.htmlPage)), fromStd(sounding.summary()));
    text += advice;
    if (!sounding.capeFound) text += QStringLiteral("\nThe CAPE field is left empty: type a CAPE, then Calculate.");
    return text;
}

// The three figures forecasters read first, from the whole sounding.
QString wholeSoundingLine(const SoundingAnalysis& analysis) {
    if (analysis.refusal) return {};
    return QStringLiteral("\nWhole sounding: %1.").arg(fromStd(headlineFigures(analysis)));
}

}  // namespace

SoundingInput::SoundingInput(QWidget* window, ElevationCategory category, QList<QLineEdit*> fields,
                             QPushButton* calculate)
    : QObject(window), window_(window), category_(category), fields_(std::move(fields)), calculate_(calculate) {
    // Drag events go to the widget under the pointer: the fields take them
    // first (they would insert the file's path as text), every other control
    // passes them up to the window.
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
    for (QLineEdit* field : fields_) field->installEventFilter(this);
}

void SoundingInput::addFileItems(QMenu* file) {
    file->addSeparator();
    QAction* open = file->addAction(QStringLiteral("Open sounding..."));
    open->setObjectName(QStringLiteral("mnuOpenSounding"));
    connect(open, &QAction::triggered, this, &SoundingInput::openFromDialog);
    QAction* paste = file->addAction(QStringLiteral("Paste sounding"));
    paste->setObjectName(QStringLiteral("mnuPasteSounding"));
    connect(paste, &QAction::triggered, this, &SoundingInput::pasteFromClipboard);
    file->addSeparator();
}

void SoundingInput::openFromDialog() {
    // The dialog starts in the working folder, where Save writes shear.txt.
    QFileDialog dialog(window_, QStringLiteral("Open sounding"), QDir::currentPath(),
                       QStringLiteral("Sounding files (*.txt *.csv *.htm *.html);;All files (*)"));
    dialog.setObjectName(QStringLiteral("soundingDialog"));
    listFilesWithoutReading(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    loadFile(dialog.selectedFiles().constFirst());
}

void SoundingInput::pasteFromClipboard() {
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    loadText(PASTED_TEXT, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

void SoundingInput::loadFile(const QString& path) {
    // The file is read on a worker thread: a slow disk or a stalled network
    // folder keeps the window answering, and the text comes back here.
    // Only the last file asked for is loaded: a read that ends after a
    // newer one was started is dropped.
    const QString name = QFileInfo(path).fileName();
    const int reading = ++lastRead_;
    auto* watcher = new QFutureWatcher<SoundingFileRead>(this);
    connect(watcher, &QFutureWatcher<SoundingFileRead>::finished, this, [this, watcher, name, reading] {
        watcher->deleteLater();
        if (reading != lastRead_) return;
        const SoundingFileRead read = watcher->result();
        if (read.failure) {
            warn(QStringLiteral("%1 was not loaded: %2").arg(name, withFullStop(*read.failure)));
            return;
        }
        loadText(name, read.content);
    });
    watcher->setFuture(QtConcurrent::run(readSoundingFile, path));
}

void SoundingInput::loadText(const QString& textName, std::string_view content, int chosenSounding) {
    const SoundingLoads loads = loadSoundings(content, category_);
    if (loads.refusal) {
        warn(QStringLiteral("%1 was not loaded: %2").arg(textName, withFullStop(fromStd(loads.refusal->message()))));
        return;
    }
    // A file of several soundings: the user picks one, or cancels and nothing changes.
    std::size_t chosen = 0;
    QString sourceName = textName;
    if (loads.soundings.size() > 1) {
        const std::optional<std::size_t> choice =
            chosenSounding >= 0 && static_cast<std::size_t>(chosenSounding) < loads.soundings.size()
                ? std::optional<std::size_t>(static_cast<std::size_t>(chosenSounding))
                : chooseSounding(window_, textName, loads.soundings);
        if (!choice) return;
        chosen = *choice;
        sourceName += QStringLiteral(", line %1").arg(loads.soundings[chosen].sounding.line);
    }
    const SoundingLoad& load = loads.soundings[chosen];
    if (!load.loaded()) {
        const QString refusal =
            QStringLiteral("%1 was not loaded: %2").arg(sourceName, withFullStop(fromStd(load.refusal->message())));
        refusedWithAdvice(refusal, load.sounding, textName, content, chosen);
        return;
    }
    const std::vector<std::string> texts = chainTexts(load.sounding.profile(category_));
    for (int i = 0; i < fields_.size() && i < static_cast<int>(texts.size()); ++i)
        fields_[i]->setText(QString::fromStdString(texts[static_cast<std::size_t>(i)]));
    // The profile is complete (CAPE aside): the next step is Calculate.
    calculate_->setFocus(Qt::OtherFocusReason);
    analysis_ = analyseSounding(load.sounding.asRead);
    analysisSource_ = sourceName;
    emit loaded();
    const StationAdvice advice = stationAdvice(load.sounding);
    QMessageBox box(QMessageBox::Information, PROGRAM_TITLE,
                    loadedMessage(sourceName, load.sounding, wholeSoundingLine(*analysis_) + advice.paragraph),
                    QMessageBox::Ok, window_);
    QPushButton* open = addOpenButton(box, advice);
    box.exec();
    if (open != nullptr && box.clickedButton() == open) {
        emit openInCategoryRequested(*advice.fits, textName,
                                     QByteArray(content.data(), static_cast<qsizetype>(content.size())),
                                     static_cast<int>(chosen));
    }
}

const SoundingAnalysis* SoundingInput::analysis() const {
    return analysis_ && !analysis_->refusal ? &*analysis_ : nullptr;
}

// The refusal of a sounding whose station fits another category that takes
// it offers, as a load does, to open it there.
void SoundingInput::refusedWithAdvice(const QString& refusal, const LoadedSounding& refused, const QString& textName,
                                      std::string_view content, std::size_t chosen) {
    const auto fitsLoads = [&] {
        if (!refused.stationFit) return false;
        const SoundingLoads there = loadSoundings(content, refused.stationFit->fits);
        return chosen < there.soundings.size() && there.soundings[chosen].loaded();
    };
    const StationAdvice advice =
        refusalAdvice(refused, refused.stationFit && refused.stationFit->fits != category_ && fitsLoads());
    QMessageBox box(QMessageBox::Warning, PROGRAM_TITLE,
                    refusal + advice.paragraph + QStringLiteral("\nNo field was changed."), QMessageBox::Ok, window_);
    QPushButton* open = addOpenButton(box, advice);
    box.exec();
    if (open != nullptr && box.clickedButton() == open) {
        emit openInCategoryRequested(*advice.fits, textName,
                                     QByteArray(content.data(), static_cast<qsizetype>(content.size())),
                                     static_cast<int>(chosen));
    }
}

void SoundingInput::warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, PROGRAM_TITLE, text + QStringLiteral("\nNo field was changed."),
                    QMessageBox::Ok, window_);
    box.exec();
}

bool SoundingInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (droppedFiles(drag->mimeData()).isEmpty()) break;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = droppedFiles(drop->mimeData());
            if (files.isEmpty()) break;
            drop->acceptProposedAction();
            // The program that started the drag waits until the drop is
            // handled: load once it is over, not inside it (a message box
            // would hold that program up until the user closes it).
            QTimer::singleShot(0, this, [this, files] {
                if (files.size() == 1) {
                    loadFile(files.constFirst());
                } else {
                    warn(QStringLiteral("%1 files were dropped: drop one sounding file at a time.").arg(files.size()));
                }
            });
            return true;
        }
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ventolux
