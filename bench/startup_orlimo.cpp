// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up up to its first frame: the runtime, the real start-up routine (fonts
// registered, settings read) with a store in a temporary folder instead of the user's. Built a
// second time with ORLIMO_HIDE_SCRIPT_CAPTIONS, it hides the four language options captioned in
// Indian scripts before the first frame: what opening and painting those scripts costs.
#include "firstframe.h"
#include "frmmain.h"
#include "module1.h"
#include "optionbutton.h"
#include "randomsource.h"
#include "settingsstore.h"

#include <QTemporaryDir>

int main(int argc, char* argv[]) {
    bench::markPhase("main");
    bench::FrameApplication application(argc, argv);
    bench::markPhase("application");
    application.onFrame = bench::reportFirstFrameAndExit;
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.orlimo.Orlimo"));
    const QTemporaryDir folder;
    platform::RandomSource random;
    platform::SettingsStore settings =
        platform::SettingsStore::fileStore(folder.filePath(QStringLiteral("Orlimo.conf")));
    Module1 module(random, settings);
    module.Main();
#ifdef ORLIMO_HIDE_SCRIPT_CAPTIONS
    // Every language option but English's, found by the names the window gives them.
    for (int index = 1; index < int(captions::languageCount); ++index) {
        module.mainForm->findChild<QWidget*>(QStringLiteral("optLanguage(%1)").arg(index))
            ->setVisible(false);
    }
#endif
    bench::markPhase("shown");
    return application.exec();
}
