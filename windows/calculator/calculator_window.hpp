#pragma once
// One calculator window (low, middle or high), built from its category's
// layout table. It holds the field texts and the two results lists; it asks
// the shell to open other windows and never owns them.

#include <QByteArray>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "text/wind_profile.hpp"

class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QWindow;

namespace ventolux {

struct CalculatorLayout;
struct SoundingAnalysis;
class HodographWindow;
class SkewTWindow;
class SoundingInput;
class SoundingParametersWindow;

class CalculatorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CalculatorWindow(ElevationCategory category, QWidget* parent = nullptr);

    ElevationCategory category() const;

    // Print asks this for its printer each time; nullptr means there is none.
    // The default gives the system's default printer.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    void setPrinterFactory(PrinterFactory factory);

    // The analysis of the whole sounding last loaded into this window, or
    // nullptr when none was; typing in the fields does not change it.
    const SoundingAnalysis* loadedSounding() const;

    // Loads a sounding's text as a paste does: the fields, then the message.
    // sourceName names the text in the message (a file name).
    // chosen: which sounding of a text of several, or -1 to ask.
    void loadSoundingText(const QString& sourceName, const QByteArray& content, int chosen = -1);

signals:
    // The load message's "Open in ... Elevation" button: the same text is to
    // be loaded into the calculator of that category, which is then shown.
    void loadInCategoryRequested(ventolux::ElevationCategory category, const QString& sourceName,
                                 const QByteArray& content, int chosen);
    // A menu item asks for another window by its object name: "Elevation",
    // "qmax", "sr500", "tornadic", "BRNform", "EHIform", "Wind", "help", "guide".
    void openRequested(const QString& windowName);
    // The user is closing this window; emitted before it is destroyed.
    void closing();
    // File > Exit: end the program at once, no close events, no chooser.
    void exitRequested();
    // A sounding was loaded into this window (loadedSounding() is its
    // analysis); emitted after the fields are filled, before its message.
    void soundingLoaded();
    // Some field's text changed: typed, rewritten by Calculate, cleared or filled.
    void fieldsChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Who had the keyboard focus before this window: nobody or another
    // application, one of this window's own message boxes or menus, or
    // another window of the program.
    enum class FocusSource { Nobody, OwnPopup, ProgramWindow };

    void buildClientArea();
    void buildMenus();
    void placeWindow();

    void calculate();
    void clearLists();
    void clearAll();
    void print();
    void save();
    void showHodograph();
    void showSkewT();
    void showSoundingParameters();

    void onFocusWindowChanged(QWindow* focusWindow);
    void focusSurfaceField();
    FocusSource classify(QWindow* window) const;
    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text);
    QStringList fixedWidthLines() const;

    const CalculatorLayout& layout_;
    QList<QLineEdit*> fields_;  // chain order
    QPushButton* calculate_ = nullptr;
    QListWidget* results_ = nullptr;
    QListWidget* fixedWidth_ = nullptr;
    PrinterFactory printerFactory_;
    SoundingInput* soundings_ = nullptr;  // the window's own: File > Open/Paste sounding, drops
    QPointer<HodographWindow> hodograph_;
    QPointer<SkewTWindow> skewt_;                    // created by Tools > Skew-T, closed with this window
    QPointer<SoundingParametersWindow> parameters_;  // Tools > Sounding parameters, closed with this window  // created
                                                     // by Tools > Hodograph, closed with this window

    FocusSource previousFocus_ = FocusSource::Nobody;
    bool focusOnNextActivation_ = false;
};

}  // namespace ventolux
