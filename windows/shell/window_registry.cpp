#include "window_registry.hpp"

#include <QCoreApplication>
#include <QWidget>

#include "calculator_window.hpp"
#include "elevation_chooser.hpp"
#include "guidance_windows.hpp"
#include "help_window.hpp"
#include "information_window.hpp"
#include "user_guide_window.hpp"
#include "wind_converter.hpp"

namespace ventolux {

namespace {

const QString CHOOSER = QStringLiteral("Elevation");

struct CalculatorName {
    ElevationCategory category;
    const char* name;
};
// The order the chooser tests its options in.
const CalculatorName CALCULATORS[] = {
    {ElevationCategory::Low, "low"},
    {ElevationCategory::Mid, "middle"},
    {ElevationCategory::High, "high"},
};

const char* calculatorName(ElevationCategory category) {
    for (const CalculatorName& calculator : CALCULATORS)
        if (calculator.category == category) return calculator.name;
    return nullptr;
}

}  // namespace

WindowRegistry::WindowRegistry(QObject* parent) : QObject(parent), quitHook_([] { QCoreApplication::exit(0); }) {}

WindowRegistry::~WindowRegistry() {
    ending_ = true;
    for (const QPointer<QWidget>& window : made_) delete window.data();
}

QStringList WindowRegistry::windowNames() {
    QStringList names{CHOOSER};
    for (const CalculatorName& calculator : CALCULATORS) names << calculator.name;
    names << "Wind" << guidanceWindowNames() << "help"
          << "information"
          << "guide";
    return names;
}

QWidget* WindowRegistry::window(const QString& name) const { return windows_.value(name).data(); }

QWidget* WindowRegistry::show(const QString& name) {
    if (ending_) return nullptr;
    QWidget* window = this->window(name);
    if (!window) {
        window = create(name);
        if (!window) return nullptr;
        windows_.insert(name, window);
        std::erase_if(made_, [](const QPointer<QWidget>& made) { return made.isNull(); });
        made_.emplace_back(window);
        wire(window);
    }
    // Already open or not, nothing in it changes: it comes back from
    // minimised, to the front, and becomes the active window.
    const bool wasVisible = window->isVisible();  // minimised windows too
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    if (wasVisible) window->raise();  // a window being shown comes up on top anyway
    window->activateWindow();
    return window;
}

void WindowRegistry::hide(const QString& name) {
    if (QWidget* window = this->window(name)) window->hide();
}

QWidget* WindowRegistry::create(const QString& name) {
    if (name == CHOOSER) return new ElevationChooser;
    for (const CalculatorName& calculator : CALCULATORS)
        if (name == calculator.name) return new CalculatorWindow(calculator.category);
    if (name == "Wind") return new WindConverter;
    if (name == "help") return new HelpWindow;
    if (name == "information") return new InformationWindow;
    if (name == "guide") return new UserGuideWindow;
    if (guidanceWindowNames().contains(name)) return createGuidanceWindow(name);
    return nullptr;
}

void WindowRegistry::wire(QWidget* window) {
    if (auto* chooser = qobject_cast<ElevationChooser*>(window)) {
        connect(chooser, &ElevationChooser::continueClicked, this, &WindowRegistry::applyCategory);
        connect(chooser, &ElevationChooser::cancelClicked, this, &WindowRegistry::cancelChooser);
        // The chooser refuses its own close events and reports them as Cancel.
        return;
    }
    if (auto* calculator = qobject_cast<CalculatorWindow*>(window)) {
        connect(calculator, &CalculatorWindow::openRequested, this, [this](const QString& name) { show(name); });
        connect(calculator, &CalculatorWindow::closing, this, [this, calculator] {
            // The close is never refused: from now on the window is gone for
            // Continue, even before its deferred deletion.
            forget(calculator);
            calculatorClosing();
        });
        connect(calculator, &CalculatorWindow::exitRequested, this, &WindowRegistry::endProgram);
        connect(calculator, &CalculatorWindow::loadInCategoryRequested, this,
                [this](ElevationCategory category, const QString& sourceName, const QByteArray& content, int chosen) {
                    if (auto* target = qobject_cast<CalculatorWindow*>(show(calculatorName(category))))
                        target->loadSoundingText(sourceName, content, chosen);
                });
    } else if (auto* help = qobject_cast<HelpWindow*>(window)) {
        connect(help, &HelpWindow::informationRequested, this, [this] { show("information"); });
    }
    // Every other window deletes itself when the user closes it.
    connect(window, &QObject::destroyed, this, &WindowRegistry::forget);
}

void WindowRegistry::forget(QObject* window) {
    // From destroyed() the guard is already null, so null entries go too.
    windows_.removeIf([window](const auto& entry) { return entry.value().isNull() || entry.value().data() == window; });
}

void WindowRegistry::destroyWindow(const QString& name) {
    QWidget* window = this->window(name);
    if (!window) return;
    windows_.remove(name);
    window->hide();
    // Later: this often runs inside one of the window's own handlers.
    window->deleteLater();
}

void WindowRegistry::applyCategory(ElevationCategory category) {
    // The chosen window is on screen before the others are hidden.
    show(calculatorName(category));
    for (const CalculatorName& calculator : CALCULATORS)
        if (calculator.category != category) hide(calculator.name);
    destroyWindow(CHOOSER);
}

void WindowRegistry::cancelChooser() {
    if (anyCalculatorVisible())
        destroyWindow(CHOOSER);
    else
        endProgram();
}

void WindowRegistry::calculatorClosing() {
    // The chooser comes up before the calculator goes, and with no
    // calculator left visible its button now ends the program.
    if (auto* chooser = qobject_cast<ElevationChooser*>(show(CHOOSER))) chooser->offerExit();
}

bool WindowRegistry::anyCalculatorVisible() const {
    for (const CalculatorName& calculator : CALCULATORS) {
        QWidget* window = this->window(calculator.name);
        if (window && window->isVisible()) return true;
    }
    return false;
}

void WindowRegistry::endProgram() {
    if (ending_) return;
    ending_ = true;
    // No window's close handling runs: windows are hidden and deleted, never closed.
    for (const QPointer<QWidget>& window : made_) {
        if (!window) continue;
        disconnect(window, nullptr, this, nullptr);
        window->hide();
        window->deleteLater();
    }
    windows_.clear();
    quitHook_();
}

void WindowRegistry::setQuitHook(std::function<void()> hook) { quitHook_ = std::move(hook); }

}  // namespace ventolux
