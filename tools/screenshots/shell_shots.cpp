// Renders the shell's windows to PNG files for a look at their layout:
//   ventolux-shell-shots [DIRECTORY]   (default: the current directory)
// Run it offscreen (QT_QPA_PLATFORM=offscreen) or on an X server.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

#include "elevation_chooser.hpp"
#include "fonts.hpp"
#include "help_window.hpp"
#include "information_window.hpp"
#include "wind_converter.hpp"

using namespace ventolux;

namespace {

bool save(QWidget* window, const QDir& directory, const QString& name) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return false;
    QCoreApplication::processEvents();
    const QString path = directory.filePath(name + ".png");
    const bool saved = window->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

void click(QWidget* window, const char* name) {
    QTest::mouseClick(window->findChild<QAbstractButton*>(name), Qt::LeftButton);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installProgramFont(app);
    app.setQuitOnLastWindowClosed(false);
    const QDir directory(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    bool ok = true;

    ElevationChooser chooser;
    ok &= save(&chooser, directory, "chooser");
    click(&chooser, "option3");
    chooser.offerExit();
    ok &= save(&chooser, directory, "chooser-exit");
    chooser.hide();

    auto* converter = new WindConverter;
    converter->show();
    auto* meters = converter->findChild<QLineEdit*>("meterspersecond");
    QTest::keyClicks(meters, "10");
    QTest::keyClick(meters, Qt::Key_Return);
    ok &= save(converter, directory, "converter");
    delete converter;

    auto* help = new HelpWindow;
    ok &= save(help, directory, "help");
    delete help;

    auto* information = new InformationWindow;
    ok &= save(information, directory, "information-empty");
    click(information, "Option1");
    ok &= save(information, directory, "information-wind-levels");
    click(information, "Option3");
    ok &= save(information, directory, "information-program-code");
    delete information;
    return ok ? 0 : 1;
}
