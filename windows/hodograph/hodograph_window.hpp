#pragma once
// The hodograph window of one calculator window: it draws the calculator's
// current field texts, follows them as they change, says which points are
// not drawn, saves the picture as a PNG file and prints it.

#include <QMessageBox>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pictures/hodograph_geometry.hpp"
#include "sounding/analysis.hpp"

class QComboBox;
class QLabel;
class QPrinter;

namespace ventolux {

class HodographView;
class StatusLine;

class HodographWindow : public QWidget {
    Q_OBJECT
public:
    // The calculator's field texts in Enter-key chain order.
    using FieldTexts = std::function<std::vector<std::string>()>;
    // Asked for a printer at each Print; nullptr means there is none.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    // The sounding last loaded into the calculator, or nullptr.
    using SoundingSource = std::function<const SoundingAnalysis*()>;

    HodographWindow(ElevationCategory category, FieldTexts fieldTexts, PrinterFactory printerFactory,
                    QWidget* parent = nullptr);
    ~HodographWindow() override;

    const HodographGeometry& geometry() const { return geometry_; }
    // With a sounding loaded the picture is the whole sounding's, with the
    // calculator's levels marked on it; without, the typed levels'.
    void setSoundingSource(SoundingSource source);
    // The size Save writes: the picture's as shown, or the one chosen.
    QSize savedPictureSize() const;

public slots:
    // Reads the field texts again and redraws.
    void refresh();
    // Shows the window, restored if it was minimised, raised and active.
    void present();
    // Asks for a file name (hodograph.png in the working directory, where
    // shear.txt goes) and writes the picture there.
    void savePicture();
    void printPicture();

private:
    void showMessage(QMessageBox::Icon icon, const QString& text);

    ElevationCategory category_;
    FieldTexts fieldTexts_;
    PrinterFactory printerFactory_;
    SoundingSource soundingSource_;
    HodographGeometry geometry_;
    HodographView* view_ = nullptr;
    QLabel* leftOut_ = nullptr;
    StatusLine* status_ = nullptr;
    QComboBox* saveSize_ = nullptr;
};

}  // namespace ventolux
