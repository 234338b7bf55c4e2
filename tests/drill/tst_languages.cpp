// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window in five languages: captions, messages and fonts as the language options set them,
// drawn in their scripts and told to assistive technology in the same words.
#include "program.h"

#include <QMenuBar>
#include <QTemporaryDir>

namespace {

// One row of the table that captions() and messages() check against. The data functions hand a
// test the row's position, and the row's option then says which entry of optLanguage to click.
struct LanguageExpectation {
    const char* name;
    int option;
    // Empty means that captions() leaves the typeface unchecked, as in the English row.
    QString family;
    // Paired by index with captionedControls(), so a change of order here has to be made there
    // too.
    std::array<QString, 7> captions; // lblWrong, lblDigits, lblAnswer, lblMarksMessage, buttons
    std::array<double, 7> sizes;
    // Indexed by operation, in the order of optOperator and of the signs in messages_data().
    std::array<QString, 4> messages; // Add, Subtract, Multiply, Divide
    // Compared with the name the control reports through fontName(), which is not the family it
    // draws with: for Hindi this is "Movane05" while the first family of the captions' fonts is
    // "Noto Sans Devanagari".
    QByteArray messageFont;
    double messageSize;
};

// The family names and the Devanagari texts are copied into expectations while it is built. They
// have to stay above it, as objects in one source file are initialised in the order of their
// definitions.
const QString devanagari = QStringLiteral("Noto Sans Devanagari");
const QString gujarati = QStringLiteral("Noto Sans Gujarati");
const QString gurmukhi = QStringLiteral("Noto Sans Gurmukhi");

// Shared by the Hindi and Marathi rows, whose texts are the same; those two rows differ in sizes
// and in the message's font name.
const std::array<QString, 7> devanagariCaptions{
    u"\u0917\u0932\u0924"_qs,
    u"\u0938\u0902\u0916\u094D\u092F\u093E \u0915\u0947 \u0905\u0902\u0915"_qs,
    u"\u0909\u0924\u094D\u0924\u0930"_qs,
    u"\u092A\u094D\u0930\u093E\u092A\u094D\u0924 \u0905\u0902\u0915"_qs,
    u"\u091C\u093E\u0901\u091A \u0915\u0930\u0947\u0902"_qs,
    u"\u0905\u0917\u0932\u093E"_qs,
    u"\u0938\u092E\u093E\u092A\u094D\u0924"_qs};
const std::array<QString, 4> devanagariMessages{
    u"\u091C\u094B\u0921\u093C \u0932\u0917\u093E\u092F\u0947\u0902"_qs,
    u"\u0918\u091F\u093E\u092F\u0947\u0902"_qs,
    u"\u0917\u0941\u0923\u093E \u0915\u0930\u0947\u0902"_qs,
    u"\u092D\u093E\u0917 \u0926\u0947\u0902"_qs};

const std::array<LanguageExpectation, 5> expectations{{
    {"English",
     0,
     {},
     {"Wrong", "Digits", "Answer", "Marks Obtained", "&Check", "N&ext", "E&xit"},
     {14, 12, 12, 12, 14, 14, 14},
     {"Add Numbers", "Subtract Numbers", "Multiply Numbers", "Divide"},
     "Arial",
     14},
    {"Hindi",
     1,
     devanagari,
     devanagariCaptions,
     {18, 18, 18, 18, 18, 18, 18},
     devanagariMessages,
     "Movane05",
     14},
    {"Marathi",
     2,
     devanagari,
     devanagariCaptions,
     {16, 16, 16, 16, 16, 16, 16},
     devanagariMessages,
     "Trelvik05",
     14},
    {"Gujarati",
     3,
     gujarati,
     {u"\u0A97\u0AB2\u0AA4"_qs, u"\u0A85\u0A82\u0A95"_qs, u"\u0A89\u0AA4\u0ACD\u0AA4\u0AB0"_qs,
      u"\u0AAA\u0ACD\u0AB0\u0ABE\u0AAA\u0ACD\u0AA4 \u0A85\u0A82\u0A95"_qs,
      u"\u0A9C\u0ABE\u0A81\u0A9A \u0A95\u0AB0\u0AC7\u0A82"_qs, u"\u0A85\u0A97\u0AB2\u0ABE"_qs,
      u"\u0AB8\u0AAE\u0ABE\u0AAA\u0ACD\u0AA4"_qs},
     {16, 16, 16, 16, 16, 16, 16},
     {u"\u0A9C\u0ACB\u0AA1\u0ABC \u0AB2\u0A97\u0ABE\u0AAF\u0AC7\u0A82"_qs,
      u"\u0A98\u0A9F\u0ABE\u0AAF\u0AC7\u0A82"_qs,
      u"\u0A97\u0AC1\u0AA3\u0ABE \u0A95\u0AB0\u0AC7\u0A82"_qs,
      u"\u0AAD\u0ABE\u0A97 \u0AA6\u0AC7\u0A82"_qs},
     "Bodrane_01",
     14},
    {"Gurmukhi",
     4,
     gurmukhi,
     {u"\u0A17\u0A32\u0A24"_qs,
      u"\u0A17\u0A3F\u0A28\u0A24\u0A40 \u0A15\u0A47 \u0A05\u0A70\u0A15"_qs,
      u"\u0A09\u0A71\u0A24\u0A30"_qs, u"\u0A2E\u0A3F\u0A32\u0A47 \u0A28\u0A70\u0A2C\u0A30"_qs,
      u"\u0A1C\u0A3E\u0A02\u0A1A \u0A15\u0A30\u0A4B"_qs, u"\u0A05\u0A17\u0A32\u0A3E"_qs,
      u"\u0A16\u0A24\u0A2E"_qs},
     {14, 14, 14, 14, 14, 14, 14},
     {u"\u0A1C\u0A4B\u0A5C\u0A4B"_qs, u"\u0A18\u0A1F\u0A3E\u0A13"_qs,
      u"\u0A17\u0A41\u0A23\u0A3E \u0A15\u0A30\u0A4B"_qs, u"\u0A2D\u0A3E\u0A17 \u0A26\u0A4B"_qs},
     "Quenvel01",
     16},
}};

// Returns the controls in the order of LanguageExpectation's captions and sizes: index 5 is Next,
// to be compared with "N&ext" and 14 points in the English row.
std::array<platform::CaptionedControl*, 7> captionedControls(frmMain& window) {
    const WindowControls ui(window);
    return {ui.lblWrong, ui.lblDigits, ui.lblAnswer, ui.lblMarksMessage,
            ui.check,    ui.next,      ui.exit};
}

// Reads the text from the Qt widget rather than from caption(), so the tests see what is drawn. A
// control passed here has to be a QLabel or a QAbstractButton, because the result of the last cast
// is used without a check.
QString shownText(platform::CaptionedControl* control) {
    auto* widget = dynamic_cast<QWidget*>(control);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    return qobject_cast<QAbstractButton*>(widget)->text();
}

// Assistive technology is told the caption without its access key mark: "N&ext" becomes "Next".
// The text is taken by value, so the caller's string keeps its mark.
QString withoutAccessKey(QString text) {
    return text.remove(u'&');
}

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each of its data rows, and skips the test
    // when the check here fails, so no row starts with the folder another row has used.
    void init() { QVERIFY(m_folder.renew()); }
    void captions_data();
    void captions();
    void messages_data();
    void messages();
    void englishAfterHindiDiffersFromTheWindowAtLoad();
    void selectedLanguageClickedLabelsTheWindow_data();
    void selectedLanguageClickedLabelsTheWindow();
    void marathiAfterHindiChangesOnlyFonts();
    void languageLeavesTheProblemAndMarks();
    void fixedFontsAndTexts();
    void accessKeysOnlyInEnglish();
    void labelsFitTheirText();

private:
    StoreFolder m_folder;
};

