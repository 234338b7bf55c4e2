// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of forms on the real widgets: the loaded forms in load order, closing asks the form to
// unload (and it may cancel), the placement in twips of the outer window, and ending the
// program at once.
#include "form.h"
#include "loadedforms.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace {

// A form that counts how often it is loaded and asked to unload.
class CountingForm : public platform::Form {
public:
    int loads = 0;
    int unloads = 0;
    bool cancelUnload = false;

protected:
    void Form_Load() override { ++loads; }
    void Form_Unload(bool& cancel) override {
        ++unloads;
        cancel = cancelUnload;
    }
};

} // namespace

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void loadedFormsInLoadOrder();
    void closeAsksTheFormToUnload_data();
    void closeAsksTheFormToUnload();
    void formPlacementInTwips_data();
    void formPlacementInTwips();
    // Once the program has ended no event loop of the thread runs again, so this goes last.
    void endProgramEndsAtOnce();
};

void TestForm::loadedFormsInLoadOrder() {
    CountingForm first;
    CountingForm second;
    CountingForm third;
    CountingForm neverShown;
    QCOMPARE(platform::loadedForms(), QList<platform::Form*>{});

    second.showForm();
    first.showForm();
    third.showForm();
    second.showForm();
    QCOMPARE(platform::loadedForms(), (QList<platform::Form*>{&second, &first, &third}));
    QCOMPARE(second.loads, 1);
    QCOMPARE(first.loads, 1);
    QCOMPARE(neverShown.loads, 0);

    first.close();
    QCOMPARE(platform::loadedForms(), (QList<platform::Form*>{&second, &third}));
}

void TestForm::closeAsksTheFormToUnload_data() {
    QTest::addColumn<bool>("cancel");

    QTest::newRow("unloads") << false;
    QTest::newRow("cancels") << true;
}

void TestForm::closeAsksTheFormToUnload() {
    QFETCH(bool, cancel);

    CountingForm form;
    form.cancelUnload = cancel;
    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.close(), !cancel);
    QCOMPARE(form.unloads, 1);
    QCOMPARE(form.isVisible(), cancel);
    QCOMPARE(platform::loadedForms().contains(&form), cancel);
}

void TestForm::formPlacementInTwips_data() {
    QTest::addColumn<bool>("beforeShowing");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QRect>("frame");    // the outer window, in pixels: 15 twips to one
    QTest::addColumn<QRect>("reported"); // the twips of those whole pixels

    QTest::newRow("before showing") << true << QRect(1500, 3000, 6000, 4500)
                                    << QRect(100, 200, 400, 300) << QRect(1500, 3000, 6000, 4500);
    QTest::newRow("after showing") << false << QRect(1500, 3000, 6000, 4500)
                                   << QRect(100, 200, 400, 300) << QRect(1500, 3000, 6000, 4500);
    QTest::newRow("odd twips, before showing")
        << true << QRect(2010, 1005, 7245, 5610) << QRect(134, 67, 483, 374)
        << QRect(2010, 1005, 7245, 5610);
    // 66.7, 67.1, 433.3 and 299.5 pixels: each side goes to the nearest whole pixel.
    QTest::newRow("between pixels, before showing")
        << true << QRect(1000, 1007, 6500, 4493) << QRect(67, 67, 433, 300)
        << QRect(1005, 1005, 6495, 4500);
}

void TestForm::formPlacementInTwips() {
    QFETCH(bool, beforeShowing);
    QFETCH(QRect, twips);
    QFETCH(QRect, frame);
    QFETCH(QRect, reported);

    CountingForm form;
    if (!beforeShowing) {
        form.showForm();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    form.setLeftTwips(static_cast<float>(twips.x()));
    form.setTopTwips(static_cast<float>(twips.y()));
    form.setWidthTwips(static_cast<float>(twips.width()));
    form.setHeightTwips(static_cast<float>(twips.height()));
    if (beforeShowing) {
        form.showForm();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // The twips are the outer window's, frame included.
    QTRY_COMPARE(form.frameGeometry(), frame);
    QCOMPARE(form.leftTwips(), static_cast<float>(reported.x()));
    QCOMPARE(form.topTwips(), static_cast<float>(reported.y()));
    QCOMPARE(form.widthTwips(), static_cast<float>(reported.width()));
    QCOMPARE(form.heightTwips(), static_cast<float>(reported.height()));
}

void TestForm::endProgramEndsAtOnce() {
    CountingForm form;
    form.showForm();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QEventLoop loop;
    int laterEvents = 0;
    QTimer::singleShot(0, &platform::endProgram);
    QTimer::singleShot(0, &form, [&laterEvents] { ++laterEvents; });
    // Only a guard against hanging: a loop that endProgram failed to end returns 1.
    QTimer guard;
    connect(&guard, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    guard.start(10'000);

    QCOMPARE(loop.exec(), 0);
    QCOMPARE(form.unloads, 0);
    QVERIFY(form.isVisible());
    // Nothing that was queued behind the end runs.
    QCOMPARE(laterEvents, 0);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
