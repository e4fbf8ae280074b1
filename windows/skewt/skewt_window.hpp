#pragma once
// The Skew-T window of one calculator window: the Skew-T log-p diagram of the
// sounding last loaded into that calculator, with the parcel chosen by three
// option buttons (SB, ML, MU). It follows each new load and nothing else
// (typing in the fields does not change the sounding), saves the picture as
// a PNG file and prints it. Without a loaded sounding it says how to load one.

#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "sounding/analysis.hpp"
#include "text/wind_profile.hpp"
#include "thermo/parcel.hpp"

class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace ventolux {

class SkewTView;

class SkewTWindow : public QWidget {
    Q_OBJECT
public:
    // The calculator's loaded sounding, nullptr when none.
    using LoadedSounding = std::function<const SoundingAnalysis*()>;
    // Asked for a printer at each Print; nullptr means there is none.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

    SkewTWindow(ElevationCategory category, LoadedSounding sounding, PrinterFactory printerFactory,
                QWidget* parent = nullptr);
    ~SkewTWindow() override;

    ParcelKind parcel() const { return parcel_; }
    // The sounding drawn, a copy of the calculator's at the last refresh.
    const std::optional<SoundingAnalysis>& sounding() const { return sounding_; }

public slots:
    // Takes the calculator's loaded sounding again and redraws.
    void refresh();
    // Asks for a file name (skewt.png in the working folder, where shear.txt
    // goes) and writes the picture there.
    void savePicture();
    void printPicture();

private:
    void chooseParcel(ParcelKind kind);
    void showMessage(QMessageBox::Icon icon, const QString& text);

    LoadedSounding loadedSounding_;
    PrinterFactory printerFactory_;
    std::optional<SoundingAnalysis> sounding_;
    ParcelKind parcel_ = ParcelKind::SurfaceBased;
    QStackedWidget* pages_ = nullptr;
    SkewTView* view_ = nullptr;
    QLabel* noSounding_ = nullptr;
    QRadioButton* parcelButtons_[3] = {};
    QPushButton* save_ = nullptr;
    QPushButton* print_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace ventolux
