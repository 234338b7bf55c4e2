// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as it opens: every control at its place with its font and text, the stored
// placement, the tab order and focus, and the rules by which problems are drawn.
#include "program.h"

#include <QMenuBar>
#include <QTemporaryDir>

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void controlsAtLoad_data();
    void controlsAtLoad();
    void lines();
    void windowAtLoad();
    void placement_data();
    void placement();
    void storedSizeBeyondTheDesktop();
    void tabOrder();
    void digitSelectorsCountUpAndDown();
    void oneDigitNumbers();
    void nineDigitNumbers();
    void sameProblemsEveryStart();
    void subtractionNeverGoesBelowZero();
    void subtractionLowersTheSecondCount();
    void subtractionSpringsBackAtOnce();
    void subtractionKeepsASmallerSecondCount();
    void divisionNeverDrawsZero();
    void operationChangeKeepsTheNumbers();
    void selectedOperationClickedReadiesTheAnswer();

private:
    // Only the path goes to a Program, so two Programs started within one test function work on
    // the same folder.
    StoreFolder m_folder;
};

void TestWindow::controlsAtLoad_data() {
    QTest::addColumn<QString>("name");
    // In logical pixels, each place of the design in twips over 15, to the nearest pixel: the
    // language options stand at 1407, 2589 and 3771 twips, 93.8, 172.6 and 251.4 pixels.
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QByteArray>("caption"); // null: the control shows no fixed caption
    QTest::addColumn<QByteArray>("fontName");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");

    auto row = [](const char* name, QRect pixels, QByteArray caption, QByteArray fontName,
                  double fontSize, bool shown = true, bool enabled = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << pixels << caption << fontName
                            << fontSize << shown << enabled;
    };
    row("optLanguage(0)", {15, 9, 91, 16}, "English", "", 0);
    row("optLanguage(1)", {94, 6, 91, 23}, "ihndI", "Movane", 15.75);
    row("optLanguage(2)", {173, 6, 91, 21}, "marazI", "Trelvik05", 14.25);
    row("optLanguage(3)", {251, 6, 91, 22}, "gaujratI", "Bodrane_01", 12.75);
    row("optLanguage(4)", {330, 6, 91, 20}, "gurmuKI", "Quenvel01", 12);
    row("Frame1", {21, 45, 283, 52}, {}, {}, 0);
    row("optOperator(0)", {18, 12, 55, 37}, "+", "Arial", 27.75);
    row("optOperator(1)", {87, 12, 40, 37}, "-", "Arial", 27.75);
    row("optOperator(2)", {155, 18, 40, 27}, "X", "Arial", 18);
    row("optOperator(3)", {216, 18, 55, 22}, "\xF7", "Arial", 27.75);
    row("lblMessage", {75, 105, 117, 40}, "Add Numbers", "Arial", 14.25);
    row("lblMarksMessage", {312, 81, 111, 18}, "Marks Obtained", "Arial", 12);
    row("lblMarks", {294, 108, 4, 16}, "", "Arial", 9.75);
    row("lblDigits", {207, 141, 41, 18}, "Digits", "Arial", 12);
    row("lblNumber(0)", {42, 168, 157, 43}, {}, "Arial", 18);
    row("lblNumber(1)", {42, 222, 157, 43}, {}, "Arial", 18);
    row("lblSign", {9, 222, 22, 42}, "+", "Arial", 27.75);
    row("txtDigits(0)", {207, 168, 25, 43}, {}, "Arial", 14.25, true, false);
    row("vscDigits(0)", {234, 168, 19, 43}, {}, {}, 0);
    row("txtDigits(1)", {207, 222, 25, 43}, {}, "Arial", 14.25, true, false);
    row("vscDigits(1)", {234, 222, 19, 43}, {}, {}, 0);
    row("lblAnswer", {267, 243, 91, 22}, "Answer", "Arial", 12);
    row("txtAttempt", {42, 273, 157, 37}, {}, "Arial", 18);
    row("txtAnswer", {225, 273, 133, 37}, {}, "Arial", 18, false);
    row("lblWrong", {63, 315, 133, 28}, "Wrong", "Arial", 14.25, false);
    row("cmdCheck(0)", {81, 348, 91, 31}, "&Check", "Arial", 14.25);
    row("cmdCheck(1)", {177, 348, 91, 31}, "&Next", "Arial", 14.25);
    row("cmdCheck(2)", {273, 348, 91, 31}, "E&xit", "Arial", 14.25);
}

