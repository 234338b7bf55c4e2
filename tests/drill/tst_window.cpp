// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as it opens: every control at its place with its font and text, the stored
// placement, the tab order and focus, and the rules by which problems are drawn.
#include "numbertext.h"
#include "program.h"
#include "twips.h"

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

private:
    StoreFolder m_folder;
};

void TestWindow::controlsAtLoad_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QByteArray>("caption"); // null: the control shows no fixed caption
    QTest::addColumn<QByteArray>("fontName");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");

    auto row = [](const char* name, QRect twips, QByteArray caption, QByteArray fontName,
                  double fontSize, bool shown = true, bool enabled = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << twips << caption << fontName << fontSize
                            << shown << enabled;
    };
    row("optLanguage(0)", {225, 135, 1365, 240}, "English", "", 0);
    row("optLanguage(1)", {1407, 90, 1365, 345}, "ihndI", "Movane", 15.75);
    row("optLanguage(2)", {2589, 90, 1365, 315}, "marazI", "Trelvik05", 14.25);
    row("optLanguage(3)", {3771, 90, 1365, 330}, "gaujratI", "Bodrane_01", 12.75);
    row("optLanguage(4)", {4950, 90, 1365, 300}, "gurmuKI", "Quenvel01", 12);
    row("Frame1", {315, 675, 4245, 780}, {}, {}, 0);
    row("optOperator(0)", {270, 180, 825, 555}, "+", "Arial", 27.75);
    row("optOperator(1)", {1305, 180, 600, 555}, "-", "Arial", 27.75);
    row("optOperator(2)", {2325, 270, 600, 405}, "X", "Arial", 18);
    row("optOperator(3)", {3240, 270, 825, 330}, "\xF7", "Arial", 27.75);
    row("lblMessage", {1125, 1575, 1755, 600}, "Add Numbers", "Arial", 14.25);
    row("lblMarksMessage", {4680, 1215, 1665, 270}, "Marks Obtained", "Arial", 12);
    row("lblMarks", {4410, 1620, 60, 240}, "", "Arial", 9.75);
    row("lblDigits", {3105, 2115, 615, 270}, "Digits", "Arial", 12);
    row("lblNumber(0)", {630, 2520, 2355, 645}, {}, "Arial", 18);
    row("lblNumber(1)", {630, 3330, 2355, 645}, {}, "Arial", 18);
    row("lblSign", {135, 3330, 330, 630}, "+", "Arial", 27.75);
    row("txtDigits(0)", {3105, 2520, 375, 645}, {}, "Arial", 14.25, true, false);
    row("vscDigits(0)", {3510, 2520, 285, 645}, {}, {}, 0);
    row("txtDigits(1)", {3105, 3330, 375, 645}, {}, "Arial", 14.25, true, false);
    row("vscDigits(1)", {3510, 3330, 285, 645}, {}, {}, 0);
    row("lblAnswer", {4005, 3645, 1365, 330}, "Answer", "Arial", 12);
    row("txtAttempt", {630, 4095, 2355, 555}, {}, "Arial", 18);
    row("txtAnswer", {3375, 4095, 1995, 555}, {}, "Arial", 18, false);
    row("lblWrong", {945, 4725, 1995, 420}, "Wrong", "Arial", 14.25, false);
    row("cmdCheck(0)", {1215, 5220, 1365, 465}, "&Check", "Arial", 14.25);
    row("cmdCheck(1)", {2655, 5220, 1365, 465}, "&Next", "Arial", 14.25);
    row("cmdCheck(2)", {4095, 5220, 1365, 465}, "E&xit", "Arial", 14.25);
}

