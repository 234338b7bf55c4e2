// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the captioned controls (labels, command buttons and option buttons) on the real
// widgets: the caption's 8-bit display-font codes read back, the font's name and size read back
// and drawn, the caption shown and named in its font's script, access key marks, and a label
// that sizes itself keeping its aligned edge.
#include "commandbutton.h"
#include "label.h"
#include "optionbutton.h"

#include <QFontInfo>
#include <QTest>
#include <array>
#include <functional>
#include <memory>

namespace {

// Drives three kinds of widget through the one CaptionedControl interface and checks the outcome
// on the Qt side: the text, the accessible name, the font and the geometry. The data functions
// mostly use addKindRows, which repeats a row for each kind, and the test then has makeControl
// build a fresh control for that row. Several rows swap the order in which font, size and caption
// are set, since the result must not depend on it. The last test works on a label alone, inside a
// shown window, because it concerns position.
enum class ControlKind { Label, CommandButton, OptionButton };

// Two views of one object: `widget` owns it and `control` is the same object seen through its
// caption interface. `control` is therefore valid only while `widget` lives.
struct Captioned {
    std::unique_ptr<QWidget> widget;
    platform::CaptionedControl* control = nullptr;

    // What the widget shows, "&" marks included.
    QString shownText() const {
        // A label and a button have no common base class with a text, so the label is tried first
        // and whatever is not one is taken to be a button. A new kind has to fit one of the two.
        if (auto* label = qobject_cast<QLabel*>(widget.get())) {
            return label->text();
        }
        return qobject_cast<QAbstractButton*>(widget.get())->text();
    }
};

// The concrete pointer is kept in a local variable because both conversions, to QWidget and to
// CaptionedControl, start from the concrete type. The controls have no parent, so the unique_ptr
// is their only owner.
Captioned makeControl(ControlKind kind) {
    Captioned made;
    switch (kind) {
    case ControlKind::Label: {
        auto* label = new platform::Label(nullptr);
        made.widget.reset(label);
        made.control = label;
        break;
    }
    case ControlKind::CommandButton: {
        auto* button = new platform::CommandButton(nullptr);
        made.widget.reset(button);
        made.control = button;
        break;
    }
    case ControlKind::OptionButton: {
        auto* option = new platform::OptionButton(nullptr);
        made.widget.reset(option);
        made.control = option;
        break;
    }
    }
    return made;
}

// Adds three rows, one for each kind, named like "label: empty" and "option button: empty". The
// kind is written first and `rest` appends the other values, so a data function using this must
// declare "kind" as its first column and the others in the order `rest` writes them.
void addKindRows(const char* name, const std::function<void(QTestData&)>& rest) {
    const std::array<std::pair<const char*, ControlKind>, 3> kinds{{
        {"label", ControlKind::Label},
        {"command button", ControlKind::CommandButton},
        {"option button", ControlKind::OptionButton},
    }};
    for (const auto& [kindName, kind] : kinds) {
        QTestData& row = QTest::addRow("%s: %s", kindName, name) << kind;
        rest(row);
    }
}

} // namespace

// QTest runs a slot once for each row made by the slot of the same name ending in _data, and
// QFETCH finds a value by its column's name. A renamed slot or column must be renamed in both
// places.
class TestCaptionedControl : public QObject {
    Q_OBJECT

private slots:
    void captionBytesReadBack_data();
    void captionBytesReadBack();
    void fontReadsBackAndApplies_data();
    void fontReadsBackAndApplies();
    void captionIsShownInItsFont_data();
    void captionIsShownInItsFont();
    void accessKeyMarks_data();
    void accessKeyMarks();
    void autoSizeKeepsTheAlignedEdge_data();
    void autoSizeKeepsTheAlignedEdge();
};

void TestCaptionedControl::captionBytesReadBack_data() {
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<QByteArray>("caption");

    // A hex escape takes in every hex digit that follows, so the letter after \xDC must not be one
    // of a to f. With "z" the caption is five bytes: 61 F7 DE DC 7A.
    addKindRows("display font codes", [](QTestData& row) { row << QByteArray("a\xF7\xDE\xDCz"); });
    addKindRows("every high code", [](QTestData& row) {
        QByteArray codes;
        // The counter is an int because an 8-bit one would wrap from FF to 0 and the loop would
        // not end. The caption comes to 128 bytes.
        for (int code = 0x80; code <= 0xFF; ++code) {
            codes += char(code);
        }
        row << codes;
    });
    // A null QByteArray equals an empty one, so the control may give back either.
    addKindRows("empty", [](QTestData& row) { row << QByteArray(); });
}

void TestCaptionedControl::captionBytesReadBack() {
    QFETCH(ControlKind, kind);
    QFETCH(QByteArray, caption);

    Captioned made = makeControl(kind);
    // One control goes through both fonts, so the second round changes the font while the first
    // round's caption is still set. The bytes must come back unchanged whichever script the font
    // shows them in.
    for (const QByteArray& fontName : {QByteArray("Arial"), QByteArray("Movane")}) {
        made.control->setFontName(fontName);
        made.control->setCaption(caption);
        QCOMPARE(made.control->caption(), caption);
    }
}

