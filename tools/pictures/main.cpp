// ventolux-make-pictures OUTPUT_DIR [NAME]: writes clouds.png and
// tornado.png (or only NAME of the two), the background pictures of the
// calculator and help windows. The output is the same on every run.
#include "canvas.hpp"
#include "clouds.hpp"
#include "tornado.hpp"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>

namespace {

bool save(const ventolux::pictures::Canvas& canvas, const QString& path) {
    const std::vector<std::uint8_t> bytes = canvas.toRgb8();
    const QImage image(bytes.data(), canvas.width(), canvas.height(), canvas.width() * 3, QImage::Format_RGB888);
    // Highest zlib effort: the files are committed.
    return image.save(path, "PNG", 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: ventolux-make-pictures OUTPUT_DIR [clouds.png|tornado.png]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const struct {
        const char* name;
        ventolux::pictures::Canvas (*make)();
    } jobs[] = {{"clouds.png", ventolux::pictures::makeClouds}, {"tornado.png", ventolux::pictures::makeTornado}};
    for (const auto& job : jobs) {
        if (argc == 3 && std::strcmp(argv[2], job.name) != 0) continue;
        const QString path = dir + QLatin1Char('/') + QLatin1String(job.name);
        if (!save(job.make(), path)) {
            std::fprintf(stderr, "ventolux-make-pictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(path));
    }
    return 0;
}
