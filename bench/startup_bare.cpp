// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's floor for start-up: a main window of Orlimo's default outer size (6500 x 6500
// twips) holding one label, shown and run up to its first frame. Built a second time with
// BARE_WITH_BUNDLED_FONTS, it registers Orlimo's bundled typefaces first, which tells how much
// of Orlimo's start-up their registration takes.
#include "firstframe.h"

#ifdef BARE_WITH_BUNDLED_FONTS
#include "displayfont.h"
#endif

#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    bench::markPhase("main");
    bench::FrameApplication application(argc, argv);
    bench::markPhase("application");
#ifdef BARE_WITH_BUNDLED_FONTS
    platform::registerBundledFonts();
    bench::markPhase("fonts");
#endif
    application.onFrame = bench::reportFirstFrameAndExit;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setCentralWidget(new QLabel(QStringLiteral("Add Numbers"), &window));
    window.resize(433, 433);
    window.show();
    bench::markPhase("shown");
    return application.exec();
}
