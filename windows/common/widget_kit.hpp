#pragma once
// The controls every window is built from, each at a fixed place with its
// object name: one way to make a caption, a push button and an option button.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPixmap;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ventolux {

// A plain-text caption with a transparent background, its text from the
// top-left corner (runs of blanks are part of the text). An invalid colour
// keeps the default text colour.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& rect, const QFont& font,
                  const QColor& colour = QColor());

// A picture shown unscaled from the top-left corner of `rect`; what passes
// the edges is cut off.
QLabel* makePicture(QWidget* parent, const QString& name, const QRect& rect, const QPixmap& picture);

// A push button that is never the window's default or cancel button: Enter
// and Escape elsewhere in the window do not press it.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& rect,
                        const QFont& font);

// An option button on a plain background that answers a click anywhere on its area.
QRadioButton* makeOptionButton(QWidget* parent, const QString& name, const QString& caption, const QRect& rect,
                               const QColor& background);

}  // namespace ventolux
