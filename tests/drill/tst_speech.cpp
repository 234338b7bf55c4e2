// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is given to say: the sentences in each language, free of every sign a
// speech set-up names aloud, and, through the real widgets, that the result of every Check,
// every new problem and every change of language reaches the screen reader exactly once,
// either with the control the focus moves to or through the window's notification, that the
// result can be read again afterwards, and that nothing on the window changes for any of it.
#include "accessible.h"
#include "announcements.h"
#include "clock.h"
#include "keptlog.h"
#include "keypadkey.h"
#include "keypadwords.h"
#include "languagecaptions.h"
#include "noticelabel.h"
#include "program.h"
#include "session.h"
#include "spokenwords.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <functional>
#include <set>

namespace {

// The window's notification: the one control of the window in that role.
QWidget* notificationOf(frmMain& window) {
    QWidget* found = nullptr;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        QAccessibleInterface* interface = accessible(control);
        if (interface && interface->role() == QAccessible::Notification) {
            if (found) {
                qFatal("more than one notification");
            }
            found = control;
        }
    }
    return found;
}

// What a screen reader reads, shows in braille and keeps of a notification: the texts of the
// labels inside it.
QString newsIn(QWidget* notification) {
    QStringList texts;
    QAccessibleInterface* interface = accessible(notification);
    for (int index = 0; index < interface->childCount(); ++index) {
        QAccessibleInterface* child = interface->child(index);
        if (child->role() == QAccessible::StaticText && !child->state().invisible) {
            texts.append(child->text(QAccessible::Name));
        }
    }
    return texts.join(u' ');
}

// Everything a screen reader is given to say during one action, once the action has ended: the
// controls the focus went to, with their description at that time, and the notifications shown.
class Listener : public QObject {
public:
    explicit Listener(frmMain& window)
        : m_notification(notificationOf(window)) {
        if (!m_notification) {
            qFatal("the window has no notification");
        }
        m_notification->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { m_focused.append(now); });
    }

    // Runs the action, waits until it has taken effect (access keys arrive through the event
    // queue) and lets the events it queued run.
    template <class Action>
    void during(
        Action action, const std::function<bool()>& done = [] { return true; }) {
        m_focused.clear();
        m_notices.clear();
        action();
        if (!QTest::qWaitFor(done, 5000)) {
            qWarning("the action did not take effect");
        }
        // Announcements are made once the event that ran the action has been handled.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
        }
    }

    // The control the action left the focus on, when the focus moved there during the action.
    QWidget* focusArrival() const {
        return !m_focused.isEmpty() && m_focused.last() == QApplication::focusWidget()
                   ? m_focused.last().data()
                   : nullptr;
    }
    QStringList notices() const { return m_notices; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_notification && event->type() == QEvent::Show) {
            m_notices.append(newsIn(m_notification));
        }
        return false;
    }

private:
    QWidget* m_notification;
    QList<QPointer<QWidget>> m_focused;
    QStringList m_notices;
};

// What every notification of the program is shown with, from the moment this is made.
class NotificationWatch : public QObject {
public:
    NotificationWatch() { qApp->installEventFilter(this); }
    ~NotificationWatch() override { qApp->removeEventFilter(this); }

    QStringList told;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* control = static_cast<QWidget*>(watched);
            QAccessibleInterface* interface = accessible(control);
            if (interface && interface->role() == QAccessible::Notification) {
                told.append(newsIn(control));
            }
        }
        return false;
    }
};

// The words each language reads a sign with, by captions::Language and arithmetic::Operation, as a
// teacher reads a sum aloud.
const QList<QStringList> signWords{
    {"plus", "minus", "times", "divided by"},
    {u"जमा"_qs, u"घटा"_qs, u"गुणा"_qs, u"भाग"_qs},
    {u"अधिक"_qs, u"वजा"_qs, u"गुणिले"_qs, u"भागिले"_qs},
    {u"વત્તા"_qs, u"ઓછા"_qs, u"ગુણ્યા"_qs, u"ભાગ્યા"_qs},
    {u"ਜਮ੍ਹਾਂ"_qs, u"ਘਟਾਓ"_qs, u"ਗੁਣਾ"_qs, u"ਭਾਗ"_qs},
};

int selectedIndex(const auto& options) {
    for (int index = 0; index < static_cast<int>(options.size()); ++index) {
        if (options[static_cast<std::size_t>(index)]->value()) {
            return index;
        }
    }
    return -1;
}

// The problem on the window in the words of its language.
QString problemWords(frmMain& window) {
    const WindowControls ui(window);
    const auto [number1, number2] = problemOn(window);
    return QStringLiteral("%1 %2 %3")
        .arg(number1)
        .arg(signWords[selectedIndex(ui.optLanguage)][selectedIndex(ui.optOperator)])
        .arg(number2);
}

