// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes the README's pictures of the window: starts the real window offscreen with a settings
// store of its own, works it through its widgets as a learner would and saves what it draws.
// Usage: orlimo-screenshots [--scale FACTOR] [--maximised [--screen WIDTHxHEIGHT]] [--keypad]
//                           FOLDER
//   writes english.png, hindi.png, marathi.png, gujarati.png, gurmukhi.png and wrong-answer.png,
//   the whole window drawn at the desktop scale FACTOR (1 without --scale); with --maximised,
//   the window maximised on a 1920 x 1080 screen, as a classroom's projector shows it, or on a
//   screen of the size --screen gives (3840x2160 for a 4K one); with --keypad, the window with
//   its on-screen keypad, the answer pressed on its keys.
#include "keypadcontrols.h"
#include "keypadkey.h"
#include "program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

struct Shot {
    const char* file;
    int language; // index of the language option to click, -1 to leave English as loaded
    bool wrong;   // answer wrongly rather than rightly
};

// Presses the digits of the answer on the keypad.
void pressAnswer(frmMain& window, bool right) {
    const auto [number1, number2] = problemOn(window);
    const KeypadControls keypad(window);
    for (const QChar digit : QString::number(right ? number1 + number2 : number1 + number2 + 1)) {
        click(keypad.digit(digit.unicode() - u'0'));
    }
}

bool shoot(const Shot& shot, const QString& folder, bool maximised, bool keypad) {
    QTemporaryDir store;
    lab::Session lab({.keypad = keypad});
    Program program(store.path(), lab);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    if (maximised) {
        window.showMaximized();
        if (!QTest::qWaitFor([&window] { return window.layoutScale().factor > 1; })) {
            std::fprintf(stderr, "the maximised window did not grow\n");
            return false;
        }
    }
    if (shot.language >= 0) {
        click(ui.optLanguage[shot.language]);
    }
    // The problem is a sum: the window opens on Add.
    if (keypad) {
        pressAnswer(window, !shot.wrong);
    } else {
        answerTheSum(window, !shot.wrong);
    }
    click(ui.check);
    QApplication::processEvents();

    const QString path = QDir(folder).filePath(QString::fromLatin1(shot.file));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // Both must be set before the application starts.
    QString scale;
    bool maximised = false;
    bool keypad = false;
    int screenWidth = 1920;
    int screenHeight = 1080;
    for (int at = 1; at < argc; ++at) {
        if (qstrcmp(argv[at], "--scale") == 0 && at + 1 < argc) {
            scale = QString::fromLocal8Bit(argv[at + 1]);
        }
        if (qstrcmp(argv[at], "--screen") == 0 && at + 1 < argc &&
            (std::sscanf(argv[at + 1], "%dx%d", &screenWidth, &screenHeight) != 2 ||
             screenWidth < 640 || screenHeight < 480 || screenWidth > 16384 ||
             screenHeight > 16384)) {
            std::fprintf(stderr, "--screen takes WIDTHxHEIGHT, from 640x480 to 16384x16384\n");
            return 2;
        }
        maximised = maximised || qstrcmp(argv[at], "--maximised") == 0;
        keypad = keypad || qstrcmp(argv[at], "--keypad") == 0;
    }
    // The offscreen screen is 800x600 unless told otherwise; at twice the size the window would
    // be cut down to half of that. A screen as large as a big monitor leaves it its own size.
    QTemporaryDir screens;
    const QString screensFile = screens.filePath(QStringLiteral("screens.json"));
    QFile config(screensFile);
    // Maximised, the window fills a full-HD screen instead, or the one given.
    const QByteArray screen = maximised
                                  ? QByteArray(R"("width": )") + QByteArray::number(screenWidth) +
                                        R"(, "height": )" + QByteArray::number(screenHeight)
                                  : QByteArray(R"("width": 3840, "height": 2160)");
    if (!screens.isValid() || !config.open(QIODevice::WriteOnly) ||
        config.write(R"({"screens": [{"name": "shots", "x": 0, "y": 0, )" + screen +
                     R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
        std::fprintf(stderr, "could not write the offscreen screen's settings\n");
        return 1;
    }
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screensFile));
    if (!scale.isEmpty()) {
        qputenv("QT_SCALE_FACTOR", scale.toLocal8Bit());
    } else {
        qunsetenv("QT_SCALE_FACTOR");
    }
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString folder = arguments.size() > 1 ? arguments.last() : QString();
    if (folder.isEmpty() || folder == scale || folder.startsWith(u'-') || arguments.size() < 2 ||
        arguments[arguments.size() - 2] == QLatin1String("--screen") || !QDir().mkpath(folder)) {
        std::fprintf(stderr, "usage: orlimo-screenshots [--scale FACTOR] [--maximised [--screen "
                             "WIDTHxHEIGHT]] [--keypad] FOLDER\n");
        return 2;
    }

    const Shot shots[] = {{"english.png", -1, false}, {"hindi.png", 1, false},
                          {"marathi.png", 2, false},  {"gujarati.png", 3, false},
                          {"gurmukhi.png", 4, false}, {"wrong-answer.png", -1, true}};
    for (const Shot& shot : shots) {
        if (!shoot(shot, folder, maximised, keypad)) {
            return 1;
        }
    }
    return 0;
}
