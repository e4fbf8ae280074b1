#pragma once
// A frame (group box) as the fixed layouts were drawn: an etched line around
// its area, broken by its caption, and inside it the very colour of what lies
// behind it. The toolkit's own group box shades its inside a little.

#include <QGroupBox>

namespace ventolux {

class PlainFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ventolux
