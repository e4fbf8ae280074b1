#pragma once
// Where a hodograph picture goes: a PNG file or a printer.

#include <QImage>
#include <QString>
#include <optional>

#include "pictures/hodograph_geometry.hpp"

class QPrinter;

namespace ventolux {

// Replaces the file at path with the picture as PNG. The picture is encoded
// first and written to a temporary file renamed over the old one, so that a
// failed save keeps the old file. Returns the system's reason when the file
// cannot be written.
std::optional<QString> savePng(const QString& path, const QImage& picture);

// The picture as the bytes of a PNG file, as savePng writes it; nothing when
// it cannot be encoded.
std::optional<QByteArray> encodePng(const QImage& picture);

// Paints the hodograph on one page, as large as the page allows at the
// picture's proportions. Returns what went wrong when the printer does not
// take the job.
std::optional<QString> printHodograph(QPrinter& printer, const HodographGeometry& geometry);

}  // namespace ventolux
