// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the system's bytes as text: every byte sequence, UTF-8 or not, comes back as it
// went in, so two names that differ only in bytes that are not UTF-8 stay two names; and text
// shown to a reader writes out what cannot be seen or turns the text around, with nothing two
// different texts could both be shown as.
#include "systemtext.h"

#include <QTest>

// Checks the platform functions that turn bytes into text and back, judge whether bytes are UTF-8,
// and write bytes or text out for a reader. Each slot whose name ends in _data fills a table, and
// the slot of the same name runs once per row. The two slots without a table sweep byte
// combinations and compare a fixed list of names. The slots share no state, so each can run alone.
class TestSystemText : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void everyByteComesBack();
    void utf8_data();
    void utf8();
    void shown_data();
    void shown();
    void shownAreDifferent();
};

void TestSystemText::roundTrip_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text"); // what the text holds, as UTF-16 units in hexadecimal
    QTest::newRow("ASCII") << QByteArray("asha.csv") << "61 73 68 61 2e 63 73 76";
    QTest::newRow("Devanagari") << QByteArray("\xe0\xa4\x85") << "905";
    QTest::newRow("beyond the BMP") << QByteArray("\xf0\x9f\x98\x80") << "d83d de00";
    // A byte that cannot be decoded is kept as the lone low surrogate 0xdc00 plus the byte, here
    // 0xdc00 + 0xff = 0xdcff. Valid UTF-8 never decodes to a lone surrogate, so a kept byte cannot
    // be taken for a character.
    QTest::newRow("a byte that is no UTF-8") << QByteArray("\xff.") << "dcff 2e";
    QTest::newRow("the replacement character itself") << QByteArray("\xef\xbf\xbd") << "fffd";
    // 0xc3 announces a two-byte sequence, but the parenthesis is no continuation byte: only the
    // lead is kept, and 0x28 is still read as itself.
    QTest::newRow("a lead without its continuation") << QByteArray("\xc3(") << "dcc3 28";
    QTest::newRow("a sequence cut short") << QByteArray("\xe0\xa4") << "dce0 dca4";
    // Decoded carelessly these two bytes would give 0x2f, the slash, and the way back would then
    // write one byte instead of two.
    QTest::newRow("an overlong slash") << QByteArray("\xc0\xaf") << "dcc0 dcaf";
    QTest::newRow("a surrogate's UTF-8") << QByteArray("\xed\xa0\x80") << "dced dca0 dc80";
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << "dcf4 dc90 dc80 dc80";
    // Read leniently, these bytes would give U+DCFF, the very unit that stands for a kept 0xff.
    // Two different inputs would then share one text, so each of the three bytes has to be kept by
    // itself.
    QTest::newRow("a kept byte's own code in UTF-8")
        << QByteArray("\xed\xb3\xbf") << "dced dcb3 dcbf";
}

void TestSystemText::roundTrip() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString made = platform::textOfBytes(bytes);
    QStringList units;
    // The loop goes over UTF-16 units, not characters, so an emoji gives two entries. The numbers
    // are not padded: U+0905 becomes "905".
    for (const QChar unit : made) {
        units << QString::number(unit.unicode(), 16);
    }
    QCOMPARE(units.join(u' '), text);
    QCOMPARE(platform::bytesOfText(made), bytes);
}

// Every byte, alone and after each lead byte, comes back.
void TestSystemText::everyByteComesBack() {
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            // The two fixed continuation bytes let longer sequences complete: e0 a4 80 is a whole
            // character with bf left over, and f0 9f 80 bf is one character of four bytes.
            const char raw[]{char(first), char(second), '\x80', '\xbf'};
            // The length is passed because the array has no terminator and its first two bytes may
            // be zero.
            const QByteArray bytes(raw, sizeof raw);
            QCOMPARE(platform::bytesOfText(platform::textOfBytes(bytes)), bytes);
        }
    }
}

void TestSystemText::utf8_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("long ASCII") << QByteArray(100, 'a') << true;
    QTest::newRow("ASCII then a stray byte") << QByteArray(17, 'a') + '\x80' << false;
    QTest::newRow("Gujarati and emoji") << QByteArray("\xe0\xab\xa7 \xf0\x9f\x98\x80") << true;
    QTest::newRow("cut short at the end") << QByteArray(9, 'a') + "\xe0\xab" << false;
    // These bytes would decode to U+DC00, and UTF-8 does not allow surrogates.
    QTest::newRow("a surrogate") << QByteArray("\xed\xb0\x80") << false;
}

