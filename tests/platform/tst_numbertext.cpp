// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the number texts: reading the leading number of a typed answer exactly (scripts,
// exponents, hostile lengths), the exact number's constructors and its nearest double, the plain,
// signed and pattern forms the drill shows, and reading stored placement values.
#include "exactnumber.h"
#include "numbertext.h"

#include <QTest>
#include <cmath>
#include <limits>

using platform::ExactNumber;

namespace {

// Renders the three fields of a number for failure messages. The exponent is shown raw rather than
// applied to the digits, so two numbers that would print the same text but are stored differently
// can still be told apart.
QString describe(const ExactNumber& number) {
    return QStringLiteral("{negative %1, digits \"%2\", exponent %3}")
        .arg(number.negative)
        .arg(QString::fromStdString(number.digits))
        .arg(number.exponent);
}

// Equal values compare equal only if every number is kept in its one canonical form.
bool isCanonical(const ExactNumber& number) {
    // Zero has no digits, so its sign and exponent carry no value and must be at their defaults;
    // otherwise "-0" and "0" would be two different zeros. This branch also has to come first,
    // because front() and back() below are undefined on an empty string.
    if (number.digits.empty()) {
        return !number.negative && number.exponent == 0;
    }
    // The digits must be plain ASCII whatever script was typed, so a Devanagari digit has to be
    // converted while reading and not merely copied.
    const bool allDigits = number.digits.find_first_not_of("0123456789") == std::string::npos;
    // The digits stand behind an implied "0." and the exponent moves the point: 1000 is "1" with
    // exponent 4, 0.05 is "5" with exponent -1. A zero at either end would give the same value a
    // second form, such as "1000" with exponent 4.
    return allDigits && number.digits.front() != '0' && number.digits.back() != '0';
}

} // namespace

// Qt Test runs the private slots in order of declaration. A slot whose name ends in _data fills a
// table, and the slot of the same name without the ending runs once for each row of it, so the two
// must be renamed together. A column's name and type must also match the QFETCH that reads it.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void readLeadingNumber_data();
    void readLeadingNumber();
    void readsEqualToConstructedNumbers_data();
    void readsEqualToConstructedNumbers();
    void nearestDouble_data();
    void nearestDouble();
    void hugeExponentSaturates_data();
    void hugeExponentSaturates();
    // Has no _data partner and so runs once; its inputs are built in the code because they are far
    // too long for a table.
    void veryLongNumbers();
    void fromInteger_data();
    void fromInteger();
    void fromHundredths_data();
    void fromHundredths();
    void doubleText_data();
    void doubleText();
    void exactText_data();
    void exactText();
    void integerSignedText_data();
    void integerSignedText();
    void formatPattern_data();
    void formatPattern();
    void numberFromText_data();
    void numberFromText();
    void wholePart_data();
    void wholePart();
};

