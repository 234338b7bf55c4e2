// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is given to say after each action: the sentence told after a Check in
// each language, and, through the real widgets, that the result of every Check and every new
// problem reaches the screen reader exactly once, either with the control the focus moves to or
// through the window's notification, while nothing on the window changes for it.
#include "announcements.h"
#include "program.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <functional>

namespace {

QAccessibleInterface* accessible(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control);
}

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
            m_notices.append(accessible(m_notification)->text(QAccessible::Name));
        }
        return false;
    }

private:
    QWidget* m_notification;
    QList<QPointer<QWidget>> m_focused;
    QStringList m_notices;
};

// The problem on the window in the words the drill uses for it.
QString problemWords(frmMain& window) {
    const WindowControls ui(window);
    const QStringList words{"plus", "minus", "times", "divided by"};
    int operation = 0;
    while (!ui.optOperator[operation]->value()) {
        ++operation;
    }
    const auto [number1, number2] = problemOn(window);
    return QStringLiteral("%1 %2 %3").arg(number1).arg(words[operation]).arg(number2);
}

// How many times the problem on the window was told: by the answer box as the focus arrives
// in it (the box describes the problem it is the answer to), and by notifications.
qsizetype timesToldTheProblem(frmMain& window, const Listener& heard) {
    const WindowControls ui(window);
    const QString problem = problemWords(window);
    qsizetype told = heard.notices().count(problem);
    if (heard.focusArrival() == ui.txtAttempt &&
        ui.txtAttempt->accessibleDescription() == "The answer to " + problem) {
        ++told;
    }
    return told;
}

void pressAccessKey(frmMain& window, Qt::Key key) {
    QTest::keyClick(&window, key, Qt::AltModifier);
}

} // namespace

class TestSpeech : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void checkedSentence_data();
    void checkedSentence();
    void everyCheckIsToldOnce_data();
    void everyCheckIsToldOnce();
    void nextTellsTheNewProblemOnce();
    void operationChangeTellsTheProblemOnce_data();
    void operationChangeTellsTheProblemOnce();
    void digitChangeTellsTheProblemOnce();
    void springingBackTellsOnlyTheLastProblem();
    void languageChangeTellsNothing();
    void notificationIsNeverSeen();

private:
    StoreFolder m_folder;
};

void TestSpeech::checkedSentence_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("correctAnswers");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("English, first right") << "English" << true << " 9" << 1 << 1
                                          << "Right. Answer 9. Marks Obtained: 1 right out of 1, "
                                             "100 percent.";
    QTest::newRow("English, first wrong") << "English" << false << " 16" << 0 << 1
                                          << "Wrong. Answer 16. Marks Obtained: 0 right out of 1, "
                                             "0 percent.";
    QTest::newRow("English, two of three") << "English" << true << " 0" << 2 << 3
                                           << "Right. Answer 0. Marks Obtained: 2 right out of 3, "
                                              "66.67 percent.";
    QTest::newRow("English, negative") << "English" << false << "-5" << 1 << 8
                                       << "Wrong. Answer minus 5. Marks Obtained: 1 right out of "
                                          "8, 12.5 percent.";
    QTest::newRow("English, quotient") << "English" << true << " 3.33" << 1 << 2
                                       << "Right. Answer 3.33. Marks Obtained: 1 right out of 2, "
                                          "50 percent.";
    QTest::newRow("English, long product")
        << "English" << true << " 144544394499307344" << 1 << 1
        << "Right. Answer 144544394499307344. Marks Obtained: 1 right out of 1, 100 percent.";
    QTest::newRow("Hindi, wrong") << "Hindi" << false << " 16" << 1 << 2
                                  << u"गलत. उत्तर 16. प्राप्त अंक: 2 में से 1 सही, 50 प्रतिशत."_qs;
    QTest::newRow("Hindi, right and negative")
        << "Hindi" << true << "-2" << 2 << 3
        << u"सही. उत्तर ऋण 2. प्राप्त अंक: 3 में से 2 सही, 66.67 प्रतिशत."_qs;
    QTest::newRow("Marathi, right") << "Marathi" << true << " 7" << 1 << 1
                                    << u"बरोबर. उत्तर 7. प्राप्त अंक: 1 पैकी 1 बरोबर, 100 टक्के."_qs;
    QTest::newRow("Gujarati, wrong") << "Gujrati" << false << "-1" << 0 << 4
                                     << u"ગલત. ઉત્તર ઋણ 1. પ્રાપ્ત અંક: 4 માંથી 0 સાચા, 0 ટકા."_qs;
    QTest::newRow("Gurmukhi, right") << "Gurmukhi" << true << " 12" << 3 << 4
                                     << u"ਸਹੀ. ਉੱਤਰ 12. ਮਿਲੇ ਨੰਬਰ: 4 ਵਿੱਚੋਂ 3 ਸਹੀ, 75 ਪ੍ਰਤੀਸ਼ਤ."_qs;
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

