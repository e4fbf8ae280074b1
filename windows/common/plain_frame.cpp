#include "plain_frame.hpp"

#include <qdrawutil.h>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace ventolux {

void PlainFrame::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect caption = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);

    // The etched line runs through the middle of the caption's height and
    // leaves a gap where the caption stands.
    QRect line = frame;
    line.setTop(caption.center().y());
    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(caption.adjusted(-2, 0, 2, 0)));
    qDrawShadeRect(&painter, line, palette(), true, 1, 0);
    painter.restore();

    option.subControls = QStyle::SC_GroupBoxLabel;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace ventolux