// The expected column holds the plain text of the number read, not its fields. Text that starts
// with no number gives "0", the same as a typed zero, so a caller cannot tell the two apart from
// the result.
void TestNumberText::readLeadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("integer") << "12"
                             << "12";
    QTest::newRow("leading spaces") << "   12"
                                    << "12";
    QTest::newRow("leading tab, CR and LF") << "\t\r\n 7"
                                            << "7";
    QTest::newRow("plus sign") << "+5"
                               << "5";
    QTest::newRow("minus sign") << "-5"
                                << "-5";
    QTest::newRow("spaces before the sign") << "  -5"
                                            << "-5";
    QTest::newRow("decimal") << "2.5"
                             << "2.5";
    QTest::newRow("point first") << ".5"
                                 << "0.5";
    // A sign and a point may come before the first digit, but at least one digit is needed on one
    // side of the point: "-.5" and "7." are numbers, while "." and "-." below are not.
    QTest::newRow("minus point first") << "-.5"
                                       << "-0.5";
    QTest::newRow("trailing point") << "7."
                                    << "7";
    QTest::newRow("leading zeros") << "007"
                                   << "7";
    QTest::newRow("exponent") << "1e3"
                              << "1000";
    QTest::newRow("capital exponent") << "1E3"
                                      << "1000";
    QTest::newRow("exponent with plus") << "1e+3"
                                        << "1000";
    QTest::newRow("negative exponent") << "25e-3"
                                       << "0.025";
    QTest::newRow("exponent on a decimal") << "1.5e1"
                                           << "15";
    // An "e" belongs to the number only if a digit follows it, directly or after a sign. Otherwise
    // reading falls back to the number before the "e", so "12e-" is 12 and not a failed read.
    QTest::newRow("e without digits") << "12e"
                                      << "12";
    QTest::newRow("e and sign without digits") << "12e-"
                                               << "12";
    QTest::newRow("e then a letter") << "12ex"
                                     << "12";
    QTest::newRow("stops at a line break") << "12\n"
                                           << "12";
    QTest::newRow("stops at letters") << "12abc"
                                      << "12";
    QTest::newRow("stops at an inner space") << "1 2"
                                             << "1";
    QTest::newRow("stops at a second point") << "1.2.3"
                                             << "1.2";
    QTest::newRow("stops at a comma") << "1,5"
                                      << "1";
    // White space is skipped only before the sign. After the sign a digit or a point must follow
    // at once, so "- 5" has no leading number and reads as 0 instead of -5.
    QTest::newRow("space after the sign") << "- 5"
                                          << "0";
    QTest::newRow("double sign") << "--5"
                                 << "0";
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("only spaces") << "   "
                                 << "0";
    QTest::newRow("only a line break") << "\n"
                                       << "0";
    QTest::newRow("letters") << "abc"
                             << "0";
    QTest::newRow("lone minus") << "-"
                                << "0";
    QTest::newRow("lone point") << "."
                                << "0";
    QTest::newRow("minus point") << "-."
                                 << "0";
    QTest::newRow("lone plus") << "+"
                               << "0";
    QTest::newRow("exponent alone") << "e5"
                                    << "0";
    // The minus is dropped when the value is zero, so a typed "-0" is shown as "0".
    QTest::newRow("minus zero") << "-0"
                                << "0";
    QTest::newRow("minus zero decimal") << "-0.000"
                                        << "0";
    QTest::newRow("trailing zeros") << "4.00"
                                    << "4";
    QTest::newRow("a tenth is exact") << "0.1"
                                      << "0.1";
    QTest::newRow("no binary rounding") << "0.30000000000000004"
                                        << "0.30000000000000004";
    // This value needs about 97 bits, so it comes through unchanged only if the digits are kept as
    // text and never pass through a 64-bit integer or a double.
    QTest::newRow("beyond 64 bits") << "123456789012345678901234567890"
                                    << "123456789012345678901234567890";
    QTest::newRow("devanagari") << u"\u0967\u0968"_qs << "12";
    QTest::newRow("devanagari decimal") << u"\u0967\u0968.\u096B"_qs << "12.5";
    QTest::newRow("devanagari zero and nine") << u"\u096F\u0966"_qs << "90";
    QTest::newRow("devanagari point first") << u".\u096B"_qs << "0.5";
    QTest::newRow("gujarati") << u"\u0AE9\u0AEA"_qs << "34";
    QTest::newRow("gujarati zero and nine") << u"\u0AEF\u0AE6"_qs << "90";
    QTest::newRow("gurmukhi") << u"-\u0A6B\u0A6C"_qs << "-56";
    QTest::newRow("gurmukhi zero and nine") << u"\u0A6F\u0A66"_qs << "90";
    // The first digit settles the script for the whole number, and a digit of another script ends
    // it like a letter would. The same holds after the point: in the row with decimals in another
    // script only the 1 before the point is read.
    QTest::newRow("ascii then devanagari") << u"1\u0968"_qs << "1";
    QTest::newRow("devanagari then ascii") << u"\u09672"_qs << "1";
    QTest::newRow("devanagari then gujarati") << u"\u0967\u0AE8"_qs << "1";
    QTest::newRow("decimals in another script") << u"1.\u0968"_qs << "1";
    QTest::newRow("arabic-indic is no digit") << u"\u0663"_qs << "0";
    QTest::newRow("fullwidth is no digit") << u"\uFF13"_qs << "0";
    QTest::newRow("bengali is no digit") << u"\u09E9"_qs << "0";
    // No double can hold this value, but the exact number can. Its plain text keeps the exponent
    // form, unlike 1e20 in doubleText_data, which is written out in full.
    QTest::newRow("beyond a double") << "1e999"
                                     << "1e999";
}