// How many times the problem on the window was told: by the answer box as the focus arrives
// in it (the box describes the problem it is the answer to), and by notifications.
qsizetype timesToldTheProblem(frmMain& window, const Listener& heard) {
    const WindowControls ui(window);
    const QString problem = problemWords(window);
    qsizetype told = heard.notices().count(problem);
    if (heard.focusArrival() == ui.txtAttempt &&
        ui.txtAttempt->accessibleDescription() == problem) {
        ++told;
    }
    return told;
}

// The words of a text, for telling whether two texts share one.
std::set<QString> wordsOf(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\s.,]+"));
    const QStringList words = text.split(separators, Qt::SkipEmptyParts);
    return {words.begin(), words.end()};
}

} // namespace

class TestSpeech : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void problemSentence_data();
    void problemSentence();
    void checkedSentence_data();
    void checkedSentence();
    void correctionSentence_data();
    void correctionSentence();
    void sentencesHoldNoNamedSign_data();
    void sentencesHoldNoNamedSign();
    void everyCheckIsToldOnce_data();
    void everyCheckIsToldOnce();
    void checkElsewhereIsToldByTheNotification();
    void correctionIsToldOnce_data();
    void correctionIsToldOnce();
    void resultCanBeReadAgain();
    void nextTellsTheNewProblemOnce();
    void operationChangeTellsTheProblemOnce_data();
    void operationChangeTellsTheProblemOnce();
    void digitChangeTellsTheProblemOnce();
    void springingBackTellsOnlyTheLastProblem();
    void languageChangeTellsItsNameAndTheProblem_data();
    void languageChangeTellsItsNameAndTheProblem();
    void noControlSaysAWordTwice_data();
    void noControlSaysAWordTwice();
    void notificationIsNeverSeen();
    void recordNoticeIsToldOnce_data();
    void recordNoticeIsToldOnce();
    void recordNoticeAtLoadIsToldOnce();
    void everyTextIsListedForReview_data();
    void everyTextIsListedForReview();

private:
    StoreFolder m_folder;
};

void TestSpeech::problemSentence_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("sentence");
    // The numbers as the labels show them: a space where a sign could be.
    QTest::newRow("English, add") << "English" << 0 << " 40"
                                  << " 2"
                                  << "40 plus 2";
    QTest::newRow("English, divide") << "English" << 3 << " 7"
                                     << " 3"
                                     << "7 divided by 3";
    QTest::newRow("Hindi, multiply") << "Hindi" << 2 << " 40"
                                     << " 2" << u"40 गुणा 2"_qs;
    QTest::newRow("Hindi, subtract") << "Hindi" << 1 << " 5"
                                     << " 3" << u"5 घटा 3"_qs;
    QTest::newRow("Marathi, divide") << "Marathi" << 3 << " 8"
                                     << " 2" << u"8 भागिले 2"_qs;
    QTest::newRow("Gujarati, subtract") << "Gujrati" << 1 << " 9"
                                        << " 4" << u"9 ઓછા 4"_qs;
    QTest::newRow("Gurmukhi, add") << "Gurmukhi" << 0 << " 12"
                                   << " 30" << u"12 ਜਮ੍ਹਾਂ 30"_qs;
    QTest::newRow("a minus sign is a word") << "Hindi" << 0 << "-3"
                                            << " 1" << u"ऋण 3 जमा 1"_qs;
    QTest::newRow("another language") << "Klingon" << 0 << " 1"
                                      << " 1" << QString();
}

void TestSpeech::problemSentence() {
    QFETCH(QString, language);
    QFETCH(int, operation);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, sentence);
    QCOMPARE(drill::problemSentence(language, static_cast<arithmetic::Operation>(operation), first,
                                    second),
             sentence);
}

void TestSpeech::checkedSentence_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("correctAnswers");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("English, first right") << "English" << true << " 9" << 1 << 1
                                          << "Right. Answer 9. Marks Obtained, 1 right out of 1, "
                                             "100 percent.";
    QTest::newRow("English, first wrong") << "English" << false << " 16" << 0 << 1
                                          << "Wrong. Answer 16. Marks Obtained, 0 right out of 1, "
                                             "0 percent.";
    QTest::newRow("English, two of three") << "English" << true << " 0" << 2 << 3
                                           << "Right. Answer 0. Marks Obtained, 2 right out of 3, "
                                              "66.67 percent.";
    QTest::newRow("English, negative") << "English" << false << "-5" << 1 << 8
                                       << "Wrong. Answer minus 5. Marks Obtained, 1 right out of "
                                          "8, 12.5 percent.";
    QTest::newRow("English, quotient") << "English" << true << " 3.33" << 1 << 2
                                       << "Right. Answer 3.33. Marks Obtained, 1 right out of 2, "
                                          "50 percent.";
    QTest::newRow("English, long product")
        << "English" << true << " 144544394499307344" << 1 << 1
        << "Right. Answer 144544394499307344. Marks Obtained, 1 right out of 1, 100 percent.";
    QTest::newRow("Hindi, wrong") << "Hindi" << false << " 16" << 1 << 2
                                  << u"गलत. उत्तर 16. प्राप्त अंक, 2 में से 1 सही, 50 प्रतिशत."_qs;
    QTest::newRow("Hindi, right and negative")
        << "Hindi" << true << "-2" << 2 << 3
        << u"सही. उत्तर ऋण 2. प्राप्त अंक, 3 में से 2 सही, 66.67 प्रतिशत."_qs;
    QTest::newRow("Marathi, right") << "Marathi" << true << " 7" << 1 << 1
                                    << u"बरोबर. उत्तर 7. प्राप्त अंक, 1 पैकी 1 बरोबर, 100 टक्के."_qs;
    QTest::newRow("Gujarati, wrong") << "Gujrati" << false << "-1" << 0 << 4
                                     << u"ગલત. ઉત્તર ઋણ 1. પ્રાપ્ત અંક, 4 માંથી 0 સાચા, 0 ટકા."_qs;
    QTest::newRow("Gurmukhi, right") << "Gurmukhi" << true << " 12" << 3 << 4
                                     << u"ਸਹੀ. ਉੱਤਰ 12. ਮਿਲੇ ਨੰਬਰ, 4 ਵਿੱਚੋਂ 3 ਸਹੀ, 75 ਪ੍ਰਤੀਸ਼ਤ."_qs;
    QTest::newRow("another language") << "Klingon" << true << " 1" << 1 << 1 << QString();
}

