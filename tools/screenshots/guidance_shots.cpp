// Writes each guidance window (as the user sees its client area) and each
// of their pictures to PNG files in the directory given on the command line.

#include "fonts.hpp"
#include "guidance_pictures.hpp"
#include "guidance_windows.hpp"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ventolux::installProgramFont(app);
    const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(directory);
    int failures = 0;
    auto save = [&](const QImage& image, const QString& name) {
        const QString path = QDir(directory).filePath(name + QStringLiteral(".png"));
        if (!image.save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ++failures;
        }
    };
    for (const QString& name : ventolux::guidanceWindowNames()) {
        QWidget* window = ventolux::createGuidanceWindow(name);
        window->show();
        app.processEvents();
        save(window->grab().toImage(), QStringLiteral("window-") + name);
        window->close();
    }
    save(ventolux::guidance::tornadoShearPicture(), QStringLiteral("picture-T"));
    save(ventolux::guidance::brnPicture(), QStringLiteral("picture-B"));
    save(ventolux::guidance::ehiPicture(), QStringLiteral("picture-E"));
    save(ventolux::guidance::mesocyclonePicture(), QStringLiteral("picture-Q"));
    save(ventolux::guidance::stormRelativeWindPicture(), QStringLiteral("picture-S"));
    return failures == 0 ? 0 : 1;
}