void TestSystemText::utf8() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(platform::isUtf8(bytes), valid);
}

void TestSystemText::shown_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a name") << QByteArray("asha") << "asha";
    QTest::newRow("Indian scripts")
        << QByteArray("\xe0\xa4\x86\xe0\xa4\xb6\xe0\xa4\xbe") << QString::fromUtf8("आशा");
    QTest::newRow("a space") << QByteArray("a b") << "a b";
    QTest::newRow("a zero-width space") << QByteArray("asha\xe2\x80\x8b") << "asha\\u{200b}";
    // The literal is in two pieces because a hexadecimal escape takes in every hex digit after it:
    // joined, the "a" of "ahsa" would become part of \xae. The rows with a "b" after an escape are
    // split for the same reason.
    QTest::newRow("a right-to-left override") << QByteArray("\xe2\x80\xae"
                                                            "ahsa")
                                              << "\\u{202e}ahsa";
    QTest::newRow("an isolate") << QByteArray("\xe2\x81\xa6x") << "\\u{2066}x";
    QTest::newRow("escape and bell") << QByteArray("\x1b]0;x\x07") << "\\u{001b}]0;x\\u{0007}";
    QTest::newRow("a tab and a line feed") << QByteArray("a\tb\n") << "a\\u{0009}b\\u{000a}";
    QTest::newRow("a no-break space") << QByteArray("a\xc2\xa0"
                                                    "b")
                                      << "a\\u{00a0}b";
    QTest::newRow("a soft hyphen") << QByteArray("a\xc2\xad"
                                                 "b")
                                   << "a\\u{00ad}b";
    QTest::newRow("a variation selector") << QByteArray("a\xef\xb8\x8f") << "a\\u{fe0f}";
    QTest::newRow("a Hangul filler") << QByteArray("\xe3\x85\xa4") << "\\u{3164}";
    QTest::newRow("a tag character") << QByteArray("\xf3\xa0\x80\x81") << "\\u{e0001}";
    QTest::newRow("private use") << QByteArray("\xee\x80\x80") << "\\u{e000}";
    QTest::newRow("a byte that is no UTF-8") << QByteArray("\xff.csv") << "\\xff.csv";
    QTest::newRow("the replacement character")
        << QByteArray("\xef\xbf\xbd.csv") << QString::fromUtf8("\xef\xbf\xbd.csv");
    QTest::newRow("a backslash alone") << QByteArray("DOMAIN\\asha") << "DOMAIN\\asha";
    QTest::newRow("a backslash at the end") << QByteArray("a\\") << "a\\";
    // A backslash is doubled only where what follows would read as an escape. The final \x has no
    // hex digits after it, so it stays single.
    QTest::newRow("a backslash before an escape's letters")
        << QByteArray("\\u{41} \\xff \\x") << "\\\\u{41} \\\\xff \\x";
    // Two backslashes are shown as three: the first is doubled because another follows it, the
    // last stands at the end and stays single.
    QTest::newRow("two backslashes") << QByteArray("\\\\") << "\\\\\\";
    QTest::newRow("a backslash before a hidden character")
        << QByteArray("\\\xe2\x80\x8b") << "\\\\\\u{200b}";
    QTest::newRow("a backslash before a byte that is no UTF-8")
        << QByteArray("\\\xff") << "\\\\\\xff";
}

void TestSystemText::shown() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(platform::shownBytes(bytes), shown);
    // The same result is expected by way of the text, where a byte that is not UTF-8 arrives as
    // its kept surrogate and must still be shown as \xff.
    QCOMPARE(platform::shownText(platform::textOfBytes(bytes)), shown);
}

// Texts that look alike, or that a careless escape would show alike, are shown differently.
void TestSystemText::shownAreDifferent() {
    const QList<QByteArray> names{
        "asha",           "asha\xe2\x80\x8b",
        "asha\\u{200b}",  "asha\\\\u{200b}",
        "asha\\",         "asha\\\\",
        "\xff",           "\xef\xbf\xbd",
        "\\xff",          "\\\\xff",
        "\\\xe2\x80\x8b", "\\\\\xe2\x80\x8b",
        "a\xc2\xa0",      "a ",
    };
    QSet<QString> shown;
    for (const QByteArray& name : names) {
        shown.insert(platform::shownBytes(name));
    }
    // A set drops duplicates, so the sizes agree only if no two names are shown alike.
    QCOMPARE(shown.size(), names.size());
}

QTEST_APPLESS_MAIN(TestSystemText)
#include "tst_systemtext.moc"
