// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text in a display font is drawn from its bundled typeface alone, with no fallback typeface to
// stand in for a missing glyph: every caption, message and language name of every language
// must therefore be whole in its own typeface, or it would show empty boxes.
#include "displayfont.h"
#include "languagecaptions.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

class TestDisplayFonts : public QObject {
    Q_OBJECT
private slots:
    void textIsWholeInItsTypeface_data();
    void textIsWholeInItsTypeface();
};

void TestDisplayFonts::textIsWholeInItsTypeface_data() {
    QTest::addColumn<QByteArray>("fontName");
    QTest::addColumn<double>("size");
    QTest::addColumn<QByteArray>("caption");
    // The language options, each in its own display font whatever the language.
    QTest::newRow("option Hindi") << QByteArray("Movane") << 15.75 << QByteArray("ihndI");
    QTest::newRow("option Marathi") << QByteArray("Trelvik05") << 14.25 << QByteArray("marazI");
    QTest::newRow("option Gujarati") << QByteArray("Bodrane_01") << 12.75 << QByteArray("gaujratI");
    QTest::newRow("option Gurmukhi") << QByteArray("Quenvel01") << 12.0 << QByteArray("gurmuKI");
    for (const captions::LanguageCaptions& row : captions::languageTable) {
        const QByteArray language = QString::fromUtf16(row.language).toLatin1();
        using Captions = captions::ControlCaptions;
        const std::pair<const char*, captions::ControlCaption Captions::*> controls[]{
            {"lblWrong", &Captions::lblWrong},   {"lblDigits", &Captions::lblDigits},
            {"lblAnswer", &Captions::lblAnswer}, {"lblMarksMessage", &Captions::lblMarksMessage},
            {"cmdCheck", &Captions::cmdCheck},   {"cmdNext", &Captions::cmdNext},
            {"cmdExit", &Captions::cmdExit},
        };
        for (const auto& [name, member] : controls) {
            const captions::ControlCaption& caption = row.controls.*member;
            QTest::addRow("%s %s", language.constData(), name)
                << QByteArray(row.fontName) << caption.fontSize << QByteArray(caption.caption);
        }
        for (std::size_t index = 0; index < row.messages.size(); ++index) {
            QTest::addRow("%s message %zu", language.constData(), index)
                << QByteArray(row.messageFontName) << row.messageFontSize
                << QByteArray(row.messages[index]);
        }
    }
}

void TestDisplayFonts::textIsWholeInItsTypeface() {
    QFETCH(QByteArray, fontName);
    QFETCH(double, size);
    QFETCH(QByteArray, caption);
    const QFont font = platform::fontFor(fontName, size, QFont());
    if (platform::displayFontFor(fontName).script == platform::Script::Latin) {
        QVERIFY(!(font.styleStrategy() & QFont::NoFontMerging)); // Latin text may fall back
        return;
    }
    QVERIFY(font.styleStrategy() & QFont::NoFontMerging);
    const QFontMetricsF metrics(font);
    // An access key's "&" is not drawn.
    const QString text = platform::displayTextFor(fontName, caption).remove(u'&');
    QVERIFY(!text.isEmpty());
    for (const char32_t code : text.toUcs4()) {
        QVERIFY2(metrics.inFontUcs4(code),
                 qPrintable(QStringLiteral("U+%1 of \"%2\" is not in %3")
                                .arg(quint32(code), 4, 16, QLatin1Char('0'))
                                .arg(text, font.families().value(0))));
    }
}

QTEST_MAIN(TestDisplayFonts)
#include "tst_displayfonts.moc"