void TestLanguages::captions_data() {
    QTest::addColumn<int>("language");
    for (std::size_t language = 0; language < expectations.size(); ++language) {
        QTest::newRow(expectations[language].name) << int(language);
    }
}

// Selects the row's language, then checks four things on each captioned control: the text, the
// accessible name, the point size and, where the row names one, the typeface.
void TestLanguages::captions() {
    QFETCH(int, language);
    const LanguageExpectation& expected = expectations[language];
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    if (expected.option == 0) {
        click(
            ui.language(captions::Language::Hindi)); // English is selected at load; come back to it
    }
    click(ui.optLanguage[expected.option]);

    const auto controls = captionedControls(window);
    for (std::size_t index = 0; index < controls.size(); ++index) {
        auto* widget = dynamic_cast<QWidget*>(controls[index]);
        QCOMPARE(shownText(controls[index]), expected.captions[index]);
        QCOMPARE(widget->accessibleName(), withoutAccessKey(expected.captions[index]));
        QCOMPARE(widget->font().pointSizeF(), expected.sizes[index]);
        if (!expected.family.isEmpty()) {
            // value(0) gives an empty string when the font lists no families, so the comparison
            // fails with a message instead of reading past the end of the list.
            QCOMPARE(widget->font().families().value(0), expected.family);
        }
    }
}

// Crosses the five languages with the four operations into 20 rows; "Hindi X" carries language 1
// and operation 2.
void TestLanguages::messages_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("operation");
    const std::array<const char*, 4> operations{"+", "-", "X", "/"};
    for (std::size_t language = 0; language < expectations.size(); ++language) {
        for (std::size_t operation = 0; operation < operations.size(); ++operation) {
            QTest::addRow("%s %s", expectations[language].name, operations[operation])
                << int(language) << int(operation);
        }
    }
}