void TestCaptionedControl::fontReadsBackAndApplies_data() {
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<QByteArray>("fontName");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("sizeFirst");
    QTest::addColumn<QStringList>("families");

    // Which family draws Arial depends on the fonts installed. Liberation Sans has the same
    // metrics and is a common substitute, so either passes.
    const QStringList arial{"Arial", "Liberation Sans"};
    // The lambda refers to the local list, which is fine because addKindRows calls it before
    // returning.
    addKindRows("Arial 15.75",
                [&](QTestData& row) { row << QByteArray("Arial") << 15.75 << false << arial; });
    addKindRows("Arial 27.75, size first",
                [&](QTestData& row) { row << QByteArray("Arial") << 27.75 << true << arial; });
    addKindRows("devanagari 14.25", [](QTestData& row) {
        row << QByteArray("Movane") << 14.25 << false << QStringList{"Noto Sans Devanagari"};
    });
    addKindRows("gujarati 14.25, size first", [](QTestData& row) {
        row << QByteArray("Bodrane_01") << 14.25 << true << QStringList{"Noto Sans Gujarati"};
    });
    // The name must read back in the capitals it was given, yet still lead to the Gurmukhi face.
    addKindRows("gurmukhi in capitals", [](QTestData& row) {
        row << QByteArray("QUENVEL01") << 15.75 << false << QStringList{"Noto Sans Gurmukhi"};
    });
}

void TestCaptionedControl::fontReadsBackAndApplies() {
    QFETCH(ControlKind, kind);
    QFETCH(QByteArray, fontName);
    QFETCH(double, size);
    QFETCH(bool, sizeFirst);
    QFETCH(QStringList, families);

    Captioned made = makeControl(kind);
    made.control->setCaption("Check");
    // Whichever is set second must not undo the first: a new name keeps the size, and a new size
    // keeps the name.
    if (sizeFirst) {
        made.control->setFontSize(size);
        made.control->setFontName(fontName);
    } else {
        made.control->setFontName(fontName);
        made.control->setFontSize(size);
    }
    QCOMPARE(made.control->fontName(), fontName);
    QCOMPARE(made.control->fontSize(), size);
    QCOMPARE(made.widget->font().pointSizeF(), size);
    // The widget's font holds the family asked for, while QFontInfo tells which one really draws,
    // so a silent fallback to another face shows up here.
    const QString drawnFamily = QFontInfo(made.widget->font()).family();
    QVERIFY2(families.contains(drawnFamily), qPrintable(drawnFamily));

    // A later caption keeps the font.
    made.control->setCaption("Next");
    QCOMPARE(made.widget->font().pointSizeF(), size);
}

void TestCaptionedControl::captionIsShownInItsFont_data() {
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<QByteArray>("fontName");
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<bool>("fontFirst");
    QTest::addColumn<QString>("shown");

    addKindRows("Arial letters", [](QTestData& row) {
        row << QByteArray("Arial") << QByteArray("Digits") << true << u"Digits"_qs;
    });
    // Byte 80 tells the code pages apart: Windows-1252 has the euro sign there, U+20AC, where
    // Latin-1 has a control character. F7 is the division sign in both.
    addKindRows("Arial code page signs", [](QTestData& row) {
        row << QByteArray("Arial") << QByteArray("7 \xF7 2 \x80") << true
            << u"7 \u00F7 2 \u20AC"_qs;
    });
    // Five bytes become six characters, so the conversion is not one character for each byte. The
    // expected text is in Unicode's order, where the vowel sign U+093F follows its consonant
    // although it is drawn to the left of it.
    addKindRows("devanagari font", [](QTestData& row) {
        row << QByteArray("Movane") << QByteArray("ihndI") << true
            << u"\u0939\u093F\u0928\u094D\u0926\u0940"_qs;
    });
    // With the caption set first, the text shown has to be worked out again from the bytes when
    // the font name arrives. The name in small letters must lead to the same script as "Movane".
    addKindRows("font set after the caption", [](QTestData& row) {
        row << QByteArray("movane") << QByteArray("ihndI") << false
            << u"\u0939\u093F\u0928\u094D\u0926\u0940"_qs;
    });
}

void TestCaptionedControl::captionIsShownInItsFont() {
    QFETCH(ControlKind, kind);
    QFETCH(QByteArray, fontName);
    QFETCH(QByteArray, caption);
    QFETCH(bool, fontFirst);
    QFETCH(QString, shown);

    Captioned made = makeControl(kind);
    if (fontFirst) {
        made.control->setFontName(fontName);
        made.control->setCaption(caption);
    } else {
        made.control->setCaption(caption);
        made.control->setFontName(fontName);
    }
    QCOMPARE(made.shownText(), shown);
    // These captions hold no "&", so the name a screen reader gets equals the text shown;
    // accessKeyMarks covers the captions where they differ.
    QCOMPARE(made.widget->accessibleName(), shown);
}

