#pragma once
// An option button that answers a click anywhere on its area, as the fixed
// layouts were drawn: not only on its indicator and caption.

#include <QRadioButton>

namespace ventolux {

class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace ventolux
