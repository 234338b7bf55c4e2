// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill's arithmetic without a window: drawing operands, the exact answer of each
// operation, marking a typed answer against it and the marks line.
#include "drillmath.h"
#include "numbertext.h"
#include "randomsource.h"

#include <QTest>

using platform::ExactNumber;

namespace {

// The answer for an operation named by its identifier, as the window keeps it in its state.
std::optional<ExactNumber> answerFor(QStringView identifier, double number1, std::int32_t number2) {
    // An identifier that names no operation comes back from operationFor() as nothing and is
    // passed on as nothing, so callers must check the result before they dereference it.
    if (const std::optional<arithmetic::Operation> operation =
            arithmetic::operationFor(identifier)) {
        return arithmetic::answerFor(*operation, number1, number2);
    }
    return std::nullopt;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills a
// table for the slot of the same name without the suffix, which then runs once per row and fetches
// its columns by name. A column's name and type must therefore agree between addColumn() and
// QFETCH, or the test stops at run time, not when it is built.
class TestDrillMath : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void unknownOperationHasNoAnswer();
    void operandsStayWithinTheirDigits_data();
    void operandsStayWithinTheirDigits();
    void subtrahendIsBelowNumber1_data();
    void subtrahendIsBelowNumber1();
    void subtrahendCoversEveryValueBelowNumber1();
    void marking_data();
    void marking();
    void retypedAnswer_data();
    void retypedAnswer();
    void marksLine_data();
    void marksLine();
};

void TestDrillMath::answers_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<double>("number1");
    QTest::addColumn<int>("number2");
    QTest::addColumn<QString>("shown");

    // The expected text keeps one place for the sign: a blank before zero and positive numbers,
    // the minus sign before negative ones, so 12 is " 12" and -5 is "-5".
    QTest::newRow("7 + 5") << "Add" << 7.0 << 5 << " 12";
    QTest::newRow("3 - 8 is negative") << "Subtract" << 3.0 << 8 << "-5";
    QTest::newRow("10 / 4 is not whole") << "Divide" << 10.0 << 4 << " 2.5";
    // Quotients are held to hundredths: 3.333... becomes 3.33, and 0.666... in the next row
    // becomes 0.67. Zeros at the end are not shown, hence " 2.5" above and " 4" below.
    QTest::newRow("10 / 3 rounds to hundredths") << "Divide" << 10.0 << 3 << " 3.33";
    QTest::newRow("2 / 3 rounds up") << "Divide" << 2.0 << 3 << " 0.67";
    QTest::newRow("8 / 2 is whole") << "Divide" << 8.0 << 2 << " 4";
    QTest::newRow("0 / 7") << "Divide" << 0.0 << 7 << " 0";
    // A divisor of 0 still has an answer here: 9 / 0 is expected to give 9, as 9 / 1 would.
    QTest::newRow("9 / 0 divides by 1") << "Divide" << 9.0 << 0 << " 9";
    QTest::newRow("9 + 1 after the divisor was raised") << "Add" << 9.0 << 1 << " 10";
    // 1 / 8 is 0.125, exactly halfway between 0.12 and 0.13, so this row fixes which way a tie
    // goes.
    QTest::newRow("1 / 8 tie rounds away from zero") << "Divide" << 1.0 << 8 << " 0.13";
    QTest::newRow("nine-digit sum") << "Add" << 999999999.0 << 999999999 << " 1999999998";
    QTest::newRow("nine-digit difference") << "Subtract" << 0.0 << 999999999 << "-999999999";
    // The product is above 2^53, and doubles of this size lie 128 apart, so its last digit 1
    // survives only if the multiplication is done in whole numbers. It fits 64 bits, but a hundred
    // times as much would not, so it cannot be counted in 64-bit hundredths.
    QTest::newRow("nine-digit product is exact")
        << "Multiply" << 999999999.0 << 999999999 << " 999999998000000001";
    QTest::newRow("nine-digit quotient") << "Divide" << 999999999.0 << 1 << " 999999999";
    // The quotient is about 0.999999999, which rounds to 1.00 and shows as 1. The next row is the
    // other end: about 0.000000001 rounds to 0 and shows without a sign.
    QTest::newRow("nine-digit uneven quotient") << "Divide" << 999999998.0 << 999999999 << " 1";
    QTest::newRow("smallest nine-digit quotient") << "Divide" << 1.0 << 999999999 << " 0";
    QTest::newRow("uneven nine-digit quotient") << "Divide" << 999999999.0 << 7 << " 142857142.71";
}