void TestWindow::controlsAtLoad() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QByteArray, caption);
    QFETCH(QByteArray, fontName);
    QFETCH(double, fontSize);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);

    Program program(m_folder.path());
    QWidget* control = controlNamed(program.window(), name);
    const QRect placed =
        platform::rectFromTwips(twips.x(), twips.y(), twips.width(), twips.height());
    auto* label = dynamic_cast<platform::Label*>(control);
    if (label && (name == u"lblMessage" || name == u"lblMarksMessage" || name == u"lblDigits" ||
                  name == u"lblSign")) {
        // A label that sizes itself keeps its place but grows where its text needs more room.
        const bool right = label->alignment() & Qt::AlignRight;
        QCOMPARE(control->y(), placed.y());
        QCOMPARE(right ? control->geometry().right() : control->x(),
                 right ? placed.right() : placed.x());
        QVERIFY(control->width() >= control->sizeHint().width());
    } else {
        QCOMPARE(control->geometry(), placed);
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
    QCOMPARE(ui.Line3->geometry().left(), platform::pixelsFromTwips(630) - 1);
    QCOMPARE(ui.Line3->geometry().right(), platform::pixelsFromTwips(3060) + 1);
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
    QVERIFY(ui.operation(drill::Operation::Add)->isChecked());
    QCOMPARE(ui.firstDigits->scrollValue(), 1);
    QCOMPARE(ui.secondDigits->scrollValue(), 1);
    // The digit boxes are filled in by the first draw, one as a plain and one as a signed count.
    QCOMPARE(ui.firstDigitsBox->text(), QStringLiteral("1"));
    QCOMPARE(ui.secondDigitsBox->text(), QStringLiteral(" 1"));
    const auto [number1, number2] = problemOn(window);
    QVERIFY(number1 >= 0 && number1 <= 9);
    QVERIFY(number2 >= 0 && number2 <= 9);
    QCOMPARE(ui.firstNumber->caption(), platform::signedText(std::int64_t{number1}).toLatin1());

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
    QTest::addColumn<QRect>("twips");
    const QRect defaults(1000, 1000, 6500, 6500);
    QTest::newRow("first run") << QStringList() << defaults;
    QTest::newRow("stored") << QStringList{"2010", "1500", "7500", "6600"}
                            << QRect(2010, 1500, 7500, 6600);
    QTest::newRow("fractional twips")
        << QStringList{"1507.5", "1000", "6500", "6500"} << QRect(1515, 1000, 6500, 6500);
    QTest::newRow("empty values") << QStringList{"", "", "", ""} << defaults;
    QTest::newRow("no numbers") << QStringList{"left", "NaN", "inf", "1e39"} << defaults;
    QTest::newRow("one unreadable key")
        << QStringList{"3000", "x", "7000", "-1e39"} << QRect(3000, 1000, 7000, 6500);
}

void TestWindow::placement() {
    QFETCH(QStringList, stored);
    QFETCH(QRect, twips);
    std::map<QString, QString> keys;
    const QStringList names{"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    for (qsizetype index = 0; index < stored.size(); ++index) {
        keys[names[index]] = stored[index];
    }
    Program program(m_folder.path(), keys);
    frmMain& window = program.window();
    // The window lands on the nearest whole pixel: 1000 twips are 66.7 pixels, so 67 of them.
    auto onPixels = [](int side) {
        return platform::twipsFromPixels(platform::pixelsFromTwips(side));
    };
    QCOMPARE(window.leftTwips(), onPixels(twips.x()));
    QCOMPARE(window.topTwips(), onPixels(twips.y()));
    QCOMPARE(window.widthTwips(), onPixels(twips.width()));
    QCOMPARE(window.heightTwips(), onPixels(twips.height()));
}

void TestWindow::storedSizeBeyondTheDesktop() {
    // A damaged store may hold any float; the window still opens, as large as the screen.
    Program program(m_folder.path(), {{"MainWidth", "3e38"}, {"MainHeight", "1e9"}});
    frmMain& window = program.window();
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
                                ui.operation(drill::Operation::Add),
                                ui.firstDigits,
                                ui.secondDigits,
                                ui.txtAttempt,
                                ui.check,
                                ui.next,
                                ui.exit};
    QCOMPARE(visits(), ready);

    // Once marked, the correct answer is a stop too; the disabled Check and answer box are not;
    // of each group of options only the selected one is a stop.
    click(ui.operation(drill::Operation::Multiply));
    click(ui.language(captions::Language::Gujrati));
    typeAnswer(window, "1");
    click(ui.check);
    ui.language(captions::Language::Gujrati)->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> marked{ui.language(captions::Language::Gujrati),
                                 ui.operation(drill::Operation::Multiply),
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
    click(ui.operation(drill::Operation::Subtract));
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
    click(ui.operation(drill::Operation::Subtract));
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
    click(ui.operation(drill::Operation::Subtract));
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
    click(ui.operation(drill::Operation::Subtract));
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
    click(ui.operation(drill::Operation::Divide));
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
    click(ui.operation(drill::Operation::Subtract));
    QCOMPARE(problemOn(window), before);
    QCOMPARE(ui.lblSign->caption(), QByteArray("-"));
    QVERIFY(ui.txtAttempt->text().isEmpty());
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
