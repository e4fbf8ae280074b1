#include "widget_kit.hpp"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "option_button.hpp"
#include "window_look.hpp"

namespace ventolux {

namespace {

// Every control of the fixed layouts has its object name and its place.
template <typename Widget>
Widget* placed(Widget* widget, const QString& name, const QRect& rect) {
    widget->setObjectName(name);
    widget->setGeometry(rect);
    return widget;
}

}  // namespace

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& rect, const QFont& font,
                  const QColor& colour) {
    QLabel* label = placed(new QLabel(text, parent), name, rect);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(false);
    if (colour.isValid()) setTextColour(label, colour);
    return label;
}

QLabel* makePicture(QWidget* parent, const QString& name, const QRect& rect, const QPixmap& picture) {
    QLabel* label = placed(new QLabel(parent), name, rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(picture);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& rect,
                        const QFont& font) {
    QPushButton* button = placed(new QPushButton(caption, parent), name, rect);
    button->setFont(font);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QRadioButton* makeOptionButton(QWidget* parent, const QString& name, const QString& caption, const QRect& rect,
                               const QColor& background) {
    QRadioButton* option = placed(new OptionButton(caption, parent), name, rect);
    setBackground(option, background);
    return option;
}

}  // namespace ventolux
