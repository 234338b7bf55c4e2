// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where Orlimo's start-up time goes, in one run: constructing the window, showing it, and its
// first frame with the time each widget took to paint in it. With --fonts-first, the fonts the
// window uses are opened (and measured) before the window is constructed, which separates the
// font engines' cost from the widgets'. Prints "name milliseconds" lines for bench/run-startup,
// which takes their medians over many runs.
#include "displayfont.h"
#include "frameapplication.h"
#include "frmmain.h"
#include "pluginfreestyle.h"
#include "session.h"
#include "randomsource.h"
#include "settingsstore.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// Paint time per widget, by class and text, of every paint before the first frame is flushed.
class PaintTimingApplication : public bench::FrameApplication {
public:
    using FrameApplication::FrameApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (m_frameSeen || event->type() != QEvent::Paint || !receiver->isWidgetType()) {
            return FrameApplication::notify(receiver, event);
        }
        QElapsedTimer timer;
        timer.start();
        const bool handled = FrameApplication::notify(receiver, event);
        const QString text = receiver->property("text").toString().simplified();
        const QString key = QString::fromLatin1(receiver->metaObject()->className()) +
                            (text.isEmpty() ? QString() : u'[' + text + u']');
        paintMilliseconds[key] += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        return handled;
    }

    void frameSeen() { m_frameSeen = true; }
    std::map<QString, double> paintMilliseconds;

private:
    bool m_frameSeen = false;
};

// The font names and sizes the window shows at start-up, with some text of each.
void openWindowFonts() {
    struct Shown {
        const char* fontName;
        double points;
        const char* codes;
    };
    constexpr Shown shown[] = {
        {"Movane", 15.75, "ihndI"},
        {"Trelvik05", 14.25, "marazI"},
        {"Bodrane_01", 12.75, "gaujratI"},
        {"Quenvel01", 12, "gurmuKI"},
        {"Arial", 27.75, "+-X"},
        {"Arial", 18, "0123456789"},
        {"Arial", 14.25, "Add Numbers"},
        {"Arial", 12, "Marks Obtained"},
        {"Arial", 9.75, "0"},
    };
    for (const Shown& font : shown) {
        const QFontMetricsF metrics(platform::fontFor(font.fontName, font.points, QFont()));
        (void)metrics.horizontalAdvance(platform::displayTextFor(font.fontName, font.codes));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    PaintTimingApplication application(argc, argv);
    const bool fontsFirst = argc > 1 && std::strcmp(argv[1], "--fonts-first") == 0;
    QElapsedTimer timer;
    timer.start();
    const auto lap = [&timer](const char* name) {
        std::printf("%s %.3f\n", name, static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.restart();
    };
    if (fontsFirst) {
        (void)QFontDatabase::families();
        lap("font-database");
        platform::registerBundledFonts();
        lap("bundled-fonts");
        openWindowFonts();
        lap("window-fonts");
    }
    const QTemporaryDir folder;
    platform::RandomSource random;
    platform::SettingsStore settings =
        platform::SettingsStore::fileStore(folder.filePath(QStringLiteral("Orlimo.conf")));
    lab::Session noLab; // no start choices, nothing recorded: the window as it always opens
    platform::PluginFreeStyle::install(); // as the start-up routine does before the window
    auto window = std::make_unique<frmMain>(random, settings, noLab);
    lap("construct");
    window->showForm();
    lap("show");
    bool framed = false;
    application.onFrame = [&](QWidget*) {
        framed = true;
        application.frameSeen();
    };
    while (!framed) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    lap("first-frame");
    for (const auto& [key, milliseconds] : application.paintMilliseconds) {
        std::printf("paint:%s %.3f\n", qPrintable(QString(key).replace(u' ', u'_')), milliseconds);
    }
    std::fflush(stdout);
    std::_Exit(0);
}