void TestDrillMath::answers() {
    QFETCH(QString, operation);
    QFETCH(double, number1);
    QFETCH(int, number2);
    QFETCH(QString, shown);

    const std::optional<ExactNumber> answer = answerFor(operation, number1, number2);
    // QVERIFY leaves the function when it fails, so the dereference below is reached only with an
    // answer present.
    QVERIFY(answer.has_value());
    QCOMPARE(platform::signedText(*answer), shown);
}

void TestDrillMath::unknownOperationHasNoAnswer() {
    // Identifiers compare exactly: a different case is another text.
    QVERIFY(!arithmetic::operationFor(u"add").has_value());
    QVERIFY(!arithmetic::operationFor(u"").has_value());
}

void TestDrillMath::operandsStayWithinTheirDigits_data() {
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("range");
    QTest::newRow("one digit") << 1 << 10;
    QTest::newRow("five digits") << 5 << 100000;
    QTest::newRow("nine digits") << 9 << 1000000000;
}

void TestDrillMath::operandsStayWithinTheirDigits() {
    QFETCH(int, digits);
    QFETCH(int, range);
    // The range is ten to the power of the digits, one more than the largest operand. Nine digits
    // give 1000000000, which still fits a 32-bit int; ten digits would not.
    QCOMPARE(arithmetic::rangeForDigits(digits), range);
    QCOMPARE(arithmetic::drawOperand(0.0, range), 0);
    // The largest fraction below 1 still gives at most range - 1.
    QCOMPARE(arithmetic::drawOperand(std::nextafter(1.0, 0.0), range), range - 1);
}

void TestDrillMath::subtrahendIsBelowNumber1_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<double>("number1");
    QTest::newRow("number1 0 leaves only 0") << 10 << 0.0;
    QTest::newRow("number1 1") << 10 << 1.0;
    // Only 0, 1 and 2 are allowed out of a range of a thousand million, so a draw that ignored
    // number1 would almost never pass.
    QTest::newRow("nine digits against one digit") << 1000000000 << 3.0;
    // Here the range is the tighter limit: number2 must stay below 100, although number1 would
    // allow up to 4999.
    QTest::newRow("range below number1") << 100 << 5000.0;
    QTest::newRow("nine digits each") << 1000000000 << 999999999.0;
}

void TestDrillMath::subtrahendIsBelowNumber1() {
    QFETCH(int, range);
    QFETCH(double, number1);
    platform::RandomSource random;
    for (int draw = 0; draw < 10000; ++draw) {
        const std::int32_t number2 =
            arithmetic::drawSubtrahend(random.nextFraction(), range, number1);
        QVERIFY(number2 >= 0);
        QVERIFY(number2 < range);
        // Nothing from 0 up lies below 0, so number1 0 is the one case where number2 may equal it,
        // and it needs its own check.
        if (number1 == 0) {
            QCOMPARE(number2, 0);
        } else {
            // The draws are random, so the failing value is put into the message; the row's name
            // alone would not tell it.
            QVERIFY2(number2 < number1, qPrintable(QString::number(number2)));
        }
    }
}

void TestDrillMath::subtrahendCoversEveryValueBelowNumber1() {
    // The same values as redrawing until a draw falls below number1: all of 0 to number1 - 1.
    platform::RandomSource random;
    QSet<int> seen;
    // With seven values equally likely, the chance that 2000 draws miss a given one is (6/7)^2000,
    // about 1 in 10^134, so the random draws do not make this test fail now and then.
    for (int draw = 0; draw < 2000; ++draw) {
        seen.insert(arithmetic::drawSubtrahend(random.nextFraction(), 1000000000, 7));
    }
    QCOMPARE(seen, QSet<int>({0, 1, 2, 3, 4, 5, 6}));
}