void TestWindow::controlsAtLoad() {
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    QFETCH(QByteArray, caption);
    QFETCH(QByteArray, fontName);
    QFETCH(double, fontSize);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);

    Program program(m_folder.path());
    QWidget* control = controlNamed(program.window(), name);
    auto* label = dynamic_cast<platform::Label*>(control);
    // A captioned control is placed by its box; its widget may reach beyond it for its ink.
    const auto* boxed = dynamic_cast<const platform::CaptionedControl*>(control);
    const QRect placed = boxed ? boxed->boxGeometry() : control->geometry();
    if (label && (name == u"lblMessage" || name == u"lblMarksMessage" || name == u"lblDigits" ||
                  name == u"lblSign")) {
        // A label that sizes itself keeps its place but grows where its text needs more room.
        const bool right = label->alignment() & Qt::AlignRight;
        QCOMPARE(placed.y(), pixels.y());
        QCOMPARE(right ? placed.right() : placed.x(), right ? pixels.right() : pixels.x());
        QVERIFY(control->width() >= control->sizeHint().width());
    } else {
        QCOMPARE(placed, pixels);
    }
    if (boxed) {
        QVERIFY(control->geometry().contains(placed));
    }
    QCOMPARE(control->isVisible(), shown);
    QCOMPARE(control->isEnabled(), enabled);

    if (auto* captioned = dynamic_cast<platform::CaptionedControl*>(control)) {
        if (!caption.isNull()) {
            QCOMPARE(captioned->caption(), caption);
        }
        QCOMPARE(captioned->fontName(), fontName);
        QCOMPARE(captioned->fontSize(), fontSize);
    }
    if (fontSize > 0) {
        QCOMPARE(control->font().pointSizeF(), fontSize);
        QVERIFY(!control->font().bold());
        QVERIFY(!control->font().italic());
        QVERIFY(!control->font().underline());
    }
    if (fontName == "Arial") {
        const QString family = control->font().families().value(0);
        QVERIFY2(family == u"Arial" || family == u"Liberation Sans", qPrintable(family));
    }
}

void TestWindow::lines() {
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    // The rule under the numbers is shown; the red cross is hidden until an answer is wrong.
    QVERIFY(ui.Line3->isVisible());
    QVERIFY(!ui.Line1->isVisible());
    QVERIFY(!ui.Line2->isVisible());
    // The rule runs from 630 to 3060 twips, pixels 42 to 204, with a pixel beyond each end for
    // the half of its 2-pixel pen.
    QCOMPARE(ui.Line3->geometry().left(), 41);
    QCOMPARE(ui.Line3->geometry().right(), 205);
}

