// Orlimo: starts the runtime and hands over to the start-up routine.
#include "module1.h"
#include "randomsource.h"
#include "settingsstore.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Ties the window to its desktop entry, so the menu's icon and name stand for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.orlimo.Orlimo"));
    platform::RandomSource random;
    platform::SettingsStore settings = platform::SettingsStore::userStore(QStringLiteral("Orlimo"));
    Module1 module(random, settings);
    module.Main();
    return application.exec();
}