void TestDrillMath::marking_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<double>("number1");
    QTest::addColumn<int>("number2");
    QTest::addColumn<bool>("right");

    QTest::newRow("right sum") << "12"
                               << "Add" << 7.0 << 5 << true;
    QTest::newRow("line break after the number") << "12\n"
                                                 << "Add" << 7.0 << 5 << true;
    // Marking reads the number at the start and ignores what follows it, so "12abc" counts as 12.
    QTest::newRow("letters after the number") << "12abc"
                                              << "Add" << 7.0 << 5 << true;
    QTest::newRow("wrong sum") << "13"
                               << "Add" << 7.0 << 5 << false;
    // An empty box is wrong even where the answer is 0, while letters, blanks or a line break
    // alone read as 0 and are right for 0 + 0. The row for 1 + 0 shows that they count as 0 and
    // not as a match for whatever the answer is.
    QTest::newRow("empty for 0 + 0") << ""
                                     << "Add" << 0.0 << 0 << false;
    QTest::newRow("0 for 0 + 0") << "0"
                                 << "Add" << 0.0 << 0 << true;
    QTest::newRow("letters only read 0") << "abc"
                                         << "Add" << 0.0 << 0 << true;
    QTest::newRow("letters only for 1 + 0") << "abc"
                                            << "Add" << 1.0 << 0 << false;
    QTest::newRow("spaces only for 0 + 0") << "   "
                                           << "Add" << 0.0 << 0 << true;
    QTest::newRow("line break only for 0 + 0") << "\n"
                                               << "Add" << 0.0 << 0 << true;
    QTest::newRow("3.33 for 10 / 3") << "3.33"
                                     << "Divide" << 10.0 << 3 << true;
    QTest::newRow("3.330 for 10 / 3") << "3.330"
                                      << "Divide" << 10.0 << 3 << true;
    // The typed number is compared with the rounded answer 3.33 and is not rounded itself: 3.330
    // is the same number, while 3.3 and even the closer 3.333 are wrong.
    QTest::newRow("3.3 for 10 / 3") << "3.3"
                                    << "Divide" << 10.0 << 3 << false;
    QTest::newRow("3.333 for 10 / 3") << "3.333"
                                      << "Divide" << 10.0 << 3 << false;
    QTest::newRow("4 for 8 / 2") << "4"
                                 << "Divide" << 8.0 << 2 << true;
    QTest::newRow("4.00 for 8 / 2") << "4.00"
                                    << "Divide" << 8.0 << 2 << true;
    QTest::newRow("-5 for 3 - 8") << "-5"
                                  << "Subtract" << 3.0 << 8 << true;
    QTest::newRow("5 for 3 - 8") << "5"
                                 << "Subtract" << 3.0 << 8 << false;
    QTest::newRow("exact nine-digit product") << "999999998000000001"
                                              << "Multiply" << 999999999.0 << 999999999 << true;
    // One less than the exact product, yet both become the same double, so a comparison made in
    // doubles would mark this right.
    QTest::newRow("nearest double of the product")
        << "999999998000000000"
        << "Multiply" << 999999999.0 << 999999999 << false;
    QTest::newRow("Devanagari digits") << u"\u0967\u0968"_qs << "Add" << 7.0 << 5 << true;
    QTest::newRow("Gujarati digits") << u"\u0AE7\u0AE8"_qs << "Add" << 7.0 << 5 << true;
    QTest::newRow("Gurmukhi digits") << u"\u0A67\u0A68"_qs << "Add" << 7.0 << 5 << true;
    // A number keeps to the script of its first digit: the Devanagari 2 ends it, leaving 1, not
    // 12.
    QTest::newRow("mixed scripts stop the number") << u"1\u0968"_qs << "Add" << 7.0 << 5 << false;
    // The largest double is about 1.8e308. A number beyond it, or the very long ones below, must
    // simply come out as wrong.
    QTest::newRow("beyond a double") << "1e400"
                                     << "Add" << 7.0 << 5 << false;
    QTest::newRow("a thousand digits") << QString(1000, u'9') << "Add" << 7.0 << 5 << false;
    QTest::newRow("a pasted megabyte") << QString(1 << 20, u'1') << "Add" << 7.0 << 5 << false;
    QTest::newRow("exponent form of the answer") << "1.2e1"
                                                 << "Add" << 7.0 << 5 << true;
    QTest::newRow("plus sign") << "+12"
                               << "Add" << 7.0 << 5 << true;
    QTest::newRow("minus zero for 0 + 0") << "-0"
                                          << "Add" << 0.0 << 0 << true;
}

void TestDrillMath::marking() {
    QFETCH(QString, typed);
    QFETCH(QString, operation);
    QFETCH(double, number1);
    QFETCH(int, number2);
    QFETCH(bool, right);

    const std::optional<ExactNumber> answer = answerFor(operation, number1, number2);
    QVERIFY(answer.has_value());
    QCOMPARE(arithmetic::isRightAnswer(typed, *answer), right);
}

