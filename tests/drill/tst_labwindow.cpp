// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window started by a lab, through its real widgets: the chosen language, operation and
// digit counts as the learner choosing them would leave the window, fresh problems, nothing
// changed without a choice, each Check recorded as the window shows it (in all five
// languages, timed from the problem shown), answers kept whatever a classmate plants at the
// record's name, the learner told in the window's language when they are not kept, and the
// lab's keys never written.
#include "classmate.h"
#include "csv.h"
#include "fallbackname.h"
#include "filecontents.h"
#include "keptlog.h"
#include "labnames.h"
#include "noticelabel.h"
#include "program.h"
#include "spokenwords.h"
#include "startchoices.h"
#include "testclock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using arithmetic::Operation;
using captions::Language;
using testsupport::contentsOf;

// What the window shows that a language or an operation sets: the selected options, the
// sign, the instruction and every captioned control with its font, and what it names for a
// screen reader in the language.
QStringList shownChoices(frmMain& window) {
    const WindowControls ui(window);
    QStringList shown;
    for (std::size_t index = 0; index < ui.optLanguage.size(); ++index) {
        shown << QStringLiteral("language %1 %2").arg(index).arg(ui.optLanguage[index]->value());
    }
    for (std::size_t index = 0; index < ui.optOperator.size(); ++index) {
        shown << QStringLiteral("operation %1 %2").arg(index).arg(ui.optOperator[index]->value());
    }
    const std::pair<const char*, QWidget*> labelled[]{
        {"sign", ui.lblSign},     {"message", ui.lblMessage}, {"wrong", ui.lblWrong},
        {"digits", ui.lblDigits}, {"answer", ui.lblAnswer},   {"marks", ui.lblMarksMessage},
        {"check", ui.check},      {"next", ui.next},          {"exit", ui.exit}};
    for (const auto& [name, control] : labelled) {
        const auto* label = qobject_cast<QLabel*>(control);
        const QString text =
            label ? label->text() : qobject_cast<QAbstractButton*>(control)->text();
        shown << QStringLiteral("%1 '%2' %3 %4 %5")
                     .arg(QLatin1StringView(name), text, control->font().families().value(0))
                     .arg(control->font().pointSizeF())
                     .arg(control->accessibleName());
    }
    // What a screen reader is told in the language beyond the captions, and the language.
    for (const QWidget* named : std::initializer_list<const QWidget*>{
             ui.txtAttempt, ui.txtAnswer, ui.firstDigits, ui.secondDigits}) {
        shown << QStringLiteral("%1 named %2").arg(named->objectName(), named->accessibleName());
    }
    shown << QStringLiteral("locale %1").arg(QLocale().name());
    return shown;
}

} // namespace

class TestLabWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void startsAsChoosingWould_data();
    void startsAsChoosingWould();
    void operationAloneKeepsTheEnglishAtLoad();
    void digitCounts_data();
    void digitCounts();
    void nothingChosenIsTheWindowAsEver();
    void freshProblems();
    void recordsEachCheck();
    void answersKeptWhateverAClassmatePlants_data();
    void answersKeptWhateverAClassmatePlants();
    void learnerToldWhenAnswersAreNotKept_data();
    void learnerToldWhenAnswersAreNotKept();
    void noticeHasItsRoomOnlyWithARecord();
    void labKeysAreNeverWritten();

private:
    StoreFolder m_folder;
};

void TestLabWindow::startsAsChoosingWould_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("operation");
    for (std::size_t language = 0; language < captions::languageCount; ++language) {
        for (std::size_t operation = 0; operation < arithmetic::operationCount; ++operation) {
            QTest::addRow("%s %s", lab::languageNames[language].written,
                          lab::operationNames[operation].written)
                << int(language) << int(operation);
        }
    }
}

// A lab's start language and operation leave the window as the learner's clicks on them do.
void TestLabWindow::startsAsChoosingWould() {
    QFETCH(int, language);
    QFETCH(int, operation);
    const auto chosenLanguage = static_cast<Language>(language);
    const auto chosenOperation = static_cast<Operation>(operation);
    QStringList started;
    {
        lab::Session session({.language = chosenLanguage, .operation = chosenOperation});
        Program program(m_folder.path(), session);
        started = shownChoices(program.window());
    }
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    click(ui.operation(chosenOperation));
    if (chosenLanguage == Language::English) {
        click(ui.language(Language::Hindi)); // English is selected at load; come back to it
    }
    click(ui.language(chosenLanguage));
    QCOMPARE(started, shownChoices(program.window()));
}