void TestCaptionedControl::accessKeyMarks_data() {
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<QString>("spoken");

    // The rows are written out without addKindRows, as only the two button kinds are tested for
    // marks. QTest stores a plain literal as a QString, which fits the "spoken" column.
    QTest::newRow("button &Check") << ControlKind::CommandButton << QByteArray("&Check") << "Check";
    QTest::newRow("button E&xit") << ControlKind::CommandButton << QByteArray("E&xit") << "Exit";
    // A doubled mark stands for one real ampersand: the widget keeps "Salt && Pepper" as its text,
    // and the accessible name has "Salt & Pepper".
    QTest::newRow("button doubled ampersand")
        << ControlKind::CommandButton << QByteArray("Salt && Pepper") << "Salt & Pepper";
    QTest::newRow("option &Hindi") << ControlKind::OptionButton << QByteArray("&Hindi") << "Hindi";
}

void TestCaptionedControl::accessKeyMarks() {
    QFETCH(ControlKind, kind);
    QFETCH(QByteArray, caption);
    QFETCH(QString, spoken);

    Captioned made = makeControl(kind);
    made.control->setFontName("Arial");
    made.control->setCaption(caption);
    // The widget's text keeps the marks, since Qt's buttons take the access key from them. The
    // captions are plain ASCII, so fromLatin1 gives the same text as the control's own conversion.
    QCOMPARE(made.shownText(), QString::fromLatin1(caption));
    QCOMPARE(made.widget->accessibleName(), spoken);
}

void TestCaptionedControl::autoSizeKeepsTheAlignedEdge_data() {
    QTest::addColumn<bool>("rightAligned");
    QTest::addColumn<QByteArray>("firstCaption");
    QTest::addColumn<QByteArray>("nextCaption");
    QTest::addColumn<double>("nextSize");

    // The first step uses size 12, so a row whose next size is 12 changes only the caption, and
    // the rows with "+" twice change only the font size. Each cause of resizing is thus tested
    // apart.
    QTest::newRow("right-aligned, caption grows")
        << true << QByteArray("7") << QByteArray("1234567") << 12.0;
    QTest::newRow("right-aligned, caption shrinks")
        << true << QByteArray("1234567") << QByteArray("7") << 12.0;
    QTest::newRow("right-aligned, font grows")
        << true << QByteArray("+") << QByteArray("+") << 27.75;
    QTest::newRow("left-aligned, caption grows")
        << false << QByteArray("7") << QByteArray(" 1 /  1 = 100.00 %") << 12.0;
    QTest::newRow("left-aligned, font grows")
        << false << QByteArray("+") << QByteArray("+") << 27.75;
}

void TestCaptionedControl::autoSizeKeepsTheAlignedEdge() {
    QFETCH(bool, rightAligned);
    QFETCH(QByteArray, firstCaption);
    QFETCH(QByteArray, nextCaption);
    QFETCH(double, nextSize);

    QWidget window;
    window.resize(400, 200);
    // The window owns the label and deletes it when the test ends.
    auto* label = new platform::Label(&window);
    // The box spans x from 200 to 239, because QRect::right() is left + width - 1: 200 + 40 - 1 =
    // 239. These are the edges checked below, so changing this geometry means changing those
    // numbers too.
    label->setGeometry(200, 20, 40, 18);
    label->setAutoSize(true);
    label->setRightAligned(rightAligned);
    label->setFontName("Arial");
    label->setFontSize(12);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const std::array<std::pair<QByteArray, double>, 2> steps{
        {{firstCaption, 12.0}, {nextCaption, nextSize}}};
    // The edge is checked after both steps, so it must hold from the first fit on. From "7" to
    // "1234567" a right-aligned label has to grow leftwards, its right edge staying at 239.
    for (const auto& [caption, size] : steps) {
        label->setCaption(caption);
        label->setFontSize(size);
        const QRect area = label->boxGeometry();
        if (rightAligned) {
            QCOMPARE(area.right(), 239);
        } else {
            QCOMPARE(area.left(), 200);
        }
        QCOMPARE(area.top(), 20);
        // The metrics come from the label's font after the step, so the box is measured against
        // the new size. An edge that stays put isn't enough: the box must also hold the whole
        // text.
        const QFontMetrics metrics(label->font());
        QVERIFY2(area.width() >= metrics.horizontalAdvance(label->text()),
                 qPrintable(QString::number(area.width())));
        QVERIFY2(area.height() >= metrics.height(), qPrintable(QString::number(area.height())));
    }
}

// QTEST_MAIN creates the QApplication that these widgets need before the first test runs.
QTEST_MAIN(TestCaptionedControl)
#include "tst_captionedcontrol.moc"