void TestNumberText::readLeadingNumber() {
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const ExactNumber number = platform::readLeadingNumber(text);
    QCOMPARE(platform::plainText(number), expected);
    // Checked apart from the text, because the text could look right even if the fields held
    // surplus zeros or a signed zero, and comparisons with a constructed number would then fail.
    QVERIFY2(isCanonical(number), qPrintable(describe(number)));
}

// A typed answer and a computed one reach ExactNumber by different routes, and == must still find
// them equal. Each row pairs a spelling with the constructor call that yields the same value.
void TestNumberText::readsEqualToConstructedNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<ExactNumber>("expected");

    QTest::newRow("minus zero is plain zero") << "-0" << ExactNumber{};
    // The exponent must be dropped along with the sign: a zero that kept the 7 would differ from
    // ExactNumber{}.
    QTest::newRow("minus zero with an exponent") << "-0.0e7" << ExactNumber{};
    QTest::newRow("no number is zero") << "abc" << ExactNumber{};
    QTest::newRow("4.00 is the integer 4") << "4.00" << ExactNumber::fromInteger(4);
    // Trailing zeros are removed without losing their place value. 40 is "4" with exponent 2, and
    // e-1 lowers that to 1, which is exactly what fromInteger(4) holds.
    QTest::newRow("40e-1 is the integer 4") << "40e-1" << ExactNumber::fromInteger(4);
    QTest::newRow("3.330 is 333 hundredths") << "3.330" << ExactNumber::fromHundredths(333);
    QTest::newRow("-.67 is -67 hundredths") << "-.67" << ExactNumber::fromHundredths(-67);
    QTest::newRow("2.5 typed after its answer") << "2.5\n" << ExactNumber::fromHundredths(250);
    QTest::newRow("devanagari 12 is the integer 12")
        << u"\u0967\u0968"_qs << ExactNumber::fromInteger(12);
    QTest::newRow("large product")
        << "999999998000000001" << ExactNumber::fromInteger(999999998000000001);
}

void TestNumberText::readsEqualToConstructedNumbers() {
    QFETCH(QString, text);
    QFETCH(ExactNumber, expected);

    const ExactNumber number = platform::readLeadingNumber(text);
    QVERIFY2(number == expected, qPrintable(describe(number) + " != " + describe(expected)));
}

void TestNumberText::nearestDouble_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withinDoubles");
    QTest::addColumn<double>("expected");

    const double largest = std::numeric_limits<double>::max();
    QTest::newRow("zero") << "0" << true << 0.0;
    QTest::newRow("tenth") << "0.1" << true << 0.1;
    QTest::newRow("negative") << "-2.5" << true << -2.5;
    QTest::newRow("hundredths") << "3.33" << true << 3.33;
    QTest::newRow("1e308") << "1e308" << true << 1e308;
    QTest::newRow("largest double") << "1.7976931348623157e308" << true << largest;
    // The largest double is about 1.7977e308, so 1.8e308 has no finite neighbour to round to,
    // although its exponent alone is within range.
    QTest::newRow("just beyond the largest double") << "1.8e308" << false << 0.0;
    QTest::newRow("1e309") << "1e309" << false << 0.0;
    QTest::newRow("1e999") << "1e999" << false << 0.0;
    QTest::newRow("-1e999") << "-1e999" << false << 0.0;
    QTest::newRow("smallest subnormal")
        << "4.9406564584124654e-324" << true << std::numeric_limits<double>::denorm_min();
    // Too small is treated differently from too large: the nearest double to a tiny number is 0.0,
    // so a value is returned and not an empty result.
    QTest::newRow("below every double") << "1e-400" << true << 0.0;
    QTest::newRow("1e-999") << "1e-999" << true << 0.0;
    // One more than halfway between 1 and the next double, the excess far down the digits:
    // the nearest double is the upper one.
    QTest::newRow("just above a halfway point")
        << QStringLiteral("1.00000000000000011102230246251565404236316680908203125") +
               QString(900, u'0') + u'1'
        << true << 1.0000000000000002;
}