// Only the operation chosen: its sign and instruction, and the rest as the window loads, with
// "&Next" (the caption English gets only once a language is chosen).
void TestLabWindow::operationAloneKeepsTheEnglishAtLoad() {
    lab::Session session({.operation = Operation::Multiply});
    Program program(m_folder.path(), session);
    const WindowControls& ui = program.ui();
    QVERIFY(ui.operation(Operation::Multiply)->value());
    QVERIFY(ui.language(Language::English)->value());
    QCOMPARE(ui.lblSign->text(), QStringLiteral("X"));
    QCOMPARE(ui.lblMessage->text(), QStringLiteral("Multiply Numbers"));
    QCOMPARE(ui.next->text(), QStringLiteral("&Next"));
    const auto [number1, number2] = problemOn(program.window());
    typeAnswer(program.window(), QString::number(number1 * number2));
    click(ui.check);
    QVERIFY(!isMarkedWrong(program.window()));
}

void TestLabWindow::digitCounts_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("shownSecond"); // the count the window settles on
    QTest::newRow("3 and 2, +") << int(Operation::Add) << 3 << 2 << 2;
    QTest::newRow("9 and 1, x") << int(Operation::Multiply) << 9 << 1 << 1;
    QTest::newRow("1 and 9, /") << int(Operation::Divide) << 1 << 9 << 9;
    // As when the learner sets them: under "-" the second count is lowered to the first.
    QTest::newRow("2 and 4, -") << int(Operation::Subtract) << 2 << 4 << 2;
    QTest::newRow("5 and 5, -") << int(Operation::Subtract) << 5 << 5 << 5;
}

void TestLabWindow::digitCounts() {
    QFETCH(int, operation);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, shownSecond);
    lab::Session session(
        {.operation = static_cast<Operation>(operation), .digits = {first, second}});
    Program program(m_folder.path(), session);
    const WindowControls& ui = program.ui();
    for (int draw = 0; draw < 20; ++draw) {
        QCOMPARE(ui.firstDigits->scrollValue(), first);
        QCOMPARE(ui.secondDigits->scrollValue(), shownSecond);
        QCOMPARE(shownNumber(ui.firstDigitsBox->text()), first);
        QCOMPARE(shownNumber(ui.secondDigitsBox->text()), shownSecond);
        const auto [number1, number2] = problemOn(program.window());
        QVERIFY(QString::number(number1).size() <= first);
        QVERIFY(QString::number(number2).size() <= shownSecond);
        if (operation == int(Operation::Subtract) && number1 > 0) {
            QVERIFY2(number2 < number1,
                     qPrintable(QStringLiteral("%1 - %2").arg(number1).arg(number2)));
        }
        if (operation == int(Operation::Divide)) {
            QVERIFY(number2 >= 1);
        }
        click(ui.next);
    }
}

// A session with no choice made starts the window exactly as the program without a lab: the
// same captions, selections and the same sequence of problems.
void TestLabWindow::nothingChosenIsTheWindowAsEver() {
    QStringList plainShown;
    std::vector<std::pair<qint64, qint64>> plainProblems;
    {
        Program program(m_folder.path());
        plainShown = shownChoices(program.window());
        for (int draw = 0; draw < 5; ++draw) {
            plainProblems.push_back(problemOn(program.window()));
            click(program.ui().next);
        }
    }
    lab::Session session(lab::StartChoices{});
    Program program(m_folder.path(), session);
    QCOMPARE(shownChoices(program.window()), plainShown);
    QCOMPARE(program.ui().next->text(), QStringLiteral("&Next"));
    for (int draw = 0; draw < 5; ++draw) {
        QCOMPARE(problemOn(program.window()), plainProblems[std::size_t(draw)]);
        click(program.ui().next);
    }
}

// Nine-digit numbers drawn alike by two fresh starts would be a chance of one in 10^18.
void TestLabWindow::freshProblems() {
    const auto firstProblem = [this](bool fresh) {
        lab::Session session({.digits = {9, 9}, .freshProblems = fresh});
        Program program(m_folder.path(), session);
        return problemOn(program.window());
    };
    QCOMPARE(firstProblem(false), firstProblem(false));
    QVERIFY(firstProblem(true) != firstProblem(true));
    QVERIFY(firstProblem(true) != firstProblem(false));
}