void TestDrillMath::retypedAnswer_data() {
    QTest::addColumn<QString>("typed");
    // 5600 stands for 56 and 333 for 3.33.
    QTest::addColumn<qint64>("hundredths"); // of the answer
    QTest::addColumn<bool>("retyped");
    QTest::newRow("56") << "56" << qint64(5600) << true;
    QTest::newRow("56 with a line break") << "56\n" << qint64(5600) << true;
    QTest::newRow("56 after blanks") << "  56" << qint64(5600) << true;
    QTest::newRow("056") << "056" << qint64(5600) << true;
    QTest::newRow("4.00 for 4") << "4.00" << qint64(400) << true;
    QTest::newRow("+4") << "+4" << qint64(400) << true;
    QTest::newRow("-5") << "-5" << qint64(-500) << true;
    QTest::newRow("3.33") << "3.33" << qint64(333) << true;
    QTest::newRow("Devanagari 56") << u"५६"_qs << qint64(5600) << true;
    QTest::newRow("Gujarati 56") << u"૫૬"_qs << qint64(5600) << true;
    QTest::newRow("Gurmukhi 56") << u"੫੬"_qs << qint64(5600) << true;
    QTest::newRow("0") << "0" << qint64(0) << true;
    QTest::newRow("5 for 56") << "5" << qint64(5600) << false;
    QTest::newRow("560") << "560" << qint64(5600) << false;
    // Stricter than marking, which takes "12abc" for 12: here only blanks before the number and a
    // line break after it are let through in these rows.
    QTest::newRow("56 and a letter") << "56x" << qint64(5600) << false;
    QTest::newRow("56 and another number") << "56 1" << qint64(5600) << false;
    QTest::newRow("two scripts") << u"5६"_qs << qint64(5600) << false;
    QTest::newRow("an exponent") << "5.6e1" << qint64(5600) << false;
    // The answer is 5.60, which is what a reader stopping at the second point would find, so the
    // row passes only if the rest of the text is looked at too.
    QTest::newRow("two points") << "5.6.0" << qint64(560) << false;
    QTest::newRow("two signs") << "--5" << qint64(-500) << false;
    // Marking reads letters or blanks as 0, but a retyped 0 needs a digit, so none of these last
    // four rows may match.
    QTest::newRow("a letter for 0") << "x" << qint64(0) << false;
    QTest::newRow("a blank for 0") << " " << qint64(0) << false;
    QTest::newRow("nothing for 0") << "" << qint64(0) << false;
    QTest::newRow("a point for 0") << "." << qint64(0) << false;
}

// The answer typed again after a wrong one: the number alone, in any digits the box reads.
void TestDrillMath::retypedAnswer() {
    QFETCH(QString, typed);
    QFETCH(qint64, hundredths);
    QFETCH(bool, retyped);
    QCOMPARE(arithmetic::isRetypedAnswer(typed, ExactNumber::fromHundredths(hundredths)), retyped);
}

void TestDrillMath::marksLine_data() {
    QTest::addColumn<int>("correctAnswers");
    QTest::addColumn<qint64>("attempts");
    QTest::addColumn<QString>("line");
    // Both counts carry the blank of the sign place, which makes two blanks after the slash. The
    // percentage has no such blank and keeps its two decimals, even as 0.00.
    QTest::newRow("first wrong") << 0 << qint64(1) << " 0 /  1 = 0.00 %";
    QTest::newRow("one of two") << 1 << qint64(2) << " 1 /  2 = 50.00 %";
    QTest::newRow("two of three rounds") << 2 << qint64(3) << " 2 /  3 = 66.67 %";
    QTest::newRow("three of four") << 3 << qint64(4) << " 3 /  4 = 75.00 %";
    // Exact ties round away from zero, as uneven quotients do.
    QTest::newRow("a tie rounds up") << 1 << qint64(32) << " 1 /  32 = 3.13 %";
    QTest::newRow("a tie below one percent") << 1 << qint64(800) << " 1 /  800 = 0.13 %";
    QTest::newRow("just below a tie") << 1 << qint64(33) << " 1 /  33 = 3.03 %";
    QTest::newRow("all right") << 5 << qint64(5) << " 5 /  5 = 100.00 %";
    // 5000000000 is above 2^32; cut to 32 bits it would show as 705032704. The percentage would be
    // 0.00 either way, so it is the printed count that tells.
    QTest::newRow("beyond 32 bits of attempts")
        << 1 << qint64(5000000000) << " 1 /  5000000000 = 0.00 %";
}

void TestDrillMath::marksLine() {
    QFETCH(int, correctAnswers);
    QFETCH(qint64, attempts);
    QFETCH(QString, line);
    QCOMPARE(arithmetic::marksLine(correctAnswers, attempts), line);
}

// The main function made here creates no application object, so tests added to this class cannot
// use widgets or anything else that needs one.
QTEST_APPLESS_MAIN(TestDrillMath)
#include "tst_drillmath.moc"