void TestWindow::windowAtLoad() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();

    QCOMPARE(window.windowTitle(), QStringLiteral("Project1"));
    QCOMPARE(window.menuBar()->actions().size(), 1);
    QCOMPARE(ui.mnuFile->title(), QStringLiteral("File"));
    QCOMPARE(ui.mnuFile->actions(), QList<QAction*>{ui.mnuExit});
    QCOMPARE(ui.mnuExit->text(), QStringLiteral("Exit"));

    QVERIFY(ui.language(captions::Language::English)->isChecked());
    QVERIFY(ui.operation(arithmetic::Operation::Add)->isChecked());
    QCOMPARE(ui.firstDigits->scrollValue(), 1);
    QCOMPARE(ui.secondDigits->scrollValue(), 1);
    // The digit boxes are filled in by the first draw, one as a plain and one as a signed count.
    QCOMPARE(ui.firstDigitsBox->text(), QStringLiteral("1"));
    QCOMPARE(ui.secondDigitsBox->text(), QStringLiteral(" 1"));
    const auto [number1, number2] = problemOn(window);
    QVERIFY(number1 >= 0 && number1 <= 9);
    QVERIFY(number2 >= 0 && number2 <= 9);
    // A one-digit number, signed: a space for its sign, then the digit.
    QCOMPARE(ui.firstNumber->caption(), QByteArray(" ") + char('0' + number1));

    // The language names show in their own scripts from the start.
    QCOMPARE(ui.language(captions::Language::Hindi)->text(),
             u"\u0939\u093F\u0928\u094D\u0926\u0940"_qs);
    QCOMPARE(ui.language(captions::Language::Gurmukhi)->accessibleName(),
             u"\u0A17\u0A41\u0A30\u0A2E\u0A41\u0A16\u0A40"_qs);

    // The focus starts at the first control of the tab order, not in the answer box.
    QCOMPARE(QApplication::focusWidget(), ui.language(captions::Language::English));
}

void TestWindow::placement_data() {
    QTest::addColumn<QStringList>("stored"); // MainLeft, MainTop, MainWidth, MainHeight
    // The twips the window reports once it stands on whole pixels, 15 twips to the pixel: the
    // defaults 1000 and 6500 are 66.7 and 433.3 pixels, so 67 and 433, 1005 and 6495 twips.
    QTest::addColumn<QRect>("landed");
    const QRect defaults(1005, 1005, 6495, 6495);
    QTest::newRow("first run") << QStringList() << defaults;
    QTest::newRow("stored") << QStringList{"2010", "1500", "7500", "6600"}
                            << QRect(2010, 1500, 7500, 6600);
    // 1507.5 twips are 100.5 pixels: the half goes up, to 101.
    QTest::newRow("fractional twips")
        << QStringList{"1507.5", "1000", "6500", "6500"} << QRect(1515, 1005, 6495, 6495);
    QTest::newRow("empty values") << QStringList{"", "", "", ""} << defaults;
    QTest::newRow("no numbers") << QStringList{"left", "NaN", "inf", "1e39"} << defaults;
    // 7000 twips are 466.7 pixels, so 467.
    QTest::newRow("one unreadable key")
        << QStringList{"3000", "x", "7000", "-1e39"} << QRect(3000, 1005, 7005, 6495);
}

void TestWindow::placement() {
    QFETCH(QStringList, stored);
    QFETCH(QRect, landed);
    std::map<QString, QString> keys;
    const QStringList names{"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    for (qsizetype index = 0; index < stored.size(); ++index) {
        keys[names[index]] = stored[index];
    }
    Program program(m_folder.path(), keys);
    frmMain& window = program.window();
    QCOMPARE(window.leftTwips(), float(landed.x()));
    QCOMPARE(window.topTwips(), float(landed.y()));
    QCOMPARE(window.widthTwips(), float(landed.width()));
    QCOMPARE(window.heightTwips(), float(landed.height()));
}

// 3e38 still fits a float, unlike the 1e39 of the placement rows, but its 2e37 pixels fit no int,
// so the size has to be limited before it becomes a pixel count.
void TestWindow::storedSizeBeyondTheDesktop() {
    // A damaged store may hold any float; the window still opens, as large as the screen.
    Program program(m_folder.path(), {{"MainWidth", "3e38"}, {"MainHeight", "1e9"}});
    frmMain& window = program.window();
    // The position is compared too: although no left or top is stored, the window must fill the
    // available area from its corner and not start at the default 1000 twips.
    QCOMPARE(window.frameGeometry(), window.screen()->availableGeometry());
}