void TestSpeech::everyCheckIsToldOnce_data() {
    QTest::addColumn<int>("language");
    // After a right answer, then after a wrong one; %1 stands for the correct answer, the sum.
    QTest::addColumn<QStringList>("sentences");
    QTest::newRow("English") << 0
                             << QStringList{"Right. Answer %1. Marks Obtained: 1 right out of 1, "
                                            "100 percent.",
                                            "Wrong. Answer %1. Marks Obtained: 1 right out of 2, "
                                            "50 percent."};
    QTest::newRow("Hindi") << 1
                           << QStringList{u"सही. उत्तर %1. प्राप्त अंक: 1 में से 1 सही, 100 प्रतिशत."_qs,
                                          u"गलत. उत्तर %1. प्राप्त अंक: 2 में से 1 सही, 50 प्रतिशत."_qs};
    QTest::newRow("Marathi") << 2
                             << QStringList{u"बरोबर. उत्तर %1. प्राप्त अंक: 1 पैकी 1 बरोबर, 100 टक्के."_qs,
                                            u"गलत. उत्तर %1. प्राप्त अंक: 2 पैकी 1 बरोबर, 50 टक्के."_qs};
    QTest::newRow("Gujarati") << 3
                              << QStringList{u"સાચું. ઉત્તર %1. પ્રાપ્ત અંક: 1 માંથી 1 સાચા, 100 ટકા."_qs,
                                             u"ગલત. ઉત્તર %1. પ્રાપ્ત અંક: 2 માંથી 1 સાચા, 50 ટકા."_qs};
    QTest::newRow("Gurmukhi") << 4
                              << QStringList{u"ਸਹੀ. ਉੱਤਰ %1. ਮਿਲੇ ਨੰਬਰ: 1 ਵਿੱਚੋਂ 1 ਸਹੀ, 100 ਪ੍ਰਤੀਸ਼ਤ."_qs,
                                             u"ਗਲਤ. ਉੱਤਰ %1. ਮਿਲੇ ਨੰਬਰ: 2 ਵਿੱਚੋਂ 1 ਸਹੀ, 50 ਪ੍ਰਤੀਸ਼ਤ."_qs};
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
        // The verdict, the answer and the marks, in the words of the window's captions, said
        // once; the focus has gone on to Next, which tells nothing of them.
        QCOMPARE(heard.notices(), QStringList{sentences[round].arg(number1 + number2)});
        QCOMPARE(heard.focusArrival(), ui.next);
        QCOMPARE(ui.next->accessibleDescription(), QString());
        heard.during([&] { click(ui.next); });
    }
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
    QTest::newRow("by mouse") << false;
    QTest::newRow("by arrow key") << true;
}

void TestSpeech::operationChangeTellsTheProblemOnce() {
    QFETCH(bool, byArrowKey);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    Listener heard(window);
    const auto numbers = problemOn(window);
    heard.during([&] {
        if (byArrowKey) {
            ui.operation(drill::Operation::Add)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(ui.operation(drill::Operation::Add), Qt::Key_Right);
        } else {
            click(ui.operation(drill::Operation::Subtract));
        }
    });
    QVERIFY(ui.operation(drill::Operation::Subtract)->value());
    QCOMPARE(problemOn(window), numbers);
    QCOMPARE(problemWords(window),
             QStringLiteral("%1 minus %2").arg(numbers.first).arg(numbers.second));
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
    click(ui.operation(drill::Operation::Subtract));
    Listener heard(window);
    // With "-", a second count above the first springs back at once, drawing the second number
    // twice within the one action: only the problem left on the window is told.
    ui.txtAttempt->setFocus(Qt::TabFocusReason);
    heard.during([&] { raiseDigits(ui.secondDigits); });
    QCOMPARE(ui.secondDigits->scrollValue(), 1);
    QCOMPARE(timesToldTheProblem(window, heard), 1);
    QCOMPARE(heard.notices().size() + (heard.focusArrival() == ui.txtAttempt ? 1 : 0), 1);
}

void TestSpeech::languageChangeTellsNothing() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    Listener heard(window);
    heard.during([&] { click(ui.language(captions::Language::Hindi)); });
    QCOMPARE(heard.notices(), QStringList{});
    heard.during([&] { click(ui.language(captions::Language::English)); });
    QCOMPARE(heard.notices(), QStringList{});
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
    click(ui.check);
    QTRY_VERIFY(notification->isVisible());
    QVERIFY(notification->size().isEmpty());
    // The window draws the same with the notification shown as without it.
    const QImage shown = window.grab().toImage();
    notification->hide();
    const QImage hidden = window.grab().toImage();
    QCOMPARE(shown, hidden);
    // Tab never stops on it.
    for (int press = 0; press < 20; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != notification);
    }
}

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