// Every Check is a line of the record, with what the window showed and the learner typed, in
// each language; the seconds run from the problem shown, a new draw or another operation
// starting them again, a language change not.
void TestLabWindow::recordsEachCheck() {
    TestClock clock;
    const QString record = m_folder.path() + QStringLiteral("/%u.csv");
    lab::Session session({.record = record}, clock, QStringLiteral("asha"));
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();

    struct Expected {
        QString language, operation, first, second, answer, correct, right, seconds;
    };
    std::vector<Expected> expected;
    const auto check = [&](const char* languageName, const char* operationSign,
                           const QString& typed, const char* seconds) {
        const auto [number1, number2] = problemOn(window);
        click(ui.txtAttempt);
        typeKeys(ui.txtAttempt, typed);
        click(ui.check);
        // A divisor of 0 is worked, and recorded, as 1.
        const qint64 second = qstrcmp(operationSign, "/") == 0 && number2 == 0 ? 1 : number2;
        expected.push_back({QLatin1StringView(languageName), QLatin1StringView(operationSign),
                            QString::number(number1), QString::number(second), typed,
                            ui.txtAnswer->text().trimmed(),
                            isMarkedWrong(window) ? QStringLiteral("0") : QStringLiteral("1"),
                            QLatin1StringView(seconds)});
    };

    // From the window shown to the first Check.
    clock.milliseconds += 4000;
    const auto [a, b] = problemOn(window);
    check("English", "+", QString::number(a + b), "4.0");

    // Another operation starts the time again; the answer goes in as typed, made safe.
    click(ui.next);
    clock.milliseconds += 1500;
    click(ui.operation(Operation::Subtract));
    clock.milliseconds += 700;
    check("English", "-", QStringLiteral("=1+1"), "0.7");

    // A language change does not: the problem is the same one.
    click(ui.next);
    clock.milliseconds += 1000;
    click(ui.language(Language::Hindi));
    clock.milliseconds += 1000;
    {
        const auto [n1, n2] = problemOn(window);
        check("Hindi", "-", inScript(QString::number(n1 - n2), u'\u0966'), "2.0");
    }

    // A new digit count starts it again, as it draws a new number.
    click(ui.next);
    click(ui.language(Language::Marathi));
    clock.milliseconds += 3000;
    raiseDigits(ui.firstDigits);
    clock.milliseconds += 1234;
    check("Marathi", "-", QStringLiteral("12\n"), "1.2");

    click(ui.next);
    click(ui.operation(Operation::Divide));
    click(ui.language(Language::Gujrati));
    clock.milliseconds += 60'000;
    {
        // The quotient to hundredths, which is right whether or not it comes out even.
        const auto [n1, n2] = problemOn(window);
        const qint64 divisor = n2 == 0 ? 1 : n2;
        const qint64 hundredths = (n1 * 200 + divisor) / (2 * divisor);
        const QString quotient =
            QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar(u'0'));
        check("Gujarati", "/", inScript(quotient, u'\u0AE6'), "60.0");
    }
    click(ui.next);
    click(ui.operation(Operation::Multiply));
    click(ui.language(Language::Gurmukhi));
    clock.milliseconds += 49;
    {
        const auto [n1, n2] = problemOn(window);
        check("Gurmukhi", "x", inScript(QString::number(n1 * n2), u'\u0A66'), "0.0");
    }

    QString fault;
    const auto rows =
        lab::csvRows(contentsOf(m_folder.path() + QStringLiteral("/asha.csv")), fault);
    QVERIFY2(rows, qPrintable(fault));
    QCOMPARE(rows->size(), expected.size() + 1);
    for (std::size_t line = 0; line < expected.size(); ++line) {
        const QStringList& fields = (*rows)[line + 1].fields;
        const Expected& wanted = expected[line];
        const QString answer =
            wanted.answer.startsWith(u'=') ? u'\'' + wanted.answer : wanted.answer;
        QCOMPARE(fields, QStringList({"2026-03-14T09:00:00+05:30", "asha", wanted.language,
                                      wanted.operation, wanted.first, wanted.second, answer,
                                      wanted.correct, wanted.right, wanted.seconds}));
    }
    // Typed in the language's own digits, the right answers are marked right.
    QCOMPARE(expected[2].right, QStringLiteral("1"));
    QCOMPARE(expected[4].right, QStringLiteral("1"));
    QCOMPARE(expected[5].right, QStringLiteral("1"));
}

// The record's notice on the window, or null without a record.
platform::NoticeLabel* recordNotice(frmMain& window) {
    return window.findChild<platform::NoticeLabel*>(QStringLiteral("lblRecord"));
}

// Answers a few problems, right and wrong, as a learner does.
void answerSome(Program& program, int count) {
    for (int round = 0; round < count; ++round) {
        answerTheSum(program.window(), round % 2 == 0);
        click(program.ui().check);
        click(program.ui().next);
    }
}