void TestLanguages::messages() {
    QFETCH(int, language);
    QFETCH(int, operation);
    const LanguageExpectation& expected = expectations[language];
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    // Both orders: the operation chosen before the language and after it.
    click(ui.optOperator[operation]);
    // Goes by way of another language so that the next click is a real change: the English row
    // passes through Hindi, the others through English. Marathi, for example, clicks option 0 and
    // then option 2.
    click(ui.optLanguage[expected.option == 0 ? 1 : 0]);
    click(ui.optLanguage[expected.option]);
    QCOMPARE(ui.lblMessage->text(), expected.messages[operation]);
    QCOMPARE(ui.lblMessage->accessibleName(), expected.messages[operation]);
    QCOMPARE(ui.lblMessage->fontName(), expected.messageFont);
    QCOMPARE(ui.lblMessage->font().pointSizeF(), expected.messageSize);

    // Away to the next operation and back, so that this time the click on the operation sets the
    // message, with the language already in place. The remainder wraps the last one round: from
    // Divide, 3, to Add, 0.
    click(ui.optOperator[(operation + 1) % 4]);
    click(ui.optOperator[operation]);
    QCOMPARE(ui.lblMessage->text(), expected.messages[operation]);
}

// The window at load is not what the English option sets: Next has its access key on "N" and the
// message is at 14.25 points. A return to English gives the option's own values, not those at
// load.
void TestLanguages::englishAfterHindiDiffersFromTheWindowAtLoad() {
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    QCOMPARE(ui.next->caption(), QByteArray("&Next"));
    QCOMPARE(ui.lblMessage->font().pointSizeF(), 14.25);
    click(ui.language(captions::Language::Hindi));
    click(ui.language(captions::Language::English));
    QCOMPARE(ui.next->caption(), QByteArray("N&ext"));
    // The labels that English sets at 12 points are left out of this list. Its type is spelled out
    // because labels and buttons are different classes and meet only as QWidget.
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui.lblWrong, ui.check, ui.next, ui.exit}) {
        QCOMPARE(control->font().pointSizeF(), 14.0);
    }
    QCOMPARE(ui.lblMessage->caption(), QByteArray("Add Numbers"));
    QCOMPARE(ui.lblMessage->font().pointSizeF(), 14.0);
}

void TestLanguages::selectedLanguageClickedLabelsTheWindow_data() {
    QTest::addColumn<int>("times");
    QTest::newRow("once") << 1;
    // The second click finds the English captions already in place and has to leave them as they
    // are.
    QTest::newRow("twice") << 2;
}

// A click on the language already selected raises its Click like any other: "English" at load
// labels the window with the English captions (Next's access key moves to its "e"), and the
// problem stays.
void TestLanguages::selectedLanguageClickedLabelsTheWindow() {
    QFETCH(int, times);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    const auto problem = problemOn(window);
    // Without English selected at load the clicks below would be an ordinary change of language,
    // and the test would show nothing about a repeated one.
    QVERIFY(ui.language(captions::Language::English)->value());
    for (int time = 0; time < times; ++time) {
        click(ui.language(captions::Language::English));
    }
    QVERIFY(ui.language(captions::Language::English)->value());
    QCOMPARE(ui.next->caption(), QByteArray("N&ext"));
    QCOMPARE(ui.check->font().pointSizeF(), 14.0);
    QCOMPARE(problemOn(window), problem);
}

void TestLanguages::marathiAfterHindiChangesOnlyFonts() {
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    click(ui.language(captions::Language::Hindi));
    // Kept from the Hindi window as the measure for Marathi, so the test holds whatever the
    // wording is, as long as both languages share it.
    const QByteArray hindiMessage = ui.lblMessage->caption();
    const QByteArray hindiCheck = ui.check->caption();
    QCOMPARE(ui.lblMessage->fontName(), QByteArray("Movane05"));
    // In Hindi the button and the message report different font names, while in Marathi both
    // report "Trelvik05".
    QCOMPARE(ui.check->fontName(), QByteArray("Movane"));
    click(ui.language(captions::Language::Marathi));
    QCOMPARE(ui.lblMessage->caption(), hindiMessage);
    QCOMPARE(ui.check->caption(), hindiCheck);
    QCOMPARE(ui.lblMessage->fontName(), QByteArray("Trelvik05"));
    QCOMPARE(ui.check->fontName(), QByteArray("Trelvik05"));
    QCOMPARE(ui.check->font().pointSizeF(), 16.0);
}