void TestSpeech::checkedSentence() {
    QFETCH(QString, language);
    QFETCH(bool, right);
    QFETCH(QString, answer);
    QFETCH(int, correctAnswers);
    QFETCH(int, attempts);
    QFETCH(QString, sentence);
    QCOMPARE(drill::checkedAnnouncement(language, right, answer, correctAnswers, attempts),
             sentence);
}

void TestSpeech::correctionSentence_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("English") << "English"
                             << " 56"
                             << "Wrong. Answer 56. Type 56.";
    QTest::newRow("English, negative") << "English"
                                       << "-5"
                                       << "Wrong. Answer minus 5. Type minus 5.";
    QTest::newRow("Hindi") << "Hindi"
                           << " 56" << u"गलत. उत्तर 56. 56 लिखो."_qs;
    QTest::newRow("Hindi, negative") << "Hindi"
                                     << "-5" << u"गलत. उत्तर ऋण 5. ऋण 5 लिखो."_qs;
    QTest::newRow("Marathi") << "Marathi"
                             << " 56" << u"गलत. उत्तर 56. 56 लिही."_qs;
    QTest::newRow("Gujarati") << "Gujrati"
                              << " 7" << u"ગલત. ઉત્તર 7. 7 લખ."_qs;
    QTest::newRow("Gurmukhi") << "Gurmukhi"
                              << " 12" << u"ਗਲਤ. ਉੱਤਰ 12. 12 ਲਿਖੋ."_qs;
    QTest::newRow("another language") << "Klingon"
                                      << " 1" << QString();
}

void TestSpeech::correctionSentence() {
    QFETCH(QString, language);
    QFETCH(QString, answer);
    QFETCH(QString, sentence);
    QCOMPARE(drill::correctionAnnouncement(language, answer), sentence);
}

void TestSpeech::sentencesHoldNoNamedSign_data() {
    QTest::addColumn<QString>("language");
    for (const captions::LanguageCaptions& row : captions::languageTable) {
        const QString language = QString::fromUtf16(row.language);
        QTest::newRow(qPrintable(language)) << language;
    }
}

void TestSpeech::sentencesHoldNoNamedSign() {
    QFETCH(QString, language);
    // Every kind of sentence, with every operation and the numbers that bring signs: a negative
    // answer, a quotient, a long product, an uneven percentage.
    QStringList sentences;
    for (std::size_t operation = 0; operation < arithmetic::operationCount; ++operation) {
        sentences << drill::problemSentence(language, static_cast<arithmetic::Operation>(operation),
                                            u" 40", u"-2");
    }
    for (const QString& answer : {u" 3.33"_qs, u"-5"_qs, u" 144544394499307344"_qs}) {
        for (const bool right : {true, false}) {
            sentences << drill::checkedAnnouncement(language, right, answer, 2, 3);
        }
    }
    sentences << drill::marksSentence(language, 1, 8)
              << drill::correctionAnnouncement(language, u"-5")
              << drill::correctionAnnouncement(language, u" 3.33");
    const captions::SpokenWords* words = captions::spokenWordsFor(language);
    sentences << QString::fromUtf16(words->notSaved) << QString::fromUtf16(words->chooseName)
              << QString::fromUtf16(words->notRecorded)
              << QString::fromUtf16(words->rosterUnreadable);
    // The names of the keypad's keys, which come from the captions' home too.
    const captions::KeypadWords* keypad = captions::keypadWordsFor(language);
    QVERIFY(keypad);
    for (const char16_t* name : keypad->digitNames) {
        sentences << QString::fromUtf16(name);
    }
    sentences << QString::fromUtf16(keypad->minus) << QString::fromUtf16(keypad->point)
              << QString::fromUtf16(keypad->backspace);
    const bool latinWords = language == u"English";
    for (const QString& sentence : sentences) {
        QVERIFY(!sentence.isEmpty());
        for (qsizetype at = 0; at < sentence.size(); ++at) {
            const QChar character = sentence[at];
            const bool ascii = character.unicode() < 0x80;
            if (character == u'.') {
                // A full stop ends a sentence or stands between the digits of a number; like a
                // comma, it is named only when a listener asks for all punctuation.
                const bool ends = at + 1 == sentence.size() || sentence[at + 1].isSpace();
                const bool decimal = at > 0 && sentence[at - 1].isDigit() &&
                                     at + 1 < sentence.size() && sentence[at + 1].isDigit();
                QVERIFY2(ends || decimal, qPrintable(sentence));
            } else if (character.isDigit()) {
                // Digits of another script are skipped by most voices.
                QVERIFY2(ascii, qPrintable(sentence));
            } else if (ascii && character.isLetter()) {
                // No English word of the program's own in an Indian-language window.
                QVERIFY2(latinWords, qPrintable(sentence));
            } else if (ascii) {
                // Every other sign is named at the punctuation level a screen reader starts with.
                QVERIFY2(character == u' ' || character == u',', qPrintable(sentence));
            } else {
                QVERIFY2(!latinWords && (character.isLetter() || character.isMark()),
                         qPrintable(sentence));
            }
        }
    }
}

