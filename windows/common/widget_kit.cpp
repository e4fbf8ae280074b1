#include "widget_kit.hpp"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>

#include "option_button.hpp"
#include "plain_frame.hpp"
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

QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& caption, const QRect& rect) {
    return placed(new PlainFrame(caption, parent), name, rect);
}

void enterOptionGroupAt(QRadioButton* selected) {
    // The option that has the focus is the group's Tab stop (the toolkit
    // keeps it so as the focus moves); the first focus goes to the selected one.
    for (QRadioButton* option : selected->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (!option->autoExclusive()) continue;
        option->setFocusPolicy(option == selected ? Qt::StrongFocus : Qt::ClickFocus);
    }
    selected->setFocus(Qt::OtherFocusReason);
}

void showUncaptionedEntryTips(QMenuBar* bar) {
    QObject::connect(bar, &QMenuBar::hovered, bar, [bar](QAction* action) {
        if (!action->text().isEmpty() || action->toolTip().isEmpty()) return;
        // After the key or mouse event that highlighted the entry is done:
        // a tooltip shown during a key event goes away with that key's release.
        QTimer::singleShot(0, bar, [bar, entry = QPointer<QAction>(action)] {
            if (!entry || bar->activeAction() != entry) return;
            const QRect place = bar->actionGeometry(entry);
            QToolTip::showText(bar->mapToGlobal(place.bottomLeft()), entry->toolTip(), bar, place);
        });
    });
}

}  // namespace ventolux