void TestLanguages::languageLeavesTheProblemAndMarks() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    // One answer is checked and a second typed but left unchecked, so each language click meets a
    // later problem and a half-finished attempt that it could disturb. Whether 99 is right does
    // not matter, since the marks are compared only with themselves.
    typeAnswer(window, "99");
    click(ui.check);
    click(ui.next);
    typeAnswer(window, "7");
    const QString first = ui.firstNumber->text();
    const QString second = ui.secondNumber->text();
    const QByteArray marks = ui.lblMarks->caption();
    for (platform::OptionButton* option : ui.optLanguage) {
        click(option);
        QCOMPARE(ui.firstNumber->text(), first);
        QCOMPARE(ui.secondNumber->text(), second);
        QCOMPARE(ui.txtAttempt->text(), QStringLiteral("7"));
        QCOMPARE(ui.lblMarks->caption(), marks);
    }
}

// The counterpart of captions(): the controls, titles and menu texts that have to stay the same in
// whichever language is selected.
void TestLanguages::fixedFontsAndTexts() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    QList<QWidget*> fixed{ui.lblSign,         ui.firstNumber, ui.secondNumber, ui.firstDigitsBox,
                          ui.secondDigitsBox, ui.txtAttempt,  ui.txtAnswer,    ui.lblMarks};
    // The iterator pair converts each option to QWidget*, as an array of option pointers cannot be
    // appended to this list directly.
    fixed.append(QList<QWidget*>(ui.optLanguage.begin(), ui.optLanguage.end()));
    fixed.append(QList<QWidget*>(ui.optOperator.begin(), ui.optOperator.end()));
    // Matched to fixed by position, so the list must not be reordered or extended after this.
    QList<QFont> atLoad;
    for (QWidget* control : fixed) {
        atLoad.append(control->font());
    }
    // English comes last, so the fonts are also checked after a return to it from another
    // language, not just at load.
    for (int option : {1, 2, 3, 4, 0}) {
        click(ui.optLanguage[option]);
        for (qsizetype index = 0; index < fixed.size(); ++index) {
            // QFont's comparison covers family, size, weight and style together, so a change in
            // one of them is enough to fail.
            QCOMPARE(fixed[index]->font(), atLoad[index]);
        }
        QCOMPARE(window.windowTitle(), QStringLiteral("Project1"));
        QCOMPARE(ui.mnuFile->title(), QStringLiteral("File"));
        QCOMPARE(ui.mnuExit->text(), QStringLiteral("Exit"));
        QCOMPARE(ui.operation(arithmetic::Operation::Multiply)->caption(), QByteArray("X"));
    }
}

// The Hindi captions hold no "&", so Alt+C has no button to click there; in English the same key
// has to check the answer.
void TestLanguages::accessKeysOnlyInEnglish() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.language(captions::Language::Hindi));
    // Typed once for both halves: a change of language leaves the attempt in place, so Alt+C in
    // English checks this same answer.
    typeAnswer(window, "1");
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    // A fixed wait, because something that must not happen cannot be polled for: QTRY_VERIFY would
    // pass at once, before a late click arrived.
    QTest::qWait(300); // an access key clicks its button after a short press animation
    QVERIFY(ui.check->isEnabled());
    QVERIFY(ui.lblMarks->caption().isEmpty());

    click(ui.language(captions::Language::English));
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    // Check is disabled once an answer has been checked and enabled again by Next, so its state
    // tells which of the two access keys took effect.
    QTRY_VERIFY(!ui.check->isEnabled());
    // The English captions move Next's access key to its "e".
    QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(ui.check->isEnabled());
}

void TestLanguages::labelsFitTheirText() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    // Taken before the first click, so each language and operation is held to the right edge the
    // message has at load.
    const int messageRight = ui.lblMessage->boxGeometry().right();
    for (int option : {1, 2, 3, 4, 0}) {
        click(ui.optLanguage[option]);
        for (int operation : {0, 1, 2, 3}) {
            click(ui.optOperator[operation]);
            for (platform::Label* label : {ui.lblMessage, ui.lblDigits, ui.lblMarksMessage}) {
                // The size hint is the width the text needs in its current font; a narrower label
                // would cut it off.
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
                // right() is the last column inside the rectangle, left + width - 1, so in a
                // client area 400 wide a label may end at 399 but not at 400.
                QVERIFY2(label->geometry().right() < window.clientArea()->width(),
                         qPrintable(label->text()));
            }
            // The message stays right-aligned over the numbers.
            QCOMPARE(ui.lblMessage->boxGeometry().right(), messageRight);
        }
    }
}

// Supplies main(), which creates the application object and runs the private slots as tests. The
// moc include after it is needed because a class with Q_OBJECT is defined in this source file
// rather than in a header.
QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