void TestSpeech::everyCheckIsToldOnce_data() {
    QTest::addColumn<int>("language");
    // After a right answer, then after a wrong one; %1 stands for the correct answer, the sum.
    QTest::addColumn<QStringList>("sentences");
    QTest::newRow("English") << 0
                             << QStringList{"Right. Answer %1. Marks Obtained, 1 right out of 1, "
                                            "100 percent.",
                                            "Wrong. Answer %1. Marks Obtained, 1 right out of 2, "
                                            "50 percent."};
    QTest::newRow("Hindi") << 1
                           << QStringList{u"सही. उत्तर %1. प्राप्त अंक, 1 में से 1 सही, 100 प्रतिशत."_qs,
                                          u"गलत. उत्तर %1. प्राप्त अंक, 2 में से 1 सही, 50 प्रतिशत."_qs};
    QTest::newRow("Marathi") << 2
                             << QStringList{u"बरोबर. उत्तर %1. प्राप्त अंक, 1 पैकी 1 बरोबर, 100 टक्के."_qs,
                                            u"गलत. उत्तर %1. प्राप्त अंक, 2 पैकी 1 बरोबर, 50 टक्के."_qs};
    QTest::newRow("Gujarati") << 3
                              << QStringList{u"સાચું. ઉત્તર %1. પ્રાપ્ત અંક, 1 માંથી 1 સાચા, 100 ટકા."_qs,
                                             u"ગલત. ઉત્તર %1. પ્રાપ્ત અંક, 2 માંથી 1 સાચા, 50 ટકા."_qs};
    QTest::newRow("Gurmukhi") << 4
                              << QStringList{u"ਸਹੀ. ਉੱਤਰ %1. ਮਿਲੇ ਨੰਬਰ, 1 ਵਿੱਚੋਂ 1 ਸਹੀ, 100 ਪ੍ਰਤੀਸ਼ਤ."_qs,
                                             u"ਗਲਤ. ਉੱਤਰ %1. ਮਿਲੇ ਨੰਬਰ, 2 ਵਿੱਚੋਂ 1 ਸਹੀ, 50 ਪ੍ਰਤੀਸ਼ਤ."_qs};
}

void TestSpeech::everyCheckIsToldOnce() {
    QFETCH(int, language);
    QFETCH(QStringList, sentences);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.optLanguage[language]);
    Listener heard(window);

    for (int round = 0; round < 2; ++round) {
        const bool right = round == 0;
        const auto [number1, number2] = problemOn(window);
        typeAnswer(window, QString::number(number1 + number2 + (right ? 0 : 1)));
        heard.during([&] { click(ui.check); });
        // The focus has gone on to Next, whose description tells the verdict, the answer and
        // the marks in the words of the window's captions; so nothing else tells them again.
        QCOMPARE(heard.focusArrival(), ui.next);
        QCOMPARE(ui.next->accessibleDescription(), sentences[round].arg(number1 + number2));
        QCOMPARE(heard.notices(), QStringList{});
        heard.during([&] { click(ui.next); });
    }
}

void TestSpeech::checkElsewhereIsToldByTheNotification() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    const auto [number1, number2] = problemOn(window);
    answerTheSum(window, false);
    // Check pressed by assistive technology while the focus is on a digit selector: the focus
    // stays there, so the notification tells the result.
    ui.secondDigits->setFocus(Qt::TabFocusReason);
    Listener heard(window);
    heard.during(
        [&] {
            accessible(ui.check)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        },
        [&] { return !ui.check->isEnabled(); });
    QCOMPARE(QApplication::focusWidget(), ui.secondDigits);
    QCOMPARE(heard.notices(),
             QStringList{QStringLiteral("Wrong. Answer %1. Marks Obtained, 0 right "
                                        "out of 1, 0 percent.")
                             .arg(number1 + number2)});
}

