#pragma once
// A sounding fills a calculator window: File > Open sounding..., File > Paste
// sounding (the clipboard's text, as copied from a web page) and a file
// dropped anywhere on the window. The engine reads the sounding and reduces it
// to the window's levels; this moves its texts into the fields and tells the
// user what was loaded, or why nothing was.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <string_view>

#include "sounding/analysis.hpp"
#include "sounding/load.hpp"
#include "text/wind_profile.hpp"

class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace ventolux {

class SoundingInput : public QObject {
    Q_OBJECT
public:
    // fields: the window's entry fields in chain order; calculate takes the
    // focus after a load. Drops are accepted on the window and its fields.
    SoundingInput(QWidget* window, ElevationCategory category, QList<QLineEdit*> fields, QPushButton* calculate);

    // A separator, "Open sounding..." (mnuOpenSounding), "Paste sounding"
    // (mnuPasteSounding) and a separator, appended to the File menu.
    void addFileItems(QMenu* file);

    void openFromDialog();
    void pasteFromClipboard();
    // Reads the file on a worker thread and loads its text once read; the
    // window's thread never waits for the file.
    void loadFile(const QString& path);
    // sourceName names the text in messages: a file name or "The pasted text".
    // A text of several soundings offers them in a list (sounding_choice).
    // chosen: which sounding of a file of several to load without asking
    // (the one picked in another window); -1 asks when there are several.
    void loadText(const QString& sourceName, std::string_view content, int chosen = -1);

    // The analysis of the sounding last loaded here, or nullptr before the
    // first load (a refused load keeps the one before).
    const SoundingAnalysis* analysis() const;
    // The file name (or "The pasted text") the analysed sounding came from.
    QString analysisSource() const { return analysisSource_; }

signals:
    // A sounding was loaded: the fields hold it and analysis() is its own.
    // Emitted before the load message is shown.
    void loaded();
    // The load message's "Open in ... Elevation" button: load the same text
    // into the calculator of the category the station fits, and show it.
    // chosen: the sounding of the text that was loaded here (0 for a text of one).
    void openInCategoryRequested(ventolux::ElevationCategory category, const QString& sourceName,
                                 const QByteArray& content, int chosen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void warn(const QString& text);
    void refusedWithAdvice(const QString& refusal, const LoadedSounding& refused, const QString& textName,
                           std::string_view content, std::size_t chosen);

    QWidget* window_;
    ElevationCategory category_;
    QList<QLineEdit*> fields_;
    QPushButton* calculate_;
    std::optional<SoundingAnalysis> analysis_;
    QString analysisSource_;
    int lastRead_ = 0;  // the number of the last file read started
};

}  // namespace ventolux