void TestLabWindow::answersKeptWhateverAClassmatePlants_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("planted");
    for (std::size_t language = 0; language < captions::languageCount; ++language) {
        for (const char* planted : {"a forged record", "a FIFO", "a folder"}) {
            QTest::addRow("%s, %s", lab::languageNames[language].written, planted)
                << int(language) << QString::fromLatin1(planted);
        }
    }
}

// A classmate who makes the learner's record first, under another account, cannot stop the
// learner's answers from being kept: they go to a file of the learner's own beside it, in the
// window's language, and the window has nothing to tell.
void TestLabWindow::answersKeptWhateverAClassmatePlants() {
    QFETCH(int, language);
    QFETCH(QString, planted);
    if (!testsupport::canActAsClassmate()) {
        QSKIP("only root can act as a classmate's account");
    }
    // The class's records folder, where anyone may make a file and nobody remove another's,
    // in a folder the classmate may pass through.
    QCOMPARE(::chmod(QFile::encodeName(m_folder.path()).constData(), 0755), 0);
    const QString folder = m_folder.path() + QStringLiteral("/records");
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    const QString taken = folder + QStringLiteral("/asha.csv");
    if (planted == u"a forged record") {
        QVERIFY(testsupport::asClassmate(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("printf '%s\\n' 'time,user,language,operation,first,second,answer,"
                            "correct,right,seconds' '2026-03-14T09:00:00+05:30,asha,English,+,1,1,"
                            "2,2,1,1.0' > \"$0\""),
             taken}));
    } else if (planted == u"a FIFO") {
        QVERIFY(testsupport::asClassmate(QStringLiteral("mkfifo"), {taken}));
    } else {
        QVERIFY(testsupport::asClassmate(QStringLiteral("mkdir"), {taken}));
    }
    // Read only where it is a file: a FIFO would keep the reader waiting.
    const bool file = planted == u"a forged record";
    const QByteArray forged = file ? contentsOf(taken) : QByteArray();

    TestClock clock;
    const KeptLog log;
    lab::Session session(
        {.language = static_cast<Language>(language), .record = folder + QStringLiteral("/%u.csv")},
        clock, QStringLiteral("asha"), log);
    Program program(m_folder.path(), session);
    answerSome(program, 3);

    QVERIFY(recordNotice(program.window())->isHidden());
    QVERIFY(!session.answersNotKept());
    const QFileInfo kept(session.recordKeptIn());
    QCOMPARE(kept.absolutePath(), folder);
    QVERIFY2(lab::isFallbackRecordName(QFile::encodeName(kept.fileName()), "asha.csv"),
             qPrintable(kept.fileName()));
    QCOMPARE(kept.ownerId(), ::geteuid());
    QString fault;
    const auto rows = lab::csvRows(contentsOf(kept.filePath()), fault);
    QVERIFY2(rows, qPrintable(fault));
    QCOMPARE(rows->size(), std::size_t{4});
    for (std::size_t row = 1; row < rows->size(); ++row) {
        QCOMPARE((*rows)[row].fields.at(1), QStringLiteral("asha"));
        QCOMPARE((*rows)[row].fields.at(2),
                 QLatin1StringView(lab::languageNames[std::size_t(language)].written));
    }
    if (file) {
        QCOMPARE(contentsOf(taken), forged);
    }
    QCOMPARE(QFileInfo(taken).ownerId(), testsupport::classmateId);
    // The teacher's log says where the answers went instead.
    QCOMPARE(log.lines.size(), 1);
    QVERIFY2(log.lines.front().contains(kept.filePath()), qPrintable(log.lines.front()));
}

void TestLabWindow::learnerToldWhenAnswersAreNotKept_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("fromTheStart");
    QTest::addColumn<QString>("family"); // the typeface the notice is drawn in
    const char* families[]{nullptr, "Noto Sans Devanagari", "Noto Sans Devanagari",
                           "Noto Sans Gujarati", "Noto Sans Gurmukhi"};
    for (std::size_t language = 0; language < captions::languageCount; ++language) {
        for (const bool fromTheStart : {true, false}) {
            QTest::addRow("%s, %s", lab::languageNames[language].written,
                          fromTheStart ? "from the start" : "at a Check")
                << int(language) << fromTheStart << QString::fromLatin1(families[language]);
        }
    }
}