void TestSpeech::correctionIsToldOnce_data() {
    QTest::addColumn<int>("language");
    for (const captions::LanguageCaptions& row : captions::languageTable) {
        QTest::newRow(qPrintable(QString::fromUtf16(row.language)))
            << int(&row - captions::languageTable.data());
    }
}

// In practice a wrong answer sends the focus to the emptied answer box, which tells what to
// type; once it is typed the focus goes on to Next, which tells the result; each once, and no
// notification besides.
void TestSpeech::correctionIsToldOnce() {
    QFETCH(int, language);
    lab::Session session({.practice = lab::Practice::Facts});
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.optLanguage[language]);
    const QString identifier =
        QString::fromUtf16(captions::languageTable[std::size_t(language)].language);
    Listener heard(window);
    const auto [number1, number2] = problemOn(window);
    const QString sum = QString::number(number1 + number2);
    typeAnswer(window, sum + QStringLiteral("1"));
    heard.during([&] { click(ui.check); });
    QCOMPARE(heard.focusArrival(), ui.txtAttempt);
    QCOMPARE(ui.txtAttempt->accessibleDescription(),
             drill::correctionAnnouncement(identifier, u' ' + sum));
    QCOMPARE(heard.notices(), QStringList{});
    heard.during([&] { typeKeys(ui.txtAttempt, sum); });
    QCOMPARE(heard.focusArrival(), ui.next);
    QCOMPARE(ui.next->accessibleDescription(),
             drill::checkedAnnouncement(identifier, false, u' ' + sum, 0, 1));
    QCOMPARE(heard.notices(), QStringList{});
    // The box describes its problem again.
    QCOMPARE(ui.txtAttempt->accessibleDescription(), problemWords(window));
}

void TestSpeech::resultCanBeReadAgain() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    QCOMPARE(accessible(ui.lblMarks)->text(QAccessible::Name), QString());

    const qint64 firstSum = problemOn(window).first + problemOn(window).second;
    answerTheSum(window, true);
    click(ui.check);
    const QString firstResult =
        QStringLiteral("Right. Answer %1. Marks Obtained, 1 right out of 1, 100 percent.")
            .arg(firstSum);
    QCOMPARE(ui.next->accessibleDescription(), firstResult);
    // The marks label is named by the marks in words, not by the figures and signs it shows.
    QCOMPARE(accessible(ui.lblMarks)->text(QAccessible::Name),
             QString("1 right out of 1, 100 percent"));
    QCOMPARE(ui.lblMarks->text(), QString(" 1 /  1 = 100.00 %"));

    // Still there after the focus has moved on and come back.
    QTest::keyClick(ui.next, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ui.next);
    QCOMPARE(ui.next->accessibleDescription(), firstResult);

    // In the new language when the language changes.
    click(ui.language(captions::Language::Marathi));
    QCOMPARE(ui.next->accessibleDescription(),
             u"बरोबर. उत्तर %1. प्राप्त अंक, 1 पैकी 1 बरोबर, 100 टक्के."_qs.arg(firstSum));
    QCOMPARE(accessible(ui.lblMarks)->text(QAccessible::Name), u"1 पैकी 1 बरोबर, 100 टक्के"_qs);
    click(ui.language(captions::Language::English));

    // Next clears the result; the marks stay, as the marks line does.
    click(ui.next);
    QCOMPARE(ui.next->accessibleDescription(), QString());
    QCOMPARE(accessible(ui.lblMarks)->text(QAccessible::Name),
             QString("1 right out of 1, 100 percent"));
    const qint64 secondSum = problemOn(window).first + problemOn(window).second;
    answerTheSum(window, false);
    click(ui.check);
    QCOMPARE(ui.next->accessibleDescription(),
             QStringLiteral("Wrong. Answer %1. Marks Obtained, 1 right out of 2, 50 percent.")
                 .arg(secondSum));
    QCOMPARE(accessible(ui.lblMarks)->text(QAccessible::Name),
             QString("1 right out of 2, 50 percent"));
    // A new operation readies the answer area as Next does.
    click(ui.operation(arithmetic::Operation::Multiply));
    QCOMPARE(ui.next->accessibleDescription(), QString());
}

void TestSpeech::nextTellsTheNewProblemOnce() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    Listener heard(window);
    typeAnswer(window, QStringLiteral("1"));
    click(ui.check);

    // From Check the focus is on Next; Next moves it into the emptied answer box, which the
    // screen reader announces with the problem it describes, the new one.
    heard.during([&] { click(ui.next); });
    QCOMPARE(heard.focusArrival(), ui.txtAttempt);
    QCOMPARE(heard.notices(), QStringList{});
    QCOMPARE(timesToldTheProblem(window, heard), 1);
    QVERIFY(ui.txtAttempt->text().isEmpty());
    QVERIFY(ui.txtAttempt->hasFocus());

    // Skipping a problem from the answer box, half typed: the focus stays in the box, so the
    // notification tells the problem; the box is emptied all the same.
    QTest::keyClicks(ui.txtAttempt, QStringLiteral("12"));
    heard.during([&] { pressAccessKey(window, Qt::Key_N); },
                 [&] { return ui.txtAttempt->text().isEmpty(); });
    QCOMPARE(heard.focusArrival(), nullptr);
    QCOMPARE(heard.notices(), QStringList{problemWords(window)});
    QCOMPARE(timesToldTheProblem(window, heard), 1);
    QVERIFY(ui.txtAttempt->text().isEmpty());
    QVERIFY(ui.txtAttempt->hasFocus());
}

