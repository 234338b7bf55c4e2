// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The placement the window keeps on a Wayland desktop, run on a compositor by run_on_weston.sh.
// A Wayland client is never told where its window is, and draws its own frame: the size stored
// is the window's own, the same from one close to the next, and the stored position is kept as
// it was, however many times the window opens and closes.
#include "program.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <cstdio>

class TestWaylandPlacement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { QVERIFY(m_folder.renew()); }
    void openAndCloseKeepsThePlacement_data();
    void openAndCloseKeepsThePlacement();

private:
    StoreFolder m_folder;
};

namespace {

const QStringList keys{"MainLeft", "MainTop", "MainWidth", "MainHeight"};

QStringList storedKeys(const Program& program) {
    QStringList values;
    for (const QString& key : keys) {
        values << program.stored(key);
    }
    return values;
}

} // namespace

void TestWaylandPlacement::initTestCase() {
    if (!QGuiApplication::platformName().startsWith(u"wayland")) {
        QSKIP("runs on a Wayland compositor (tests/drill/run_on_weston.sh)");
    }
}

void TestWaylandPlacement::openAndCloseKeepsThePlacement_data() {
    QTest::addColumn<QStringList>("stored"); // MainLeft, MainTop, MainWidth, MainHeight
    QTest::newRow("mid-screen") << QStringList{"12000", "6000", "6500", "6500"};
    // Where a window's frame was counted into its size, it grew at every start from here.
    QTest::newRow("top left corner") << QStringList{"0", "0", "6500", "6500"};
    QTest::newRow("larger, near the corner") << QStringList{"45", "30", "9000", "8000"};
}

void TestWaylandPlacement::openAndCloseKeepsThePlacement() {
    QFETCH(QStringList, stored);
    std::map<QString, QString> values;
    for (qsizetype index = 0; index < keys.size(); ++index) {
        values[keys[index]] = stored[index];
    }
    QList<QStringList> closes;
    QList<QSize> shown;
    for (int run = 0; run < 3; ++run) {
        Program program(m_folder.path(), run == 0 ? values : std::map<QString, QString>{});
        frmMain& window = program.window();
        // The compositor's first configure has been taken in once the window is exposed.
        QTest::qWait(100);
        shown << window.size();
        QVERIFY(window.close());
        closes << storedKeys(program);
        qInfo("run %d: shown %dx%d, stored %s", run + 1, shown.last().width(),
              shown.last().height(), qPrintable(closes.last().join(u' ')));
    }
    for (int run = 0; run < 3; ++run) {
        const QStringList& after = closes[run];
        // The position is the one stored before: the compositor never said where the window is.
        QCOMPARE(after[0], stored[0]);
        QCOMPARE(after[1], stored[1]);
        // The size is the window's own, stable within a pixel.
        QVERIFY2(std::abs(after[2].toDouble() - closes[0][2].toDouble()) <= 15 &&
                     std::abs(after[3].toDouble() - closes[0][3].toDouble()) <= 15,
                 qPrintable(after.join(u' ') + QStringLiteral(" after ") + closes[0].join(u' ')));
        QCOMPARE(shown[run], shown[0]);
    }
    // The first close stores the size the window was given.
    QVERIFY2(std::abs(closes[0][2].toDouble() - stored[2].toDouble()) <= 15 &&
                 std::abs(closes[0][3].toDouble() - stored[3].toDouble()) <= 15,
             qPrintable(closes[0].join(u' ') + QStringLiteral(" from ") + stored.join(u' ')));
}

int main(int argc, char* argv[]) {
    // Without Qt's Wayland platform (Debian package qt6-wayland) the application could not
    // start at all; the test is skipped as the script skips it without weston.
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    if (qgetenv("QT_QPA_PLATFORM").startsWith("wayland") &&
        platforms.entryList({QStringLiteral("libqwayland-*.so")}).isEmpty()) {
        std::puts("SKIP: Qt has no Wayland platform: qt6-wayland is not installed");
        return 77;
    }
    QApplication application(argc, argv);
    TestWaylandPlacement test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_waylandplacement.moc"