void TestNumberText::nearestDouble() {
    QFETCH(QString, text);
    QFETCH(bool, withinDoubles);
    QFETCH(double, expected);

    const std::optional<double> value = platform::readLeadingNumber(text).toDouble();
    QCOMPARE(value.has_value(), withinDoubles);
    if (value) {
        QVERIFY(std::isfinite(*value));
        // ExactNumber::toDouble keeps the first 800 digits and marks a cut-off tail with a final
        // 1, so a number just above a halfway point whose excess lies further down still rounds
        // up, not to even as the halfway point itself would.
        // Exactly the nearest double: QCOMPARE would allow a relative difference.
        QVERIFY2(*value == expected, qPrintable(QString::number(*value, 'g', 17)));
    }
}

// Each exponent here is too large even for an unsigned 64-bit integer: twenty nines are about
// 1e20, while the limit is about 1.8e19. Reading must therefore stop at some bound while it
// gathers the exponent's digits.
void TestNumberText::hugeExponentSaturates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("large");

    QTest::newRow("positive") << "1e99999999999999999999" << true;
    QTest::newRow("negative") << "-1e99999999999999999999" << true;
    QTest::newRow("negative exponent") << "1e-99999999999999999999" << false;
    QTest::newRow("longer than any integer") << QStringLiteral("7e") + QString(5000, u'9') << true;
}