void TestWindow::tabOrder() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    auto visits = [&window] {
        QList<QWidget*> stops{QApplication::focusWidget()};
        for (int step = 0; step < 12; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == stops.first()) {
                break;
            }
            stops.append(QApplication::focusWidget());
        }
        return stops;
    };
    const QList<QWidget*> ready{ui.language(captions::Language::English),
                                ui.operation(arithmetic::Operation::Add),
                                ui.firstDigits,
                                ui.secondDigits,
                                ui.txtAttempt,
                                ui.check,
                                ui.next,
                                ui.exit};
    QCOMPARE(visits(), ready);

    // Once marked, the correct answer is a stop too; the disabled Check and answer box are not;
    // of each group of options only the selected one is a stop.
    click(ui.operation(arithmetic::Operation::Multiply));
    click(ui.language(captions::Language::Gujrati));
    typeAnswer(window, "1");
    click(ui.check);
    ui.language(captions::Language::Gujrati)->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> marked{ui.language(captions::Language::Gujrati),
                                 ui.operation(arithmetic::Operation::Multiply),
                                 ui.firstDigits,
                                 ui.secondDigits,
                                 ui.txtAnswer,
                                 ui.next,
                                 ui.exit};
    QCOMPARE(visits(), marked);
}

void TestWindow::digitSelectorsCountUpAndDown() {
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    platform::VScrollBar* selector = ui.firstDigits;
    raiseDigits(selector);
    QCOMPARE(selector->scrollValue(), 2);
    QCOMPARE(ui.firstDigitsBox->text(), QStringLiteral("2"));
    for (int press = 0; press < 12; ++press) {
        raiseDigits(selector);
    }
    QCOMPARE(selector->scrollValue(), 9);
    QCOMPARE(ui.firstDigitsBox->text(), QStringLiteral("9"));
    lowerDigits(selector);
    QCOMPARE(selector->scrollValue(), 8);

    // The keyboard works the same way round: Up raises the count.
    click(ui.secondDigits);
    ui.secondDigits->setScrollValue(1);
    ui.secondDigits->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui.secondDigits, Qt::Key_Up);
    QCOMPARE(ui.secondDigits->scrollValue(), 2);
    QCOMPARE(ui.secondDigitsBox->text(), QStringLiteral(" 2"));
    QTest::keyClick(ui.secondDigits, Qt::Key_Down);
    QCOMPARE(ui.secondDigits->scrollValue(), 1);
}

void TestWindow::oneDigitNumbers() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    QSet<qint64> firsts;
    QSet<qint64> seconds;
    for (int problem = 0; problem < 300; ++problem) {
        const auto [number1, number2] = problemOn(window);
        firsts.insert(number1);
        seconds.insert(number2);
        click(ui.next);
    }
    // Every value from 0 to 9 comes up for both numbers, and nothing else.
    const QSet<qint64> digits{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QCOMPARE(firsts, digits);
    QCOMPARE(seconds, digits);
}

void TestWindow::nineDigitNumbers() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    setDigits(ui.firstDigits, 9);
    setDigits(ui.secondDigits, 9);
    qint64 largest = 0;
    for (int problem = 0; problem < 200; ++problem) {
        const auto [number1, number2] = problemOn(window);
        QVERIFY(number1 >= 0 && number1 <= 999999999);
        QVERIFY(number2 >= 0 && number2 <= 999999999);
        largest = std::max({largest, number1, number2});
        click(ui.next);
    }
    QVERIFY(largest >= 100000000);
}

void TestWindow::sameProblemsEveryStart() {
    auto problems = [this] {
        Program program(m_folder.path());
        QList<std::pair<qint64, qint64>> seen;
        for (int problem = 0; problem < 20; ++problem) {
            seen.append(problemOn(program.window()));
            click(program.ui().next);
        }
        return seen;
    };
    QCOMPARE(problems(), problems());
}

void TestWindow::subtractionNeverGoesBelowZero() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.operation(arithmetic::Operation::Subtract));
    int zeroFirsts = 0;
    for (int problem = 0; problem < 300; ++problem) {
        click(ui.next);
        const auto [number1, number2] = problemOn(window);
        if (number1 == 0) {
            // No smaller number exists: the draw ends with 0 - 0 instead of looping forever.
            ++zeroFirsts;
            QCOMPARE(number2, 0);
        } else {
            QVERIFY(number2 < number1);
        }
    }
    QVERIFY(zeroFirsts > 0);
}

