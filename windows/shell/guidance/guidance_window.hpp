#pragma once
// A guidance window: a fixed-size top-level window filled with one colour,
// optionally with a picture drawn unscaled from its top-left corner behind
// its controls.

#include <QImage>
#include <QWidget>

namespace ventolux::guidance {

class GuidanceWindow : public QWidget {
    Q_OBJECT
public:
    GuidanceWindow(const QColor& background, QImage backgroundPicture);

    const QImage& backgroundPicture() const { return backgroundPicture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage backgroundPicture_;
};

}  // namespace ventolux::guidance