void TestSpeech::operationChangeTellsTheProblemOnce_data() {
    QTest::addColumn<bool>("byArrowKey");
    QTest::addColumn<int>("language");
    QTest::newRow("by mouse") << false << 0;
    QTest::newRow("by arrow key") << true << 0;
    QTest::newRow("by arrow key, in Gujarati") << true << 3;
}

void TestSpeech::operationChangeTellsTheProblemOnce() {
    QFETCH(bool, byArrowKey);
    QFETCH(int, language);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.optLanguage[language]);
    Listener heard(window);
    const auto numbers = problemOn(window);
    heard.during([&] {
        if (byArrowKey) {
            ui.operation(arithmetic::Operation::Add)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(ui.operation(arithmetic::Operation::Add), Qt::Key_Right);
        } else {
            click(ui.operation(arithmetic::Operation::Subtract));
        }
    });
    QVERIFY(ui.operation(arithmetic::Operation::Subtract)->value());
    QCOMPARE(problemOn(window), numbers);
    QCOMPARE(problemWords(window), QStringLiteral("%1 %2 %3")
                                       .arg(numbers.first)
                                       .arg(signWords[language][1])
                                       .arg(numbers.second));
    // The sign is named by its word too.
    QCOMPARE(accessible(ui.lblSign)->text(QAccessible::Name), signWords[language][1]);
    // Wherever the toolkit leaves the focus, the problem is told once: by the answer box when
    // the focus ends there, else by the notification.
    QCOMPARE(timesToldTheProblem(window, heard), 1);
}

void TestSpeech::digitChangeTellsTheProblemOnce() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    Listener heard(window);
    ui.firstDigits->setFocus(Qt::TabFocusReason);
    heard.during([&] { QTest::keyClick(ui.firstDigits, Qt::Key_Up); });
    QCOMPARE(ui.firstDigits->scrollValue(), 2);
    QCOMPARE(heard.focusArrival(), ui.txtAttempt);
    QCOMPARE(timesToldTheProblem(window, heard), 1);
    QCOMPARE(heard.notices(), QStringList{});
}

void TestSpeech::springingBackTellsOnlyTheLastProblem() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.operation(arithmetic::Operation::Subtract));
    Listener heard(window);
    // With "-", a second count above the first springs back at once, drawing the second number
    // twice within the one action: only the problem left on the window is told.
    ui.txtAttempt->setFocus(Qt::TabFocusReason);
    heard.during([&] { raiseDigits(ui.secondDigits); });
    QCOMPARE(ui.secondDigits->scrollValue(), 1);
    QCOMPARE(timesToldTheProblem(window, heard), 1);
    QCOMPARE(heard.notices().size() + (heard.focusArrival() == ui.txtAttempt ? 1 : 0), 1);
}

void TestSpeech::languageChangeTellsItsNameAndTheProblem_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("name");
    QTest::newRow("Hindi by mouse") << 0 << 1 << "mouse" << u"हिन्दी"_qs;
    QTest::newRow("Marathi by arrow key") << 1 << 2 << "arrow" << u"मराठी"_qs;
    QTest::newRow("English by arrow key") << 1 << 0 << "back"
                                          << "English";
    QTest::newRow("Gurmukhi by assistive technology")
        << 0 << 4 << "assistive technology" << u"ਗੁਰਮੁਖੀ"_qs;
}

void TestSpeech::languageChangeTellsItsNameAndTheProblem() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, how);
    QFETCH(QString, name);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.optLanguage[from]);
    ui.txtAttempt->setFocus(Qt::TabFocusReason);
    Listener heard(window);
    heard.during([&] {
        if (how == u"mouse") {
            click(ui.optLanguage[to]);
        } else if (how == u"arrow" || how == u"back") {
            ui.optLanguage[from]->setFocus(Qt::TabFocusReason);
            QTest::keyClick(ui.optLanguage[from], how == u"arrow" ? Qt::Key_Right : Qt::Key_Left);
        } else {
            accessible(ui.optLanguage[to])
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::toggleAction());
        }
    });
    QVERIFY(ui.optLanguage[to]->value());
    const QString problem = problemWords(window);
    QCOMPARE(accessible(ui.optLanguage[to])->text(QAccessible::Name), name);
    if (how != u"assistive technology") {
        // The option the focus arrived at says its name, and the problem as its description.
        QCOMPARE(heard.focusArrival(), ui.optLanguage[to]);
        QCOMPARE(accessible(ui.optLanguage[to])->text(QAccessible::Description), problem);
        QCOMPARE(heard.notices(), QStringList{});
    } else {
        // The focus stayed in the answer box: the notification says both.
        QCOMPARE(QApplication::focusWidget(), ui.txtAttempt);
        QCOMPARE(heard.notices(), QStringList{name + QStringLiteral(". ") + problem + u'.'});
    }
    // The unselected options tell no problem: only one language is the window's.
    for (platform::OptionButton* option : ui.optLanguage) {
        QCOMPARE(option->accessibleDescription().isEmpty(), option != ui.optLanguage[to]);
    }
}

