// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the display-font glyph tables: the captions come out as the exact Unicode text Qt has
// to shape, odd code sequences convert predictably, and no byte string can break the conversion.
#include "glyphtable.h"

#include <QRandomGenerator>
#include <QTest>

using platform::Script;

namespace {

constexpr Script indianScripts[] = {Script::Devanagari, Script::Gujarati, Script::Gurmukhi};

QByteArray allBytes() {
    QByteArray bytes(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        bytes[i] = char(i);
    return bytes;
}

} // namespace

class TestGlyphTable : public QObject {
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void unusualSequences_data();
    void unusualSequences();
    void codesOutsideTheTable_data();
    void codesOutsideTheTable();
    void cp1252_data();
    void cp1252();
    void cp1252KeepsLatin1Elsewhere();
    void latinScriptIsCp1252();
    void everySingleByteConverts();
    void randomBytesConvert();
    void longInputs_data();
    void longInputs();
};

void TestGlyphTable::captions_data() {
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("expected");

    const auto dev = Script::Devanagari;
    const auto guj = Script::Gujarati;
    const auto gur = Script::Gurmukhi;

    // हिन्दी: the short i sits after ह, the whole consonant it was typed before.
    QTest::newRow("dev ihndI") << QByteArray("ihndI") << dev
                               << QStringLiteral("\u0939\u093F\u0928\u094D\u0926\u0940");
    QTest::newRow("dev marazI") << QByteArray("marazI") << dev
                                << QStringLiteral("\u092E\u0930\u093E\u0920\u0940");
    QTest::newRow("guj gaujratI") << QByteArray("gaujratI") << guj
                                  << QStringLiteral("\u0A97\u0AC1\u0A9C\u0AB0\u0ABE\u0AA4\u0AC0");
    QTest::newRow("gur gurmuKI") << QByteArray("gurmuKI") << gur
                                 << QStringLiteral("\u0A17\u0A41\u0A30\u0A2E\u0A41\u0A16\u0A40");

    QTest::newRow("dev galat") << QByteArray("galat") << dev
                               << QStringLiteral("\u0917\u0932\u0924");
    QTest::newRow("guj galat") << QByteArray("galat") << guj
                               << QStringLiteral("\u0A97\u0AB2\u0AA4");
    QTest::newRow("gur glt") << QByteArray("glt") << gur << QStringLiteral("\u0A17\u0A32\u0A24");

    // संख्या के अंक: "#" without its stem stays the half form ख्.
    QTest::newRow("dev saM#yaa ko AMk")
        << QByteArray("saM#yaa ko AMk") << dev
        << QStringLiteral("\u0938\u0902\u0916\u094D\u092F\u093E \u0915\u0947 \u0905\u0902\u0915");
    QTest::newRow("guj AMk") << QByteArray("AMk") << guj << QStringLiteral("\u0A85\u0A82\u0A95");
    QTest::newRow("gur igntI ko AMk")
        << QByteArray("igntI ko AMk") << gur
        << QStringLiteral("\u0A17\u0A3F\u0A28\u0A24\u0A40 \u0A15\u0A47 \u0A05\u0A70\u0A15");

    // उत्तर: the completed "<" is the whole conjunct त्त; in Gurmukhi Þ before t is the addak.
    QTest::newRow("dev ]<ar") << QByteArray("]<ar") << dev
                              << QStringLiteral("\u0909\u0924\u094D\u0924\u0930");
    QTest::newRow("guj ]<ar") << QByteArray("]<ar") << guj
                              << QStringLiteral("\u0A89\u0AA4\u0ACD\u0AA4\u0AB0");
    QTest::newRow("gur ]Þtr") << QByteArray("]\xDE"
                                            "tr")
                              << gur << QStringLiteral("\u0A09\u0A71\u0A24\u0A30");

    // प्राप्त अंक: the stem after the subjoined ra is the aa sign, not a completion.
    QTest::newRow("dev p`aPt AMk")
        << QByteArray("p`aPt AMk") << dev
        << QStringLiteral("\u092A\u094D\u0930\u093E\u092A\u094D\u0924 \u0905\u0902\u0915");
    QTest::newRow("guj p`aPt AMk")
        << QByteArray("p`aPt AMk") << guj
        << QStringLiteral("\u0AAA\u0ACD\u0AB0\u0ABE\u0AAA\u0ACD\u0AA4 \u0A85\u0A82\u0A95");
    QTest::newRow("gur imlo nÞbr")
        << QByteArray("imlo n\xDE"
                      "br")
        << gur << QStringLiteral("\u0A2E\u0A3F\u0A32\u0A47 \u0A28\u0A70\u0A2C\u0A30");

    // जाँच करें: j is a half form in Devanagari but whole in Gujarati, hence one stem fewer.
    QTest::newRow("dev jaa^ca kroM")
        << QByteArray("jaa^ca kroM") << dev
        << QStringLiteral("\u091C\u093E\u0901\u091A \u0915\u0930\u0947\u0902");
    QTest::newRow("guj ja^ca kroM")
        << QByteArray("ja^ca kroM") << guj
        << QStringLiteral("\u0A9C\u0ABE\u0A81\u0A9A \u0A95\u0AB0\u0AC7\u0A82");
    QTest::newRow("gur ja^c krÜ") << QByteArray("ja^c kr\xDC") << gur
                                  << QStringLiteral("\u0A1C\u0A3E\u0A02\u0A1A \u0A15\u0A30\u0A4B");

    QTest::newRow("dev Agalaa") << QByteArray("Agalaa") << dev
                                << QStringLiteral("\u0905\u0917\u0932\u093E");
    QTest::newRow("guj Agalaa") << QByteArray("Agalaa") << guj
                                << QStringLiteral("\u0A85\u0A97\u0AB2\u0ABE");
    QTest::newRow("gur Agla") << QByteArray("Agla") << gur
                              << QStringLiteral("\u0A05\u0A17\u0A32\u0A3E");

    QTest::newRow("dev samaaPt") << QByteArray("samaaPt") << dev
                                 << QStringLiteral("\u0938\u092E\u093E\u092A\u094D\u0924");
    QTest::newRow("guj samaaPt") << QByteArray("samaaPt") << guj
                                 << QStringLiteral("\u0AB8\u0AAE\u0ABE\u0AAA\u0ACD\u0AA4");
    QTest::newRow("gur Ktm") << QByteArray("Ktm") << gur << QStringLiteral("\u0A16\u0A24\u0A2E");

    // जोड़ लगायें: aa + e is the o sign, and the "," is the nukta of ड, not a comma.
    QTest::newRow("dev jaaoD, lagaayaoM")
        << QByteArray("jaaoD, lagaayaoM") << dev
        << QStringLiteral("\u091C\u094B\u0921\u093C \u0932\u0917\u093E\u092F\u0947\u0902");
    QTest::newRow("guj jaoD, lagaayaoM")
        << QByteArray("jaoD, lagaayaoM") << guj
        << QStringLiteral("\u0A9C\u0ACB\u0AA1\u0ABC \u0AB2\u0A97\u0ABE\u0AAF\u0AC7\u0A82");
    // ਜੋੜੋ: the o sign followed by the e sign on one letter is still the o sign.
    QTest::newRow("gur jÜoDÜ") << QByteArray("j\xDC"
                                             "oD\xDC")
                               << gur << QStringLiteral("\u0A1C\u0A4B\u0A5C\u0A4B");

    QTest::newRow("dev GaTayaoM") << QByteArray("GaTayaoM") << dev
                                  << QStringLiteral("\u0918\u091F\u093E\u092F\u0947\u0902");
    QTest::newRow("guj GaTayaoM") << QByteArray("GaTayaoM") << guj
                                  << QStringLiteral("\u0A98\u0A9F\u0ABE\u0AAF\u0AC7\u0A82");
    // ਘਟਾਓ: ੳ with the o sign is the letter ਓ.
    QTest::newRow("gur GTayÜ") << QByteArray("GTay\xDC") << gur
                               << QStringLiteral("\u0A18\u0A1F\u0A3E\u0A13");

    QTest::newRow("dev gauNaa kroM")
        << QByteArray("gauNaa kroM") << dev
        << QStringLiteral("\u0917\u0941\u0923\u093E \u0915\u0930\u0947\u0902");
    QTest::newRow("guj gauNaa kroM")
        << QByteArray("gauNaa kroM") << guj
        << QStringLiteral("\u0A97\u0AC1\u0AA3\u0ABE \u0A95\u0AB0\u0AC7\u0A82");
    QTest::newRow("gur guNa krÜ") << QByteArray("guNa kr\xDC") << gur
                                  << QStringLiteral("\u0A17\u0A41\u0A23\u0A3E \u0A15\u0A30\u0A4B");

    QTest::newRow("dev Baaga doM") << QByteArray("Baaga doM") << dev
                                   << QStringLiteral("\u092D\u093E\u0917 \u0926\u0947\u0902");
    QTest::newRow("guj Baaga doM") << QByteArray("Baaga doM") << guj
                                   << QStringLiteral("\u0AAD\u0ABE\u0A97 \u0AA6\u0AC7\u0A82");
    QTest::newRow("gur Bag doÜ") << QByteArray("Bag do\xDC") << gur
                                 << QStringLiteral("\u0A2D\u0A3E\u0A17 \u0A26\u0A4B");
}

void TestGlyphTable::captions() {
    QFETCH(QByteArray, codes);
    QFETCH(Script, script);
    QFETCH(QString, expected);

    QCOMPARE(platform::glyphsToUnicode(script, codes), expected);
}

// Sequences no caption uses today but a translator may type. Where the fonts give no answer, the
// conversion keeps each code's text and the typed order, so the shaper shows the stray mark.
void TestGlyphTable::unusualSequences_data() {
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("expected");

    const auto dev = Script::Devanagari;
    const auto gur = Script::Gurmukhi;

    QTest::newRow("empty") << QByteArray() << dev << QString();

    // The short i goes after the whole cluster typed after it: स्कि, क्रि, ड़ि, सि.
    QTest::newRow("short i over a conjunct")
        << QByteArray("isk") << dev << QStringLiteral("\u0938\u094D\u0915\u093F");
    QTest::newRow("short i over a subjoined ra")
        << QByteArray("ik`") << dev << QStringLiteral("\u0915\u094D\u0930\u093F");
    QTest::newRow("short i over a nukta")
        << QByteArray("iD,") << dev << QStringLiteral("\u0921\u093C\u093F");
    QTest::newRow("short i over a completed half form")
        << QByteArray("isa") << dev << QStringLiteral("\u0938\u093F");
    QTest::newRow("short i before the next consonant")
        << QByteArray("iktk") << dev << QStringLiteral("\u0915\u093F\u0924\u0915");
    // With no consonant to move over, the short i stays where it was typed.
    QTest::newRow("short i before a space")
        << QByteArray("i k") << dev << QStringLiteral("\u093F \u0915");
    QTest::newRow("short i at the end")
        << QByteArray("ki") << dev << QStringLiteral("\u0915\u093F");
    QTest::newRow("short i alone") << QByteArray("i") << gur << QStringLiteral("\u0A3F");

    // A stem with no half form before it is the aa sign, even at the start.
    QTest::newRow("lone stem") << QByteArray("a") << dev << QStringLiteral("\u093E");
    QTest::newRow("lone nukta") << QByteArray(",") << dev << QStringLiteral("\u093C");
    QTest::newRow("half form at the end")
        << QByteArray("n") << dev << QStringLiteral("\u0928\u094D");
    // The nukta belongs to the consonant, so it goes before a half form's virama (ज़्द), and a
    // stem after it still completes the half form (ज़).
    QTest::newRow("nukta on a half form")
        << QByteArray("j,d") << dev << QStringLiteral("\u091C\u093C\u094D\u0926");
    QTest::newRow("nukta on a completed half form")
        << QByteArray("j,a") << dev << QStringLiteral("\u091C\u093C");
    // Only aa then e draws the o sign; e then aa are two signs.
    QTest::newRow("e sign then stem")
        << QByteArray("koa") << dev << QStringLiteral("\u0915\u0947\u093E");
    QTest::newRow("stem completes before it merges")
        << QByteArray("jao") << dev << QStringLiteral("\u091C\u0947");

    QTest::newRow("tippi at the end")
        << QByteArray("n\xDE") << gur << QStringLiteral("\u0A28\u0A70");
    // NUL is an ordinary code: it must not pass for the code a mark changes before.
    QTest::newRow("sign before NUL")
        << QByteArray("ka\0", 3) << gur << QStringLiteral("\u0A15\u0A3E") + QChar(u'\0');
    QTest::newRow("addak only directly before t") << QByteArray("n\xDE"
                                                                " t")
                                                  << gur << QStringLiteral("\u0A28\u0A70 \u0A24");
    QTest::newRow("ura with e and o signs")
        << QByteArray("yo\xDC") << gur << QStringLiteral("\u0A13");
    QTest::newRow("ura with o and e signs") << QByteArray("y\xDC"
                                                          "o")
                                            << gur << QStringLiteral("\u0A13");
    QTest::newRow("ura with the e sign alone")
        << QByteArray("yo") << gur << QStringLiteral("\u0A73\u0A47");
}

void TestGlyphTable::unusualSequences() {
    QFETCH(QByteArray, codes);
    QFETCH(Script, script);
    QFETCH(QString, expected);

    QCOMPARE(platform::glyphsToUnicode(script, codes), expected);
}

// Digits, punctuation and codes that belong to another script's font are code page 1252 text.
void TestGlyphTable::codesOutsideTheTable_data() {
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("expected");

    QTest::newRow("sum") << QByteArray("12 + 3 = 15?") << Script::Devanagari
                         << QStringLiteral("12 + 3 = 15?");
    QTest::newRow("euro") << QByteArray("\x80") << Script::Gujarati << QStringLiteral("\u20AC");
    QTest::newRow("h has no Gujarati glyph")
        << QByteArray("h") << Script::Gujarati << QStringLiteral("h");
    QTest::newRow("o sign code outside Gurmukhi")
        << QByteArray("k\xDC") << Script::Devanagari << QStringLiteral("\u0915\u00DC");
    QTest::newRow("comma is no Gurmukhi nukta")
        << QByteArray("k, k") << Script::Gurmukhi << QStringLiteral("\u0A15, \u0A15");
    QTest::newRow("NUL") << QByteArray("k\0k", 3) << Script::Devanagari
                         << QStringLiteral("\u0915") + QChar(u'\0') + QStringLiteral("\u0915");
}

void TestGlyphTable::codesOutsideTheTable() {
    QFETCH(QByteArray, codes);
    QFETCH(Script, script);
    QFETCH(QString, expected);

    QCOMPARE(platform::glyphsToUnicode(script, codes), expected);
}

// Every code where code page 1252 differs from Latin-1, as the code page's chart gives it, and a
// few where it does not.
void TestGlyphTable::cp1252_data() {
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QChar>("expected");

    QTest::newRow("0x80 euro") << QByteArray("\x80") << QChar(0x20AC);
    QTest::newRow("0x82 single low quote") << QByteArray("\x82") << QChar(0x201A);
    QTest::newRow("0x83 f with hook") << QByteArray("\x83") << QChar(0x0192);
    QTest::newRow("0x84 double low quote") << QByteArray("\x84") << QChar(0x201E);
    QTest::newRow("0x85 ellipsis") << QByteArray("\x85") << QChar(0x2026);
    QTest::newRow("0x86 dagger") << QByteArray("\x86") << QChar(0x2020);
    QTest::newRow("0x87 double dagger") << QByteArray("\x87") << QChar(0x2021);
    QTest::newRow("0x88 circumflex") << QByteArray("\x88") << QChar(0x02C6);
    QTest::newRow("0x89 per mille") << QByteArray("\x89") << QChar(0x2030);
    QTest::newRow("0x8A S caron") << QByteArray("\x8A") << QChar(0x0160);
    QTest::newRow("0x8B single left angle quote") << QByteArray("\x8B") << QChar(0x2039);
    QTest::newRow("0x8C OE") << QByteArray("\x8C") << QChar(0x0152);
    QTest::newRow("0x8E Z caron") << QByteArray("\x8E") << QChar(0x017D);
    QTest::newRow("0x91 left single quote") << QByteArray("\x91") << QChar(0x2018);
    QTest::newRow("0x92 right single quote") << QByteArray("\x92") << QChar(0x2019);
    QTest::newRow("0x93 left double quote") << QByteArray("\x93") << QChar(0x201C);
    QTest::newRow("0x94 right double quote") << QByteArray("\x94") << QChar(0x201D);
    QTest::newRow("0x95 bullet") << QByteArray("\x95") << QChar(0x2022);
    QTest::newRow("0x96 en dash") << QByteArray("\x96") << QChar(0x2013);
    QTest::newRow("0x97 em dash") << QByteArray("\x97") << QChar(0x2014);
    QTest::newRow("0x98 small tilde") << QByteArray("\x98") << QChar(0x02DC);
    QTest::newRow("0x99 trade mark") << QByteArray("\x99") << QChar(0x2122);
    QTest::newRow("0x9A s caron") << QByteArray("\x9A") << QChar(0x0161);
    QTest::newRow("0x9B single right angle quote") << QByteArray("\x9B") << QChar(0x203A);
    QTest::newRow("0x9C oe") << QByteArray("\x9C") << QChar(0x0153);
    QTest::newRow("0x9E z caron") << QByteArray("\x9E") << QChar(0x017E);
    QTest::newRow("0x9F Y diaeresis") << QByteArray("\x9F") << QChar(0x0178);
    QTest::newRow("0xA0 no-break space") << QByteArray("\xA0") << QChar(0x00A0);
    QTest::newRow("0xDE thorn") << QByteArray("\xDE") << QChar(0x00DE);
    QTest::newRow("0xF7 division") << QByteArray("\xF7") << QChar(0x00F7);
    for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
        QTest::addRow("0x%02X undefined", uint(uchar(undefined)))
            << QByteArray(1, undefined) << QChar(QChar::ReplacementCharacter);
}

void TestGlyphTable::cp1252() {
    QFETCH(QByteArray, byte);
    QFETCH(QChar, expected);

    QCOMPARE(platform::cp1252ToUnicode(byte), QString(expected));
    // Captions in a Latin display font are these characters too.
    QCOMPARE(platform::glyphsToUnicode(Script::Latin, byte), QString(expected));
}

void TestGlyphTable::cp1252KeepsLatin1Elsewhere() {
    const QString text = platform::cp1252ToUnicode(allBytes());
    QCOMPARE(text.size(), 256);
    for (int i = 0; i < 256; ++i) {
        if (i >= 0x80 && i <= 0x9F)
            QVERIFY2(text[i].unicode() > 0xFF, qPrintable(QString::number(i, 16)));
        else
            QCOMPARE(text[i].unicode(), char16_t(i));
    }
}

void TestGlyphTable::latinScriptIsCp1252() {
    const QByteArray bytes = allBytes();
    QCOMPARE(platform::glyphsToUnicode(Script::Latin, bytes), platform::cp1252ToUnicode(bytes));
}

void TestGlyphTable::everySingleByteConverts() {
    for (const Script script : indianScripts) {
        for (int i = 0; i < 256; ++i) {
            const QString text = platform::glyphsToUnicode(script, QByteArray(1, char(i)));
            const QByteArray what =
                QByteArray::number(int(script)) + " byte 0x" + QByteArray::number(i, 16);
            QVERIFY2(!text.isEmpty(), what);
            QVERIFY2(text.isValidUtf16(), what);
        }
    }
}

// Strings mostly made of table codes drive the cluster and merge logic through odd states;
// arbitrary bytes mixed in cover everything else.
void TestGlyphTable::randomBytesConvert() {
    static constexpr char tableCodes[] = "AaiIuoM^`,<#]kKhdDtTzrpPsmgljyncGNBb \xDC\xDE";
    QRandomGenerator random(20240611);
    for (int round = 0; round < 3000; ++round) {
        QByteArray codes(random.bounded(48), Qt::Uninitialized);
        for (char& code : codes)
            code = random.bounded(4) == 0 ? char(random.bounded(256))
                                          : tableCodes[random.bounded(int(sizeof tableCodes) - 1)];
        for (const Script script : indianScripts) {
            const QString text = platform::glyphsToUnicode(script, codes);
            QVERIFY2(text.isValidUtf16(), codes.toHex().constData());
            // The longest text of one code is the half form of a conjunct, त्त्.
            QVERIFY2(text.size() <= 4 * codes.size(), codes.toHex().constData());
        }
    }
}

// Long runs of codes that hold or merge text would expose any work that grows faster than the
// input; the results are exact so the runs also check that nothing is lost on the way.
void TestGlyphTable::longInputs_data() {
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("expectedUnit");

    QTest::newRow("consonant after short i")
        << QByteArray("ik") << Script::Devanagari << QStringLiteral("\u0915\u093F");
    QTest::newRow("o sign") << QByteArray("kao") << Script::Gujarati
                            << QStringLiteral("\u0A95\u0ACB");
    QTest::newRow("ura o") << QByteArray("y\xDC"
                                         "o")
                           << Script::Gurmukhi << QStringLiteral("\u0A13");
    QTest::newRow("short i without consonants")
        << QByteArray("i") << Script::Gurmukhi << QStringLiteral("\u0A3F");
    QTest::newRow("nukta on half forms")
        << QByteArray("j,") << Script::Devanagari << QStringLiteral("\u091C\u093C\u094D");
}

void TestGlyphTable::longInputs() {
    QFETCH(QByteArray, unit);
    QFETCH(Script, script);
    QFETCH(QString, expectedUnit);

    constexpr int repeats = 1 << 18;
    QCOMPARE(platform::glyphsToUnicode(script, unit.repeated(repeats)),
             expectedUnit.repeated(repeats));
}

QTEST_APPLESS_MAIN(TestGlyphTable)

#include "tst_glyphtable.moc"
