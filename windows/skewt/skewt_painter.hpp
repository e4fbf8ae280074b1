#pragma once
// Draws a sounding's Skew-T log-p diagram with QPainter, for the window, the
// printer and PNG files alike: the chart's lines, the CAPE and CIN areas of
// the chosen parcel, the temperature, dewpoint and virtual temperature
// traces, the parcel's curve with its LCL, LFC and EL, the pressure and
// height scales, the wind barbs by height, a key naming every line and the
// parcel's figures.

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "pictures/skewt_geometry.hpp"
#include "sounding/analysis.hpp"

class QPainter;
class QPrinter;

namespace ventolux {

// The picture's size when none is asked for.
inline constexpr QSize SKEWT_PICTURE_SIZE{800, 800};

// A text the painter drew and the rectangle it took.
struct PlacedLabel {
    QString text;
    QRectF rect;
};

// Where things went, for the window and for tests.
struct SkewTLayout {
    QRectF plot;       // the diagram inside its frame
    SkewTFrame frame;  // the mapping used on it
    double barbColumnX = 0.0;
    std::vector<PlacedLabel> labels;  // every label and key text, none overlapping another
};

// "SB", "ML", "MU".
QString parcelShortName(ParcelKind kind);
// "surface-based", "mixed-layer (lowest 100 hPa)", "most-unstable".
QString parcelDescription(ParcelKind kind);
// The analysis's parcel of that kind, or null.
const ParcelResult* chosenParcel(const SoundingAnalysis& analysis, ParcelKind kind);

// "SB parcel  CAPE 2345 J/kg  CIN -12 J/kg  LCL 912 hPa 850 m  LFC ...  EL ..."
// with a dash for a level the parcel does not reach; or why there is none.
QString parcelFiguresLine(ParcelKind kind, const ParcelResult* parcel);

// Paints the whole diagram into `area` (device pixels of the painter).
SkewTLayout paintSkewT(QPainter& painter, const QRectF& area, const SoundingAnalysis& analysis, ParcelKind kind);

// The diagram as an image of `size`, white background; `layout`, when
// given, receives where things went.
QImage renderSkewT(const SoundingAnalysis& analysis, ParcelKind kind, const QSize& size = SKEWT_PICTURE_SIZE,
                   SkewTLayout* layout = nullptr);

// The diagram on one page, as large as the page allows at the picture's
// proportions. Returns what went wrong when the printer does not take the job.
std::optional<QString> printSkewT(QPrinter& printer, const SoundingAnalysis& analysis, ParcelKind kind);

}  // namespace ventolux