void TestSpeech::noControlSaysAWordTwice_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("marked");
    for (int language = 0; language < static_cast<int>(captions::languageCount); ++language) {
        const QString row =
            QString::fromUtf16(captions::languageTable[std::size_t(language)].language);
        QTest::newRow(qPrintable(row + ", ready")) << language << false;
        QTest::newRow(qPrintable(row + ", marked")) << language << true;
    }
}

void TestSpeech::noControlSaysAWordTwice() {
    QFETCH(int, language);
    QFETCH(bool, marked);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.optLanguage[language]);
    raiseDigits(ui.firstDigits);
    if (marked) {
        answerTheSum(window, false);
        click(ui.check);
    }
    // A screen reader says a control's name, then its value or text, then its description: a
    // word of the name said again in the others is a fact told twice.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        QAccessibleInterface* interface = accessible(control);
        if (!interface || control->isHidden()) {
            continue;
        }
        const std::set<QString> named = wordsOf(interface->text(QAccessible::Name));
        QString rest = interface->text(QAccessible::Description);
        if (interface->valueInterface()) {
            rest += u' ' + interface->valueInterface()->currentValue().toString();
        }
        // A label is said by its name alone; a box by its text as well.
        if (interface->role() == QAccessible::EditableText) {
            QAccessibleTextInterface* text = interface->textInterface();
            rest += u' ' + text->text(0, text->characterCount());
        }
        for (const QString& word : wordsOf(rest)) {
            QVERIFY2(!named.contains(word),
                     qPrintable(control->objectName() + QStringLiteral(": ") +
                                interface->text(QAccessible::Name) + QStringLiteral(" / ") + rest));
        }
    }
}

void TestSpeech::notificationIsNeverSeen() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    QWidget* notification = notificationOf(window);
    QVERIFY(notification);
    QCOMPARE(notification->focusPolicy(), Qt::NoFocus);
    QVERIFY(notification->size().isEmpty());
    QVERIFY(!notification->isVisible());

    typeAnswer(window, QStringLiteral("100"));
    QTest::keyClicks(ui.txtAttempt, QStringLiteral("1"));
    // Skipped from the answer box, the problem is told by the notification.
    pressAccessKey(window, Qt::Key_N);
    QTRY_VERIFY(notification->isVisible());
    QVERIFY(notification->size().isEmpty());
    for (const QWidget* inside : notification->findChildren<QWidget*>()) {
        QVERIFY(inside->size().isEmpty());
    }
    // The window draws the same with the notification shown as without it.
    const QImage shown = window.grab().toImage();
    notification->hide();
    const QImage hidden = window.grab().toImage();
    QCOMPARE(shown, hidden);
    // Tab never stops on it.
    for (int press = 0; press < 20; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != notification);
        QVERIFY(!notification->isAncestorOf(QApplication::focusWidget()));
    }
}

void TestSpeech::recordNoticeIsToldOnce_data() {
    QTest::addColumn<int>("language");
    for (int language = 0; language < static_cast<int>(captions::languageCount); ++language) {
        QTest::newRow(
            qPrintable(QString::fromUtf16(captions::languageTable[std::size_t(language)].language)))
            << language;
    }
}

// The Check whose line the record cannot keep tells its result as every Check does, and the
// notice after it, once; the Checks after it tell only their results.
void TestSpeech::recordNoticeIsToldOnce() {
    QFETCH(int, language);
    QDir folder(m_folder.path());
    QVERIFY(folder.mkdir(QStringLiteral("records")));
    const lab::SystemClock clock;
    const KeptLog log;
    lab::Session session({.record = folder.filePath(QStringLiteral("records/%u.csv"))}, clock,
                         QStringLiteral("asha"), log);
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    click(ui.optLanguage[language]);
    const QString notice =
        QString::fromUtf16(captions::spokenWordsTable[std::size_t(language)].notSaved);
    Listener heard(window);
    for (int round = 0; round < 3; ++round) {
        if (round == 1) {
            // The records' folder goes (a teacher tidying, a network share lost).
            QVERIFY(folder.rename(QStringLiteral("records"), QStringLiteral("gone")));
        }
        answerTheSum(window, round != 2);
        heard.during([&] { click(ui.check); });
        QCOMPARE(heard.focusArrival(), ui.next);
        QCOMPARE(heard.notices(), round == 1 ? QStringList{notice} : QStringList{});
        heard.during([&] { click(ui.next); });
    }
    QCOMPARE(session.answersNotKept(), true);
    QCOMPARE(log.lines.size(), 1);
}

