#include "fonts.hpp"

#include <QApplication>
#include <cmath>

namespace ventolux {

int pixelsForPoints(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

static QFont makeFont(const char* family, double points, bool bold, bool italic) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelsForPoints(points));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont msSansSerif(double points, bool bold, bool italic) { return makeFont(SANS_FAMILY, points, bold, italic); }

QFont courierNew(double points) {
    QFont font = makeFont(MONO_FAMILY, points, false, false);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QFont defaultWindowFont() { return msSansSerif(8.25); }

void installProgramFont(QApplication& app) { app.setFont(defaultWindowFont()); }

}  // namespace ventolux
