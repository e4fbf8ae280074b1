#include "elevation_chooser.hpp"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include "option_button.hpp"

#include "fonts.hpp"
#include "window_look.hpp"

namespace {

struct OptionSpec {
    const char* name;
    const char* caption;  // runs of blanks as stored
    int top;
    QColor background;
    ventolux::ElevationCategory category;
};

const OptionSpec OPTIONS[3] = {
    {"option1", "Low      <= 2000 FT MSL", 32, QColor(192, 255, 192), ventolux::ElevationCategory::Low},
    {"option2", "Mid       >   2000 FT MSL", 64, QColor(128, 255, 128), ventolux::ElevationCategory::Mid},
    {"option3", "High     >= 5000 FT MSL", 96, QColor(0, 255, 0), ventolux::ElevationCategory::High},
};

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, const QRect& rect) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    // Neither button answers Enter or Escape for the window.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

ElevationChooser::ElevationChooser(QWidget* parent) : QWidget(parent, ventolux::fixedWindowFlags()) {
    setObjectName("Elevation");
    setWindowTitle("Welcome to the Ventolux!");
    setFont(ventolux::msSansSerif(9.75, true));
    ventolux::placeClientArea(this, QRect(268, 204, 258, 172));
    ventolux::setBackground(this, QColor(192, 192, 192));

    auto* frame = new QGroupBox("Choose an elevation...", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(0, 0, 257, 169);

    // Frame1 starts at the client's origin, so positions inside it are the
    // window's positions too.
    for (int i = 0; i < 3; ++i) {
        auto* option = new OptionButton(OPTIONS[i].caption, frame);
        option->setObjectName(OPTIONS[i].name);
        option->setGeometry(32, OPTIONS[i].top, 193, 33);
        ventolux::setBackground(option, OPTIONS[i].background);
        options_[i] = option;
    }
    options_[1]->setChecked(true);

    auto* continueButton = makeButton(frame, "continue", "Continue", QRect(32, 136, 121, 25));
    command1_ = makeButton(frame, "Command1", "Cancel", QRect(160, 136, 65, 25));

    setTabOrder(options_[0], options_[1]);
    setTabOrder(options_[1], options_[2]);
    setTabOrder(options_[2], continueButton);
    setTabOrder(continueButton, command1_);

    connect(continueButton, &QPushButton::clicked, this, [this] { emit continueClicked(selectedCategory()); });
    connect(command1_, &QPushButton::clicked, this, &ElevationChooser::command1Clicked);
}

ventolux::ElevationCategory ElevationChooser::selectedCategory() const {
    for (int i = 0; i < 3; ++i)
        if (options_[i]->isChecked()) return OPTIONS[i].category;
    // The group is exclusive and starts with Mid selected, so one is always checked.
    return ventolux::ElevationCategory::Mid;
}

void ElevationChooser::offerExit() { command1_->setText("Exit"); }

void ElevationChooser::closeEvent(QCloseEvent* event) {
    // The owner decides, as for Command1, whether the chooser goes away or
    // the program ends; the window never closes behind its back.
    event->ignore();
    emit command1Clicked();
}
