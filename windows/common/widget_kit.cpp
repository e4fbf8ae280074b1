#include "widget_kit.hpp"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "option_button.hpp"
#include "window_look.hpp"

namespace ventolux {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& rect, const QFont& font,
                  const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(false);
    if (colour.isValid()) setTextColour(label, colour);
    return label;
}

QLabel* makePicture(QWidget* parent, const QString& name, const QRect& rect, const QPixmap& picture) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(picture);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& rect,
                        const QFont& font) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    button->setFont(font);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QRadioButton* makeOptionButton(QWidget* parent, const QString& name, const QString& caption, const QRect& rect,
                               const QColor& background) {
    auto* option = new OptionButton(caption, parent);
    option->setObjectName(name);
    option->setGeometry(rect);
    setBackground(option, background);
    return option;
}

}  // namespace ventolux