// Where the answers cannot be kept at all, the window says so along its foot in its language,
// from the start or from the Check that failed, and keeps saying it, in the language chosen
// next too; the drill goes on.
void TestLabWindow::learnerToldWhenAnswersAreNotKept() {
    QFETCH(int, language);
    QFETCH(bool, fromTheStart);
    QFETCH(QString, family);
    QDir folder(m_folder.path());
    QVERIFY(folder.mkdir(QStringLiteral("records")));
    if (fromTheStart) {
        QVERIFY(folder.rename(QStringLiteral("records"), QStringLiteral("gone")));
    }
    TestClock clock;
    const KeptLog log;
    lab::Session session({.language = static_cast<Language>(language),
                          .record = folder.filePath(QStringLiteral("records/%u.csv"))},
                         clock, QStringLiteral("asha"), log);
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    platform::NoticeLabel* notice = recordNotice(window);
    QVERIFY(notice);
    QCOMPARE(notice->isHidden(), !fromTheStart);
    if (!fromTheStart) {
        answerSome(program, 2);
        QVERIFY(notice->isHidden());
        QVERIFY(folder.rename(QStringLiteral("records"), QStringLiteral("gone")));
        answerSome(program, 1);
    }
    const auto words = [](int row) {
        return QString::fromUtf16(captions::spokenWordsTable[std::size_t(row)].notSaved);
    };
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), words(language));
    QCOMPARE(notice->accessibleName(), words(language));
    if (!family.isEmpty()) {
        QCOMPARE(notice->font().families().value(0), family);
    }
    // Whole on the window, below the command buttons, over nothing else.
    const QRect place = notice->geometry();
    QVERIFY(window.clientArea()->rect().contains(place));
    for (QWidget* button : {program.ui().check, program.ui().next, program.ui().exit}) {
        QVERIFY(button->geometry().bottom() < place.top());
    }
    QVERIFY(QFontMetricsF(notice->font())
                .boundingRect(QRectF(notice->contentsRect()), Qt::TextWordWrap, notice->text())
                .height() <= notice->contentsRect().height());

    // Another language says it in its own words; more Checks go on as before.
    const int next = (language + 1) % int(captions::languageCount);
    click(program.ui().optLanguage[std::size_t(next)]);
    QCOMPARE(notice->text(), words(next));
    answerSome(program, 2);
    QVERIFY(notice->isVisible());
    QVERIFY(session.answersNotKept());
    QCOMPARE(log.lines.size(), 1);
}

// Only a window that records has the notice, and only it is taller, by the notice's room.
void TestLabWindow::noticeHasItsRoomOnlyWithARecord() {
    int plainHeight = 0;
    {
        Program program(m_folder.path());
        QCOMPARE(recordNotice(program.window()), nullptr);
        plainHeight = program.window().clientArea()->minimumHeight();
    }
    const KeptLog log;
    TestClock clock;
    lab::Session session({.record = m_folder.path() + QStringLiteral("/%u.csv")}, clock,
                         QStringLiteral("asha"), log);
    Program program(m_folder.path(), session);
    platform::NoticeLabel* notice = recordNotice(program.window());
    QVERIFY(notice);
    QVERIFY(notice->isHidden());
    QVERIFY(program.window().clientArea()->minimumHeight() > plainHeight + notice->height() / 2);
    QCOMPARE(log.lines, QStringList{});
}

// The lab's keys in the user's own file start the window, and closing it, which saves the
// placement, leaves them and everything else in the file as they were.
void TestLabWindow::labKeysAreNeverWritten() {
    const QString path = m_folder.path() + QStringLiteral("/Orlimo.conf");
    const QByteArray lab = "# set by the teacher\n[Lab]\nLanguage=Hindi\nOperation=minus\n"
                           "FirstDigits=3\nRecord=relative.csv\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lab);
    }
    const platform::SettingsLocation location{path, QString(), m_folder.path()};
    lab::Session session(lab::startChoices({}, location));
    QCOMPARE(session.recordPath(), QString());
    {
        Program program(location, session);
        const WindowControls& ui = program.ui();
        QVERIFY(ui.language(Language::Hindi)->value());
        QVERIFY(ui.operation(Operation::Subtract)->value());
        QCOMPARE(ui.firstDigits->scrollValue(), 3);
        QVERIFY(program.window().close());
        QVERIFY(!program.stored(QStringLiteral("MainLeft")).isEmpty());
    }
    const QByteArray saved = contentsOf(path);
    QVERIFY2(saved.startsWith(lab), saved.constData());
    QVERIFY(saved.contains("[Settings]"));
}

QTEST_MAIN(TestLabWindow)
#include "tst_labwindow.moc"
