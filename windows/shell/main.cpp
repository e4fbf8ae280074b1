// The program: the chooser comes up with Mid selected; everything else is
// opened from there. Nothing is read at start-up.
#include <QApplication>

#include "fonts.hpp"
#include "window_registry.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ventolux::installProgramFont(app);
    // The program ends only through the chooser's button or File > Exit, both
    // of which go through the registry; closing the last window of some kind
    // must not end it behind the registry's back.
    app.setQuitOnLastWindowClosed(false);

    ventolux::WindowRegistry registry;
    registry.show("Elevation");
    return app.exec();
}
