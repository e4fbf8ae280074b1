#include "wind_converter.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "colours.hpp"
#include "fonts.hpp"
#include "speed_conversion.hpp"
#include "widget_kit.hpp"
#include "window_look.hpp"

namespace ventolux {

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
    {"Label3", " Press Enter to calculate", {24, 32, 169, 25}, 9.75, colours::DARK_GREY},
    {"Label1", "KT", {48, 56, 33, 25}, 12.0, colours::BLACK},
    {"Label2", "M/S", {48, 88, 33, 25}, 12.0, colours::BLACK},
    {"labelmph", "MPH", {48, 120, 41, 25}, 12.0, colours::BLACK},
};

}  // namespace

WindConverter::WindConverter(QWidget* parent) : QWidget(parent, fixedWindowFlags()) {
    setObjectName("Wind");
    setWindowTitle("Wind Speed Converter");
    setAttribute(Qt::WA_DeleteOnClose);
    placeClientArea(this, QRect(290, 192, 226, 184));
    setBackground(this, colours::LIGHT_ORANGE);

    for (const LabelSpec& spec : LABELS)
        makeLabel(this, spec.name, spec.text, spec.rect, msSansSerif(spec.points, true), spec.colour);

    auto makeField = [this](const char* name, int top) {
        auto* field = new QLineEdit(this);
        field->setObjectName(name);
        field->setGeometry(120, top, 57, 25);
        // The field is narrower than a 15-digit result: its tooltip holds the whole value.
        connect(field, &QLineEdit::textChanged, field, &QWidget::setToolTip);
        return field;
    };
    knots_ = makeField("knots", 56);
    metersPerSecond_ = makeField("meterspersecond", 88);
    milesPerHour_ = makeField("milesperhour", 120);

    QPushButton* close = makeButton(this, "close", "Close", QRect(72, 152, 81, 25), msSansSerif(9.75, true));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // The mph field comes before the m/s field, although it lies below it.
    setTabOrder(knots_, milesPerHour_);
    setTabOrder(milesPerHour_, metersPerSecond_);
    setTabOrder(metersPerSecond_, close);
    knots_->setFocus();

    auto convertOnEnter = [this](QLineEdit* field, SpeedField which) {
        connect(field, &QLineEdit::returnPressed, this, [this, which] {
            const SpeedTexts typed{knots_->text().toStdString(), metersPerSecond_->text().toStdString(),
                                   milesPerHour_->text().toStdString()};
            const std::optional<SpeedTexts> converted = convertSpeed(typed, which);
            if (!converted) return;  // not a number: the other fields keep their texts
            // Only the two other fields are written; the one Enter was pressed in
            // keeps its text and cursor.
            if (which != SpeedField::Knots) write(knots_, converted->knots);
            if (which != SpeedField::MetersPerSecond) write(metersPerSecond_, converted->metersPerSecond);
            if (which != SpeedField::MilesPerHour) write(milesPerHour_, converted->milesPerHour);
        });
    };
    convertOnEnter(knots_, SpeedField::Knots);
    convertOnEnter(metersPerSecond_, SpeedField::MetersPerSecond);
    convertOnEnter(milesPerHour_, SpeedField::MilesPerHour);
}

}  // namespace ventolux
