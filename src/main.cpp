// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Orlimo: answers its command line, makes sure there is a display to open, starts the runtime
// and hands over to the start-up routine.
#include "commandline.h"
#include "displayopening.h"
#include "module1.h"
#include "randomsource.h"
#include "settingsstore.h"

#include <QApplication>
#include <optional>

int main(int argc, char* argv[]) {
    if (const std::optional<int> status =
            platform::answerQuestions(argc, argv, QStringLiteral("orlimo " ORLIMO_VERSION))) {
        return *status;
    }
    if (const std::optional<QString> missing = platform::missingDisplay(argc, argv)) {
        if (const std::optional<int> status = platform::refuseStrangersWithoutToolkit(argc, argv)) {
            return *status;
        }
        platform::printLine(stderr, QStringLiteral("orlimo: ") + *missing);
        return platform::noDisplayStatus;
    }
    std::optional<QApplication> application;
    {
        const platform::DisplayOpening opening;
        application.emplace(argc, argv);
    }
    if (const std::optional<int> status = platform::refuseStrangers(QApplication::arguments())) {
        return *status;
    }
    // Ties the window to its desktop entry, so the menu's icon and name stand for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.orlimo.Orlimo"));
    platform::RandomSource random;
    platform::SettingsStore settings = platform::SettingsStore::userStore(QStringLiteral("Orlimo"));
    Module1 module(random, settings);
    module.Main();
    return application->exec();
}
