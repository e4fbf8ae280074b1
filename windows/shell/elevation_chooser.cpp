#include "elevation_chooser.hpp"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "colours.hpp"
#include "fonts.hpp"
#include "widget_kit.hpp"
#include "window_look.hpp"

namespace ventolux {

namespace {

struct OptionSpec {
    const char* name;
    const char* caption;  // runs of blanks as stored
    int top;
    QColor background;
    ElevationCategory category;
};

const OptionSpec OPTIONS[3] = {
    {"option1", "Low      <= 2000 FT MSL", 32, colours::PALE_GREEN, ElevationCategory::Low},
    {"option2", "Mid       >   2000 FT MSL", 64, colours::MEDIUM_GREEN, ElevationCategory::Mid},
    {"option3", "High     >= 5000 FT MSL", 96, colours::GREEN, ElevationCategory::High},
};

}  // namespace

ElevationChooser::ElevationChooser(QWidget* parent) : QWidget(parent, fixedWindowFlags()) {
    const QFont font = msSansSerif(9.75, true);
    setObjectName("Elevation");
    setWindowTitle("Welcome to the Ventolux!");
    setFont(font);
    placeClientArea(this, QRect(268, 204, 258, 172));
    setBackground(this, colours::LIGHT_GREY);

    auto* frame = new QGroupBox("Choose an elevation...", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(0, 0, 257, 169);

    // Frame1 starts at the client's origin, so positions inside it are the
    // window's positions too.
    for (int i = 0; i < 3; ++i)
        options_[i] = makeOptionButton(frame, OPTIONS[i].name, OPTIONS[i].caption, QRect(32, OPTIONS[i].top, 193, 33),
                                       OPTIONS[i].background);
    options_[1]->setChecked(true);

    auto* continueButton = makeButton(frame, "continue", "Continue", QRect(32, 136, 121, 25), font);
    cancel_ = makeButton(frame, "Command1", "Cancel", QRect(160, 136, 65, 25), font);

    setTabOrder(options_[0], options_[1]);
    setTabOrder(options_[1], options_[2]);
    setTabOrder(options_[2], continueButton);
    setTabOrder(continueButton, cancel_);

    connect(continueButton, &QPushButton::clicked, this, [this] { emit continueClicked(selectedCategory()); });
    connect(cancel_, &QPushButton::clicked, this, &ElevationChooser::cancelClicked);
}

ElevationCategory ElevationChooser::selectedCategory() const {
    for (int i = 0; i < 3; ++i)
        if (options_[i]->isChecked()) return OPTIONS[i].category;
    // The group is exclusive and starts with Mid selected, so one is always checked.
    return ElevationCategory::Mid;
}

void ElevationChooser::offerExit() { cancel_->setText("Exit"); }

void ElevationChooser::closeEvent(QCloseEvent* event) {
    // The owner decides, as for Cancel, whether the chooser goes away or the
    // program ends; the window never closes behind its back.
    event->ignore();
    emit cancelClicked();
}

}  // namespace ventolux
