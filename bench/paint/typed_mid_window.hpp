#pragma once
// The window the paint benchmarks time: a shown middle calculator with a
// typical profile typed into its fields.

#include <QLineEdit>
#include <QTest>
#include <cstdio>

#include "calculator_window.hpp"

namespace ventolux::bench {

// The window, or nullptr (with a message) when the X server never exposes it.
inline CalculatorWindow* showTypedMidWindow() {
    auto* window = new CalculatorWindow(ElevationCategory::Mid);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "the calculator window was never exposed\n");
        return nullptr;
    }
    const char* names[] = {"dblm", "sblm", "d85m", "s85m", "d80m",    "s80m",    "d70m",     "s70m",     "d60m", "s60m",
                           "d50m", "s50m", "d40m", "s40m", "stormdm", "stormsm", "stormd2m", "storms2m", "capem"};
    const char* texts[] = {"160", "15", "190", "25", "210", "30",   "240", "35", "250", "45",
                           "255", "50", "260", "60", "240", "28.5", "250", "20", "2500"};
    for (int i = 0; i < 19; ++i) window->findChild<QLineEdit*>(names[i])->setText(texts[i]);
    return window;
}

}  // namespace ventolux::bench