void TestWindow::subtractionLowersTheSecondCount() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    setDigits(ui.firstDigits, 2);
    setDigits(ui.secondDigits, 3);
    typeAnswer(window, "5");
    click(ui.operation(arithmetic::Operation::Subtract));
    click(ui.next);
    QCOMPARE(ui.secondDigits->scrollValue(), 2);
    QCOMPARE(ui.secondDigitsBox->text(), QStringLiteral(" 2"));
    const auto [number1, number2] = problemOn(window);
    QVERIFY(number2 < number1 || number1 == 0);
    QVERIFY(ui.txtAttempt->text().isEmpty());
    QVERIFY(ui.check->isEnabled());
}

void TestWindow::subtractionSpringsBackAtOnce() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    setDigits(ui.firstDigits, 3);
    click(ui.operation(arithmetic::Operation::Subtract));
    setDigits(ui.secondDigits, 2);
    setDigits(ui.secondDigits, 3);
    // Raising the second count above the first under "-" makes it spring back.
    raiseDigits(ui.secondDigits);
    QCOMPARE(ui.secondDigits->scrollValue(), 3);
    QCOMPARE(ui.secondDigitsBox->text(), QStringLiteral(" 3"));
    const auto [number1, number2] = problemOn(window);
    QVERIFY(number2 < number1 || number1 == 0);
}

void TestWindow::subtractionKeepsASmallerSecondCount() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.operation(arithmetic::Operation::Subtract));
    setDigits(ui.firstDigits, 3);
    for (int problem = 0; problem < 50; ++problem) {
        click(ui.next);
        const auto [number1, number2] = problemOn(window);
        QVERIFY(number2 < number1 || number1 == 0);
        QCOMPARE(ui.secondDigits->scrollValue(), 1);
    }
}

void TestWindow::divisionNeverDrawsZero() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.operation(arithmetic::Operation::Divide));
    QSet<qint64> divisors;
    for (int problem = 0; problem < 300; ++problem) {
        click(ui.next);
        divisors.insert(problemOn(window).second);
    }
    QVERIFY(!divisors.contains(0));
    QVERIFY(divisors.contains(1));
}

void TestWindow::operationChangeKeepsTheNumbers() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    // Look for a pair whose difference is negative, then switch to "-".
    while (problemOn(window).second <= problemOn(window).first) {
        click(ui.next);
    }
    const auto before = problemOn(window);
    typeAnswer(window, "12");
    click(ui.operation(arithmetic::Operation::Subtract));
    QCOMPARE(problemOn(window), before);
    QCOMPARE(ui.lblSign->caption(), QByteArray("-"));
    QVERIFY(ui.txtAttempt->text().isEmpty());
}

// A click on the operation already selected raises its Click like any other: after a Check, a
// click on "+" readies the answer area for the same numbers, and the marks stay.
void TestWindow::selectedOperationClickedReadiesTheAnswer() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    const auto problem = problemOn(window);
    answerTheSum(window, false);
    click(ui.check);
    QVERIFY(!ui.check->isEnabled());
    QVERIFY(isMarkedWrong(window));
    const QString marks = ui.lblMarks->text();

    click(ui.operation(arithmetic::Operation::Add));
    QVERIFY(ui.operation(arithmetic::Operation::Add)->value());
    QVERIFY(ui.check->isEnabled());
    QVERIFY(ui.txtAttempt->isEnabled());
    QVERIFY(ui.txtAttempt->text().isEmpty());
    QVERIFY(!ui.txtAnswer->isVisible());
    QVERIFY(!ui.Line1->isVisible() && !ui.Line2->isVisible() && !ui.lblWrong->isVisible());
    QCOMPARE(problemOn(window), problem);
    QCOMPARE(ui.lblSign->caption(), QByteArray("+"));
    QCOMPARE(ui.lblMarks->text(), marks);
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
