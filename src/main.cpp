// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Orlimo: answers its command line, makes sure there is a display to open, starts the runtime
// (without starting a session bus of its own) and hands over to the start-up routine, with the
// lab's start choices and record, once the mistakes in the lab's settings have been told.
#include "commandline.h"
#include "displayopening.h"
#include "labcheck.h"
#include "labcommandline.h"
#include "module1.h"
#include "randomsource.h"
#include "session.h"
#include "sessionbus.h"
#include "settingsstore.h"
#include "startchoices.h"
#include "toolkitruntimefolder.h"

#include <QApplication>
#include <optional>

int main(int argc, char* argv[]) {
    const QList<QCommandLineOption> labOptions = lab::commandLineOptions();
    if (const std::optional<int> status = platform::answerQuestions(
            argc, argv, QStringLiteral("orlimo " ORLIMO_VERSION), labOptions)) {
        return *status;
    }
    // The settings files are found by the environment alone, with or without a display.
    const platform::SettingsLocation where =
        platform::SettingsStore::userLocation(QStringLiteral("Orlimo"));
    lab::StartChoices asked;
    if (const std::optional<int> status = lab::answerCommandLine(argc, argv, asked, where)) {
        return *status;
    }
    if (const std::optional<QString> missing = platform::missingDisplay(argc, argv)) {
        if (const std::optional<int> status =
                platform::refuseStrangersWithoutToolkit(argc, argv, labOptions)) {
            return *status;
        }
        platform::printLine(stderr, QStringLiteral("orlimo: ") + *missing);
        return platform::noDisplayStatus;
    }
    platform::refuseAutolaunchedSessionBus();
    std::optional<QApplication> application;
    {
        const platform::DisplayOpening opening;
        const platform::ToolkitRuntimeFolder runtimeFolder;
        application.emplace(argc, argv);
    }
    if (const std::optional<int> status =
            platform::refuseStrangers(QApplication::arguments(), labOptions)) {
        return *status;
    }
    // Ties the window to its desktop entry, so the menu's icon and name stand for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.orlimo.Orlimo"));
    // Mistakes in the lab's settings are told, never fatal: each gives way to the next choice.
    const lab::LabReading reading = lab::readLab(asked, where);
    lab::printLabWarnings(reading);
    lab::Session lab(reading.choices);
    platform::RandomSource random(lab.problemSeed());
    platform::SettingsStore settings(where);
    Module1 module(random, settings, lab);
    module.Main();
    return application->exec();
}
