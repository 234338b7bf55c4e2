// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the first frame costs beyond what it shows: the window, shown and painted, has loaded no
// image-format plugin, while the menu bar's extension button, which it does not show, still has
// the style's own picture the moment it is drawn. The cases run in this order, in one process:
// the first must see the process before anything reads a picture the window does not show.
#include "pluginfreestyle.h"
#include "program.h"

#include <QFile>
#include <QMenuBar>
#include <QSet>
#include <QToolButton>

class TestFirstFrame : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void loadsNoImagePlugin();
    void extensionButtonShowsTheStylesPicture();

private:
    StoreFolder m_folder;
};

// The image-format plugins mapped into this process.
QSet<QString> imagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    QSet<QString> plugins;
    if (!maps.open(QIODevice::ReadOnly)) {
        return plugins;
    }
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/")) {
            plugins.insert(QString::fromLocal8Bit(line.mid(line.indexOf('/'))));
        }
    }
    return plugins;
}

void TestFirstFrame::loadsNoImagePlugin() {
    if (!QFile::exists(QStringLiteral("/proc/self/maps"))) {
        QSKIP("no /proc/self/maps: what the process has loaded cannot be read");
    }
    Program program(m_folder.path());
    program.window().grab(); // every control painted, the language strip and the frame too
    QCOMPARE(imagePlugins(), QSet<QString>());
    QVERIFY(!program.window().windowIcon().isNull());
}

void TestFirstFrame::extensionButtonShowsTheStylesPicture() {
    Program program(m_folder.path());
    QMenuBar* bar = program.window().menuBar();
    auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(extension);
    QVERIFY(!extension->isVisible()); // "File" fits
    QVERIFY(!extension->icon().isNull());
    for (const qreal scale : {1.0, 2.0}) {
        const QImage drawn = extension->icon().pixmap(QSize(16, 16), scale).toImage();
        const QImage style =
            platform::PluginFreeStyle::chosenStyle()
                ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, bar)
                .pixmap(QSize(16, 16), scale)
                .toImage();
        QVERIFY(!style.isNull());
        QCOMPARE(drawn, style);
    }
}

QTEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
