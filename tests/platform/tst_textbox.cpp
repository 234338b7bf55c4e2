// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the text box on the real widget: its alignment as laid out, Enter and Tab, and the
// length limit held against typing, pasting and an input method's text but not the program's.
#include "activewindow.h"
#include "textbox.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// A window of two text boxes, so that Tab has somewhere to go.
struct TextBoxWindow {
    QWidget window;
    platform::TextBox* first = new platform::TextBox(&window);
    platform::TextBox* second = new platform::TextBox(&window);

    TextBoxWindow() {
        window.resize(300, 100);
        first->setGeometry(10, 10, 100, 43);
        second->setGeometry(150, 10, 100, 43);
    }
};

} // namespace

class TestTextBox : public QObject {
    Q_OBJECT

private slots:
    void textBoxAlignment_data();
    void textBoxAlignment();
    void enterAddsALineBreak_data();
    void enterAddsALineBreak();
    void tabMovesTheFocus();
    void maxLengthLimitsTyping_data();
    void maxLengthLimitsTyping();
    void maxLengthLimitsPasting_data();
    void maxLengthLimitsPasting();
    void maxLengthLimitsInputMethodText();
    void programTextIsNotCut();
};

void TestTextBox::textBoxAlignment_data() {
    QTest::addColumn<bool>("rightAligned");

    QTest::newRow("right") << true;
    QTest::newRow("left") << false;
}

void TestTextBox::textBoxAlignment() {
    QFETCH(bool, rightAligned);

    TextBoxWindow fixture;
    fixture.first->setRightAligned(rightAligned);
    fixture.first->setFontNameAndSize("Arial", 14.25);
    fixture.first->setText("2");
    QVERIFY(showActive(fixture.window));
    fixture.first->setFocus();
    QTest::keyClick(fixture.first, Qt::Key_End);
    QTest::keyClicks(fixture.first, "1");
    QCOMPARE(fixture.first->text(), QStringLiteral("21"));

    const Qt::Alignment alignment = fixture.first->document()->defaultTextOption().alignment();
    QCOMPARE(bool(alignment & Qt::AlignRight), rightAligned);
    // Where the typed line is actually laid out, not only what the option says.
    const QTextLayout* layout = fixture.first->document()->firstBlock().layout();
    QVERIFY(layout && layout->lineCount() == 1);
    const QRectF line = layout->lineAt(0).naturalTextRect();
    const qreal available = fixture.first->viewport()->width();
    if (rightAligned) {
        QVERIFY2(line.left() > available / 2, qPrintable(QString::number(line.left())));
    } else {
        QVERIFY2(line.right() < available / 2, qPrintable(QString::number(line.right())));
    }
}

void TestTextBox::enterAddsALineBreak_data() {
    QTest::addColumn<int>("key");

    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestTextBox::enterAddsALineBreak() {
    QFETCH(int, key);

    TextBoxWindow fixture;
    QVERIFY(showActive(fixture.window));
    fixture.first->setFocus();
    QTest::keyClicks(fixture.first, "12");
    QTest::keyClick(fixture.first, Qt::Key(key));
    QCOMPARE(fixture.first->text(), QStringLiteral("12\n"));
    QVERIFY(fixture.first->hasFocus());
}

void TestTextBox::tabMovesTheFocus() {
    TextBoxWindow fixture;
    QVERIFY(showActive(fixture.window));
    fixture.first->setFocus();
    QTest::keyClicks(fixture.first, "12");

    QTest::keyClick(fixture.first, Qt::Key_Tab);
    QVERIFY(fixture.second->hasFocus());
    QCOMPARE(fixture.first->text(), QStringLiteral("12"));
    QCOMPARE(fixture.second->text(), QString());

    QTest::keyClick(fixture.second, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(fixture.first->hasFocus());
    QCOMPARE(fixture.second->text(), QString());
}

void TestTextBox::maxLengthLimitsTyping_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("programText");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    const int none = 0;
    QTest::newRow("typing stops at the limit") << 2 << "" << false << "123" << none << "12";
    QTest::newRow("no limit") << 0 << "" << false << "12345" << none << "12345";
    QTest::newRow("program text fills the box") << 2 << "2\n" << false << "5" << none << "2\n";
    QTest::newRow("typing over a selection") << 2 << "12" << true << "9" << none << "9";
    QTest::newRow("Backspace at the limit")
        << 2 << "" << false << "12" << int(Qt::Key_Backspace) << "1";
    QTest::newRow("Enter below the limit")
        << 3 << "" << false << "12" << int(Qt::Key_Return) << "12\n";
    QTest::newRow("Enter at the limit") << 2 << "" << false << "12" << int(Qt::Key_Return) << "12";
}

void TestTextBox::maxLengthLimitsTyping() {
    QFETCH(int, maxLength);
    QFETCH(QString, programText);
    QFETCH(bool, selectAll);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, expected);

    TextBoxWindow fixture;
    fixture.first->setMaxLength(maxLength);
    fixture.first->setText(programText);
    QVERIFY(showActive(fixture.window));
    fixture.first->setFocus();
    if (selectAll) {
        fixture.first->selectAll();
    } else {
        fixture.first->moveCursor(QTextCursor::End);
    }
    QTest::keyClicks(fixture.first, typed);
    if (key != 0) {
        QTest::keyClick(fixture.first, Qt::Key(key));
    }
    // TextBox::keyPressEvent counts the line break of Enter against the limit like a printable
    // key, so Enter adds nothing to a full box; Backspace inserts nothing and is never held back.
    QCOMPARE(fixture.first->text(), expected);
}

void TestTextBox::maxLengthLimitsPasting_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    QTest::newRow("cut at the limit") << 2 << "345"
                                      << "34";
    QTest::newRow("line breaks count") << 3 << "4\n56"
                                       << "4\n5";
    QTest::newRow("no limit") << 0 << "345\n6"
                              << "345\n6";
}

void TestTextBox::maxLengthLimitsPasting() {
    QFETCH(int, maxLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    TextBoxWindow fixture;
    fixture.first->setMaxLength(maxLength);
    QVERIFY(showActive(fixture.window));
    fixture.first->setFocus();
    QApplication::clipboard()->setText(clipboard);
    QTest::keySequence(fixture.first, QKeySequence::Paste);
    QCOMPARE(fixture.first->text(), expected);
}

void TestTextBox::maxLengthLimitsInputMethodText() {
    TextBoxWindow fixture;
    fixture.first->setMaxLength(2);
    QVERIFY(showActive(fixture.window));
    fixture.first->setFocus();

    // Devanagari digits, as a learner's input method commits them.
    QInputMethodEvent commit;
    commit.setCommitString(u"\u0967\u0968\u0969"_qs);
    QApplication::sendEvent(fixture.first, &commit);
    // Text that an input method commits is held to the limit as typed and pasted text are: it
    // is cut to the room left before QPlainTextEdit::inputMethodEvent inserts it.
    QCOMPARE(fixture.first->text(), u"\u0967\u0968"_qs);
}

void TestTextBox::programTextIsNotCut() {
    platform::TextBox box(nullptr);
    box.setMaxLength(2);
    box.setText("12345");
    QCOMPARE(box.text(), QStringLiteral("12345"));
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
