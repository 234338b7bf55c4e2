// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window shows for reading: every checked and correct answer whole, however long, and
// every text it shows readable (the guidelines' 4.5 to 1) in a light and in a dark palette.
#include "contrast.h"
#include "darkpalette.h"
#include "program.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>

class TestLegibility : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }
    void longAnswersShownWhole_data();
    void longAnswersShownWhole();
    void readableColours_data();
    void readableColours();

private:
    StoreFolder m_folder;
};

namespace {

// Whether the box shows all of its text: the widest line, in the font it is drawn in, fits the
// room the box has for text.
bool showsWhole(const platform::TextBox* box) {
    const QFontMetricsF metrics(box->font());
    qreal widest = 0;
    for (const QString& line : box->text().split(u'\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest <= box->viewport()->width() - 2;
}

} // namespace

void TestLegibility::longAnswersShownWhole_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("right");
    // Nine digits each: products of 17 or 18 digits, sums of 9 or 10.
    QTest::newRow("product, right") << 2 << true;
    QTest::newRow("product, wrong") << 2 << false;
    QTest::newRow("sum, right") << 0 << true;
}

void TestLegibility::longAnswersShownWhole() {
    QFETCH(int, operation);
    QFETCH(bool, right);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.optOperator[operation]);
    setDigits(ui.firstDigits, 9);
    setDigits(ui.secondDigits, 9);
    const auto [number1, number2] = problemOn(window);
    const qint64 answer = operation == 2 ? number1 * number2 : number1 + number2;
    const QString typed = QString::number(right ? answer : answer + 1);
    typeAnswer(window, typed);
    // While the child types, the box keeps its font and scrolls as text boxes do.
    QCOMPARE(ui.txtAttempt->font().pointSizeF(), 18.0);
    click(ui.check);

    QCOMPARE(ui.txtAnswer->text().trimmed(), QString::number(answer));
    QCOMPARE(ui.txtAttempt->text(), typed);
    for (const platform::TextBox* box : {ui.txtAnswer, ui.txtAttempt}) {
        QVERIFY2(showsWhole(box), qPrintable(box->objectName()));
        QVERIFY(box->font().pointSizeF() <= 18.0);
        QCOMPARE(box->font().family(), ui.firstDigitsBox->font().family());
    }
    // The next problem is typed at the full size again.
    click(ui.next);
    QCOMPARE(ui.txtAttempt->font().pointSizeF(), 18.0);
}

void TestLegibility::readableColours_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

void TestLegibility::readableColours() {
    QFETCH(bool, dark);
    if (dark) {
        QApplication::setPalette(darkPalette());
    }
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    answerTheSum(window, false);
    click(ui.check);
    QVERIFY(isMarkedWrong(window));

    // The checked answer and the digit counts: disabled, but readable.
    for (const platform::TextBox* box : {ui.txtAttempt, ui.firstDigitsBox, ui.secondDigitsBox}) {
        QVERIFY(!box->isEnabled());
        const QPalette& colors = box->palette();
        const double ratio =
            platform::contrastRatio(colors.color(QPalette::Disabled, QPalette::Text),
                                    colors.color(QPalette::Disabled, QPalette::Base));
        QVERIFY2(ratio >= 4.5,
                 qPrintable(QStringLiteral("%1: %2").arg(box->objectName()).arg(ratio)));
        // Still drawn as a box that cannot be used: not on the background of one that can.
        QVERIFY(colors.color(QPalette::Disabled, QPalette::Base) !=
                colors.color(QPalette::Active, QPalette::Base));
    }
    // The correct answer, read-only.
    const QPalette& answer = ui.txtAnswer->palette();
    QVERIFY(platform::contrastRatio(answer.color(QPalette::Active, QPalette::Text),
                                    answer.color(QPalette::Active, QPalette::Base)) >= 4.5);

    // "Wrong" stays red, and reads on the window's background.
    const QColor wrong = ui.lblWrong->palette().color(QPalette::WindowText);
    const QColor background = ui.lblWrong->palette().color(QPalette::Window);
    QVERIFY2(platform::contrastRatio(wrong, background) >= 4.5,
             qPrintable(wrong.name() + QStringLiteral(" on ") + background.name()));
    QVERIFY(wrong.red() > 2 * wrong.green() && wrong.red() > 2 * wrong.blue());
    // The pixels drawn are the palette's.
    const QImage drawn = ui.lblWrong->grab().toImage();
    bool found = false;
    for (int y = 0; y < drawn.height() && !found; ++y) {
        for (int x = 0; x < drawn.width() && !found; ++x) {
            found = drawn.pixelColor(x, y) == wrong;
        }
    }
    QVERIFY(found);
}

QTEST_MAIN(TestLegibility)
#include "tst_legibility.moc"
