#include "wind_converter.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "fonts.hpp"
#include "speed_conversion.hpp"
#include "window_look.hpp"

namespace {

// A written result replaces the whole text and shows from its first digit:
// the fields are narrower than a 15-digit number.
void write(QLineEdit* field, const std::string& text) {
    field->setText(QString::fromStdString(text));
    field->setCursorPosition(0);
}

struct LabelSpec {
    const char* name;
    const char* text;
    QRect rect;
    double points;
    QColor colour;  // invalid: the default text colour
};

const LabelSpec LABELS[] = {
    {"Label4", "Convert Wind Speed Units", {8, 8, 225, 25}, 12.0, QColor()},
    {"Label3", " Press Enter to calculate", {24, 32, 169, 25}, 9.75, QColor(64, 64, 64)},
    {"Label1", "KT", {48, 56, 33, 25}, 12.0, QColor(0, 0, 0)},
    {"Label2", "M/S", {48, 88, 33, 25}, 12.0, QColor(0, 0, 0)},
    {"labelmph", "MPH", {48, 120, 41, 25}, 12.0, QColor(0, 0, 0)},
};

}  // namespace

WindConverter::WindConverter(QWidget* parent) : QWidget(parent, ventolux::fixedWindowFlags()) {
    setObjectName("Wind");
    setWindowTitle("Wind Speed Converter");
    setAttribute(Qt::WA_DeleteOnClose);
    ventolux::placeClientArea(this, QRect(290, 192, 226, 184));
    ventolux::setBackground(this, QColor(255, 192, 128));

    for (const LabelSpec& spec : LABELS) {
        QLabel* label = ventolux::makeLabel(this, spec.name, spec.text, spec.rect,
                                            ventolux::msSansSerif(spec.points, true));
        if (spec.colour.isValid()) ventolux::setTextColour(label, spec.colour);
    }

    auto makeField = [this](const char* name, int top) {
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        field->setGeometry(120, top, 57, 25);
        return field;
    };
    knots_ = makeField("knots", 56);
    metersPerSecond_ = makeField("meterspersecond", 88);
    milesPerHour_ = makeField("milesperhour", 120);

    auto* close = new QPushButton("Close", this);
    close->setObjectName("close");
    close->setGeometry(72, 152, 81, 25);
    close->setFont(ventolux::msSansSerif(9.75, true));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // The mph field comes before the m/s field, although it lies below it.
    setTabOrder(knots_, milesPerHour_);
    setTabOrder(milesPerHour_, metersPerSecond_);
    setTabOrder(metersPerSecond_, close);
    knots_->setFocus();

    auto convertOnEnter = [this](QLineEdit* field, ventolux::SpeedField which) {
        connect(field, &QLineEdit::returnPressed, this, [this, which] {
            const ventolux::SpeedTexts typed{knots_->text().toStdString(), metersPerSecond_->text().toStdString(),
                                             milesPerHour_->text().toStdString()};
            const std::optional<ventolux::SpeedTexts> converted = ventolux::convertSpeed(typed, which);
            if (!converted) return;  // not a number: the other fields keep their texts
            // Only the two other fields are written; the one Enter was pressed in
            // keeps its text and cursor.
            if (which != ventolux::SpeedField::Knots) write(knots_, converted->knots);
            if (which != ventolux::SpeedField::MetersPerSecond) write(metersPerSecond_, converted->metersPerSecond);
            if (which != ventolux::SpeedField::MilesPerHour) write(milesPerHour_, converted->milesPerHour);
        });
    };
    convertOnEnter(knots_, ventolux::SpeedField::Knots);
    convertOnEnter(metersPerSecond_, ventolux::SpeedField::MetersPerSecond);
    convertOnEnter(milesPerHour_, ventolux::SpeedField::MilesPerHour);
}
