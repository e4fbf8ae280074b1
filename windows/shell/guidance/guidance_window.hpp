#pragma once
// A guidance window: a fixed-size top-level window filled with one colour,
// optionally with a picture drawn unscaled from its top-left corner behind
// its controls, and a tooltip over the area where its picture lies.

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

namespace ventolux::guidance {

class GuidanceWindow : public QWidget {
    Q_OBJECT
public:
    GuidanceWindow(const QColor& background, QImage backgroundPicture);

    const QImage& backgroundPicture() const { return backgroundPicture_; }

    // Shows `text` as the tooltip wherever the pointer rests inside `area`
    // (window coordinates), over the picture and the labels on it alike.
    void setPictureToolTip(const QRect& area, const QString& text);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage backgroundPicture_;
    QRect pictureArea_;
    QString pictureToolTip_;
};

}  // namespace ventolux::guidance
