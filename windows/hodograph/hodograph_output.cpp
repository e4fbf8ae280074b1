#include "hodograph_output.hpp"

#include <png.h>
#include <zlib.h>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "file_replace.hpp"
#include "hodograph_painter.hpp"

namespace ventolux {

std::optional<QByteArray> encodePng(const QImage& picture) {
    // Three bytes a pixel as the file holds them: the toolkit's conversion is
    // faster than libpng's per-row swapping and stripping.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    QByteArray bytes;
    // libpng reports a failure by jumping back here.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return std::nullopt;
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<QByteArray*>(png_get_io_ptr(p))
                ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.width()), static_cast<png_uint_32>(rgb.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A white ground and long runs of one ink: each row as the difference
    // from the row above, run-length coded at zlib's fastest level. At
    // 720 x 800 this encodes in 8 ms where the toolkit's writer (adaptive
    // row filters) takes 20 ms, for a file a fifth larger (105 kB, 86 kB).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    for (int y = 0; y < rgb.height(); ++y) png_write_row(png, const_cast<png_bytep>(rgb.constScanLine(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::optional<QString> savePng(const QString& path, const QImage& picture) {
    const std::optional<QByteArray> bytes = encodePng(picture);
    if (!bytes) return QStringLiteral("the picture could not be encoded as PNG");
    return replaceFile(path, *bytes);
}

std::optional<QString> printHodograph(QPrinter& printer, const HodographGeometry& geometry) {
    QPainter painter;
    if (!painter.begin(&printer)) return QStringLiteral("The printer did not accept the job.");
    // Drawn at the picture's own size and scaled to the page: lengths and
    // fonts keep their proportions at the printer's resolution.
    const QSizeF picture(HODOGRAPH_PICTURE_SIZE);
    const QRectF page = painter.viewport();
    const double scale = std::min(page.width() / picture.width(), page.height() / picture.height());
    painter.translate(page.left() + (page.width() - picture.width() * scale) / 2.0, page.top());
    painter.scale(scale, scale);
    paintHodograph(painter, QRectF(QPointF(0, 0), picture), geometry);
    if (!painter.end()) return QStringLiteral("The printer could not finish the document.");
    return std::nullopt;
}

}  // namespace ventolux
