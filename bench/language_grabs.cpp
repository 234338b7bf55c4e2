// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Grabs what the window draws, offscreen, for comparing builds pixel by pixel: the window as
// loaded, then after a click on each language option in turn, Hindi to Gurmukhi and English
// last. Run once per scale (QT_SCALE_FACTOR); writes loaded.png, language1.png ... language4.png
// and language0.png into FOLDER.
// Usage: language_grabs FOLDER
#include "program.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

bool save(QWidget& window, const QString& folder, const QString& name) {
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: language_grabs FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QTemporaryDir store;
    Program program(store.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    if (!save(window, folder, QStringLiteral("loaded.png"))) {
        return 1;
    }
    for (const int language : {1, 2, 3, 4, 0}) {
        click(ui.optLanguage[language]);
        if (!save(window, folder, QStringLiteral("language%1.png").arg(language))) {
            return 1;
        }
    }
    return 0;
}