void TestNumberText::hugeExponentSaturates() {
    QFETCH(QString, text);
    QFETCH(bool, large);

    // An exponent that wrapped around would turn a huge number tiny or the other way round.
    const ExactNumber number = platform::readLeadingNumber(text);
    QVERIFY(!number.isZero());
    QCOMPARE(number.negative, text.startsWith(u'-'));
    if (large) {
        // The exact bound is left open; it only has to lie beyond a thousand million, far outside
        // the range of a double, with the sign of the typed exponent.
        QVERIFY2(number.exponent > 1'000'000'000, qPrintable(describe(number)));
        QVERIFY(!number.toDouble());
    } else {
        QVERIFY2(number.exponent < -1'000'000'000, qPrintable(describe(number)));
        // The optional must hold 0.0 and not be empty. An empty one stands for a number that is
        // too large, so mixing up the two ends would fail here.
        QCOMPARE(number.toDouble(), std::optional<double>(0.0));
    }
}

void TestNumberText::veryLongNumbers() {
    const QString nines(100'000, u'9');
    const ExactNumber whole = platform::readLeadingNumber(nines);
    QCOMPARE(whole.digits.size(), std::size_t{100'000});
    // For a whole number without trailing zeros the exponent equals the count of digits, since the
    // point stands behind the last of them.
    QCOMPARE(qint64{whole.exponent}, qint64{100'000});
    QVERIFY(!whole.toDouble());
    QCOMPARE(platform::readLeadingNumber(nines + u'x'), whole);

    const ExactNumber third =
        platform::readLeadingNumber(QStringLiteral("0.") + QString(100'000, u'3'));
    // The typed number differs from one third only after 100,000 decimals, far less than the gap
    // between neighbouring doubles, so both must round to the same double.
    QCOMPARE(third.toDouble(), std::optional<double>(1.0 / 3.0));

    const ExactNumber tiny =
        platform::readLeadingNumber(QStringLiteral("0.") + QString(100'000, u'0') + u'1');
    // Zeros between the point and the first other digit are counted in the exponent and not
    // stored: 0.1 has exponent 0, and each further zero lowers it by one.
    QCOMPARE(qint64{tiny.exponent}, qint64{-100'000});
    QCOMPARE(tiny.toDouble(), std::optional<double>(0.0));
}

void TestNumberText::fromInteger_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<qint64>("exponent");
    QTest::addColumn<double>("nearest");

    QTest::newRow("zero") << qint64{0} << false << QByteArray() << qint64{0} << 0.0;
    QTest::newRow("seven") << qint64{7} << false << QByteArray("7") << qint64{1} << 7.0;
    QTest::newRow("negative") << qint64{-42} << true << QByteArray("42") << qint64{2} << -42.0;
    QTest::newRow("trailing zeros")
        << qint64{1000} << false << QByteArray("1") << qint64{4} << 1000.0;
    // The magnitude 9223372036854775808 is one more than the largest qint64, so the value cannot
    // simply be negated before its digits are taken; that would overflow.
    QTest::newRow("most negative")
        << std::numeric_limits<qint64>::min() << true << QByteArray("9223372036854775808")
        << qint64{19} << -9223372036854775808.0;
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << false
                             << QByteArray("9223372036854775807") << qint64{19}
                             << 9223372036854775807.0;
    // 999999999 times 999999999. The fields keep the final 1, but doubles of this size are 128
    // apart, so the nearest one is 999999998000000000; the literal in the last column is rounded
    // to the same double.
    QTest::newRow("product of two 9-digit numbers")
        << qint64{999999998000000001} << false << QByteArray("999999998000000001") << qint64{18}
        << 999999998000000001.0;
}

void TestNumberText::fromInteger() {
    QFETCH(qint64, value);
    QFETCH(bool, negative);
    QFETCH(QByteArray, digits);
    QFETCH(qint64, exponent);
    QFETCH(double, nearest);

    const ExactNumber number = ExactNumber::fromInteger(value);
    QCOMPARE(number.negative, negative);
    QCOMPARE(QByteArray::fromStdString(number.digits), digits);
    QCOMPARE(qint64{number.exponent}, exponent);
    QCOMPARE(number.toDouble(), std::optional<double>(nearest));
}

void TestNumberText::fromHundredths_data() {
    QTest::addColumn<qint64>("hundredths");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("nearest");

    QTest::newRow("333") << qint64{333} << "3.33" << 3.33;
    QTest::newRow("250") << qint64{250} << "2.5" << 2.5;
    QTest::newRow("67") << qint64{67} << "0.67" << 0.67;
    // Fewer than three digits need zeros after the point: 5 is "5" with exponent 1, and dividing
    // by a hundred lowers that to -1, which is written as 0.05.
    QTest::newRow("5") << qint64{5} << "0.05" << 0.05;
    QTest::newRow("-500") << qint64{-500} << "-5" << -5.0;
    QTest::newRow("-7") << qint64{-7} << "-0.07" << -0.07;
    QTest::newRow("100") << qint64{100} << "1" << 1.0;
    QTest::newRow("0") << qint64{0} << "0" << 0.0;
    QTest::newRow("most negative")
        << std::numeric_limits<qint64>::min() << "-92233720368547758.08" << -92233720368547758.08;
}

void TestNumberText::fromHundredths() {
    QFETCH(qint64, hundredths);
    QFETCH(QString, text);
    QFETCH(double, nearest);

    const ExactNumber number = ExactNumber::fromHundredths(hundredths);
    QCOMPARE(platform::plainText(number), text);
    QVERIFY2(isCanonical(number), qPrintable(describe(number)));
    // The answer is built from hundredths and the learner's text is read: they must meet.
    QCOMPARE(number, platform::readLeadingNumber(text));
    QCOMPARE(number.toDouble(), std::optional<double>(nearest));
}

void TestNumberText::doubleText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("plain");
    // The signed form puts a space where a minus would stand, so positive and negative numbers
    // take the same room before their first digit. Zero counts as positive, and so does negative
    // zero.
    QTest::addColumn<QString>("signedForm");

    QTest::newRow("42") << 42.0 << "42"
                        << " 42";
    QTest::newRow("-5") << -5.0 << "-5"
                        << "-5";
    QTest::newRow("zero before the point") << 0.67 << "0.67"
                                           << " 0.67";
    QTest::newRow("negative fraction") << -0.25 << "-0.25"
                                       << "-0.25";
    QTest::newRow("2.5") << 2.5 << "2.5"
                         << " 2.5";
    QTest::newRow("1e20 in full") << 1e20 << "100000000000000000000"
                                  << " 100000000000000000000";
    QTest::newRow("zero") << 0.0 << "0"
                          << " 0";
    QTest::newRow("negative zero") << -0.0 << "0"
                                   << " 0";
    QTest::newRow("placement 1000") << 1000.0 << "1000"
                                    << " 1000";
    QTest::newRow("placement 1234.5") << 1234.5 << "1234.5"
                                      << " 1234.5";
    QTest::newRow("placement -15") << -15.0 << "-15"
                                   << "-15";
    // The float is widened to a double before the call, which changes no value, so no stray
    // decimals may appear in the text.
    QTest::newRow("float placement") << double{2355.0f} << "2355"
                                     << " 2355";
}

void TestNumberText::doubleText() {
    QFETCH(double, value);
    QFETCH(QString, plain);
    QFETCH(QString, signedForm);

    QCOMPARE(platform::plainText(value), plain);
    QCOMPARE(platform::signedText(value), signedForm);
}

void TestNumberText::exactText_data() {
    QTest::addColumn<ExactNumber>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("signedForm");

    // Passing through a double on the way to text would lose the final 1, so this row shows that
    // exact numbers are written from their own digits.
    QTest::newRow("large product")
        << ExactNumber::fromInteger(999999998000000001) << "999999998000000001"
        << " 999999998000000001";
    QTest::newRow("negative hundredths") << ExactNumber::fromHundredths(-67) << "-0.67"
                                         << "-0.67";
    QTest::newRow("hundredths") << ExactNumber::fromHundredths(333) << "3.33"
                                << " 3.33";
    QTest::newRow("zero") << ExactNumber{} << "0"
                          << " 0";
    QTest::newRow("read minus zero") << platform::readLeadingNumber(u"-0") << "0"
                                     << " 0";
    QTest::newRow("small fraction") << platform::readLeadingNumber(u"0.0005") << "0.0005"
                                    << " 0.0005";
}

void TestNumberText::exactText() {
    QFETCH(ExactNumber, value);
    QFETCH(QString, plain);
    QFETCH(QString, signedForm);

    QCOMPARE(platform::plainText(value), plain);
    QCOMPARE(platform::signedText(value), signedForm);
}

void TestNumberText::integerSignedText_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << qint64{0} << " 0";
    QTest::newRow("positive") << qint64{5} << " 5";
    QTest::newRow("negative") << qint64{-5} << "-5";
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "-9223372036854775808";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << " 9223372036854775807";
}

void TestNumberText::integerSignedText() {
    QFETCH(qint64, value);
    QFETCH(QString, expected);

    // qint64 and std::int64_t can be different types of the same width, as on 64-bit Linux. The
    // conversion picks the integer form of signedText, where a plain qint64 could be ambiguous
    // between that and the double form.
    QCOMPARE(platform::signedText(std::int64_t{value}), expected);
}

void TestNumberText::formatPattern_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // The comma asks for groups of three digits. Each 0 is a place that is always written and each
    // # one that is written only if needed, so 0 gives "0.00" and 75 gives "75.00".
    const QString grouped = QStringLiteral("###,##0.00");
    const QString ungrouped = QStringLiteral("###########0.00");
    QTest::newRow("75") << grouped << 75.0 << "75.00";
    QTest::newRow("100") << grouped << 100.0 << "100.00";
    QTest::newRow("two thirds of 100") << grouped << 66.666666 << "66.67";
    QTest::newRow("zero") << grouped << 0.0 << "0.00";
    QTest::newRow("grouped millions") << grouped << 1234567.891 << "1,234,567.89";
    // Grouping has to follow rounding. 999.999 has three digits before the point, but it rounds to
    // 1000.00 and then needs a comma.
    QTest::newRow("rounding adds a group") << grouped << 999.999 << "1,000.00";
    QTest::newRow("exactly a thousand") << grouped << 1000.0 << "1,000.00";
    QTest::newRow("grouped negative") << grouped << -1234.5 << "-1,234.50";
    // The sign is decided after rounding too: -0.004 becomes 0.00 at two decimals, and a minus in
    // front of that would be misleading.
    QTest::newRow("grouped negative rounding to zero") << grouped << -0.004 << "0.00";
    QTest::newRow("third") << ungrouped << 3.3333 << "3.33";
    QTest::newRow("two thirds") << ungrouped << 0.6666 << "0.67";
    QTest::newRow("one decimal") << ungrouped << 2.5 << "2.50";
    QTest::newRow("not grouped") << ungrouped << 1234567.0 << "1234567.00";
    QTest::newRow("negative") << ungrouped << -3.3333 << "-3.33";
    QTest::newRow("negative rounding to zero") << ungrouped << -0.001 << "0.00";
    QTest::newRow("negative zero") << ungrouped << -0.0 << "0.00";
}

void TestNumberText::formatPattern() {
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, expected);

    QCOMPARE(platform::formatPattern(value, pattern), expected);
}

// Here the whole text must be one number, apart from white space around it. "12abc" therefore
// gives no value, while readLeadingNumber takes the 12 from it.
void TestNumberText::numberFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<float>("expected");

    QTest::newRow("1000") << "1000" << true << 1000.0f;
    QTest::newRow("spaces around") << " 1000 " << true << 1000.0f;
    QTest::newRow("line break after") << "1000\n" << true << 1000.0f;
    QTest::newRow("fraction") << "1234.5" << true << 1234.5f;
    QTest::newRow("negative") << "-15" << true << -15.0f;
    QTest::newRow("1e38") << "1e38" << true << 1e38f;
    QTest::newRow("empty") << "" << false << 0.0f;
    QTest::newRow("only spaces") << "  " << false << 0.0f;
    QTest::newRow("letters") << "abc" << false << 0.0f;
    // Qt's own text conversions accept "nan" and "inf", so a successful conversion is not enough;
    // the result must also be finite.
    QTest::newRow("NaN") << "NaN" << false << 0.0f;
    QTest::newRow("nan") << "nan" << false << 0.0f;
    QTest::newRow("inf") << "inf" << false << 0.0f;
    QTest::newRow("-inf") << "-inf" << false << 0.0f;
    // The largest float is about 3.4e38, so 1e39 is refused although a double could hold it.
    QTest::newRow("beyond a float") << "1e39" << false << 0.0f;
    QTest::newRow("beyond a float, negative") << "-1e39" << false << 0.0f;
    QTest::newRow("beyond a double") << "1e999" << false << 0.0f;
    QTest::newRow("number then letters") << "12abc" << false << 0.0f;
    QTest::newRow("two numbers") << "12 34" << false << 0.0f;
}

void TestNumberText::numberFromText() {
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(float, expected);

    const std::optional<float> value = platform::numberFromText(text);
    QCOMPARE(value.has_value(), isNumber);
    if (value) {
        QCOMPARE(*value, expected);
    }
}

void TestNumberText::wholePart_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    QTest::newRow("3.7") << 3.7 << 3.0;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("just below ten") << 9.999999 << 9.0;
    QTest::newRow("whole") << 5.0 << 5.0;
    // Rounds towards minus infinity, not towards zero: cutting off the decimals of -3.2 would give
    // -3.
    QTest::newRow("negative goes down") << -3.2 << -4.0;
}

void TestNumberText::wholePart() {
    QFETCH(double, value);
    QFETCH(double, expected);

    QCOMPARE(platform::wholePart(value), expected);
}

// Runs the tests without creating an application object, which is enough as nothing here needs an
// event loop. The .moc file included below holds the meta-object code for the class; because
// Q_OBJECT is used in a .cpp file, the build would not link without it.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