// A record that cannot be written from the start is told once the window is the active one,
// and only then.
void TestSpeech::recordNoticeAtLoadIsToldOnce() {
    const lab::SystemClock clock;
    const KeptLog log;
    lab::Session session({.language = captions::Language::Marathi,
                          .record = m_folder.path() + QStringLiteral("/absent/%u.csv")},
                         clock, QStringLiteral("asha"), log);
    // Watched from before the window is made: the program's start shows it.
    NotificationWatch watch;
    Program program(m_folder.path(), session);
    const WindowControls& ui = program.ui();
    QTRY_COMPARE(watch.told.size(), qsizetype{1});
    QCOMPARE(watch.told.front(),
             QString::fromUtf16(
                 captions::spokenWordsTable[std::size_t(captions::Language::Marathi)].notSaved));
    answerTheSum(program.window(), true);
    click(ui.check);
    click(ui.next);
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
    }
    QCOMPARE(watch.told.size(), qsizetype{1});
}

void TestSpeech::everyTextIsListedForReview_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("heading");
    QTest::newRow("English") << 0 << "## English";
    QTest::newRow("Hindi") << 1 << "## Hindi";
    QTest::newRow("Marathi") << 2 << "## Marathi";
    QTest::newRow("Gujarati") << 3 << "## Gujarati";
    QTest::newRow("Gurmukhi") << 4 << "## Punjabi";
}

void TestSpeech::everyTextIsListedForReview() {
    QFETCH(int, language);
    QFETCH(QString, heading);
    QFile document(QStringLiteral(ORLIMO_DOCS_DIR "/spoken-words.md"));
    QVERIFY(document.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(document.readAll());
    const qsizetype start = text.indexOf(u'\n' + heading);
    QVERIFY(start >= 0);
    const QString section =
        text.mid(start, text.indexOf(QStringLiteral("\n## "), start + 1) - start);

    // A record that cannot be written, so that the window shows its notice too.
    const lab::SystemClock clock;
    const KeptLog log;
    lab::Session session(
        {.record = m_folder.path() + QStringLiteral("/absent/%u.csv"), .keypad = true}, clock,
        QStringLiteral("asha"), log);
    Program program(m_folder.path(), session);
    const WindowControls& ui = program.ui();
    click(ui.optLanguage[language]);
    // What the window gives a screen reader: the names of its controls in the language, its
    // keypad's among them, the instruction for every operation, and the sentences it tells, for
    // the examples the table uses.
    QStringList texts;
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui.txtAttempt, ui.txtAnswer, ui.firstDigits, ui.secondDigits, ui.check, ui.next,
             ui.exit, ui.lblDigits, ui.lblAnswer, ui.lblMarksMessage, ui.lblWrong,
             program.window().findChild<platform::NoticeLabel*>(QStringLiteral("lblRecord"))}) {
        texts << accessible(control)->text(QAccessible::Name);
    }
    const QList<platform::KeypadKey*> keys = program.window().findChildren<platform::KeypadKey*>();
    QCOMPARE(keys.size(), qsizetype{captions::keypadDigitCount + 3});
    for (platform::KeypadKey* key : keys) {
        texts << accessible(key)->text(QAccessible::Name);
    }
    for (platform::OptionButton* option : ui.optOperator) {
        click(option);
        texts << accessible(option)->text(QAccessible::Name)
              << accessible(ui.lblSign)->text(QAccessible::Name)
              << accessible(ui.lblMessage)->text(QAccessible::Name);
    }
    const QString identifier =
        QString::fromUtf16(captions::languageTable[std::size_t(language)].language);
    for (std::size_t operation = 0; operation < arithmetic::operationCount; ++operation) {
        texts << drill::problemSentence(identifier, static_cast<arithmetic::Operation>(operation),
                                        u" 40", u" 2");
    }
    texts << drill::languageAnnouncement(
                 accessible(ui.optLanguage[language])->text(QAccessible::Name),
                 drill::problemSentence(identifier, arithmetic::Operation::Add, u" 40", u" 2"))
          << drill::checkedAnnouncement(identifier, true, u" 42", 2, 3)
          << drill::checkedAnnouncement(identifier, false, u"-5", 2, 3)
          << drill::marksSentence(identifier, 2, 3)
          << drill::correctionAnnouncement(identifier, u"-5");
    // The class list's words, which tst_rosterwindow finds on the list and its notice.
    const captions::SpokenWords& words = captions::spokenWordsTable[std::size_t(language)];
    texts << QString::fromUtf16(words.chooseName) << QString::fromUtf16(words.notRecorded)
          << QString::fromUtf16(words.rosterUnreadable);
    for (const QString& spoken : texts) {
        QVERIFY2(section.contains(QStringLiteral("| ") + spoken + QStringLiteral(" |")),
                 qPrintable(spoken));
    }
}

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
