// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The class list through the real window: the names shown before the drill, in the window's
// language; a name picked with the arrow keys and Enter, a click or a touch, and "Not recorded"
// at the end; the record carrying the name; 40 names in each Indian script drawn whole from
// scale 1 to 4 as the zoom keys step; a list that cannot be read told in the window while the
// drill starts without it; two windows on one account recording into one file; and without a
// list, nothing of it made.
#include "filecontents.h"
#include "keptlog.h"
#include "listbox.h"
#include "noticelabel.h"
#include "program.h"
#include "scaledlayout.h"
#include "spokenwords.h"
#include "testclock.h"

#include <QDir>
#include <QFile>
#include <QPointingDevice>
#include <QProcess>
#include <QRawFont>
#include <QScrollBar>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using captions::Language;
using testsupport::contentsOf;
using testsupport::writeFile;

const QByteArray learnerHeader =
    "time,user,language,operation,first,second,answer,correct,right,seconds,learner\n";

const captions::SpokenWords& wordsOf(Language language) {
    return captions::spokenWordsTable[std::size_t(language)];
}

platform::ListBox* learnerList(frmMain& window) {
    return window.findChild<platform::ListBox*>(QStringLiteral("lstLearner"));
}

platform::NoticeLabel* notice(frmMain& window, const char* name) {
    return window.findChild<platform::NoticeLabel*>(QLatin1StringView(name));
}

// Forty names of a script from its first consonant on: two of its consonants, each with a
// vowel sign (one drawn above or after the line, one below it), a blank between.
QStringList fortyNames(char16_t firstConsonant, char16_t vowelAbove, char16_t vowelBelow) {
    std::vector<QChar> consonants;
    for (char16_t code = firstConsonant; consonants.size() < 24; ++code) {
        if (QChar::isLetter(code)) {
            consonants.emplace_back(code);
        }
    }
    QStringList names;
    for (std::size_t index = 0; index < 40; ++index) {
        names << QString(consonants[index % 20]) + QChar(vowelAbove) + u' ' +
                     consonants[index / 20 + 20] + QChar(vowelBelow);
    }
    return names;
}

// Whether the row of the list shows its text whole: the font has a glyph for every character,
// and no ink reaches the row's top, bottom or right edge, where the toolkit clips what it draws
// of the row. The current row's highlight, which fills the row to its edges, is taken off first.
bool drawnWhole(platform::ListBox* list, int row, QString& why) {
    list->setCurrentItem(nullptr);
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    const QRawFont face = QRawFont::fromFont(item->font());
    for (const char32_t c : item->text().toUcs4()) {
        if (c != u' ' && !face.supportsCharacter(c)) {
            why = QStringLiteral("%1 has no glyph for U+%2 in %3")
                      .arg(item->text())
                      .arg(uint(c), 4, 16, QChar(u'0'))
                      .arg(face.familyName());
            return false;
        }
    }
    const QRect rect = list->visualItemRect(item);
    const QImage shown = list->viewport()->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    const QRect pixels(
        QPoint(int(rect.left() * ratio), int(rect.top() * ratio)),
        QPoint(int((rect.right() + 1) * ratio) - 1, int((rect.bottom() + 1) * ratio) - 1));
    if (!shown.rect().contains(pixels)) {
        why = QStringLiteral("%1 is not within the list").arg(item->text());
        return false;
    }
    const QRgb background = shown.pixel(pixels.topLeft());
    const auto inked = [&](int x, int y) {
        return shown.pixel(x, y) != background;
    };
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
        if (inked(x, pixels.top()) || inked(x, pixels.bottom())) {
            why = QStringLiteral("%1 reaches its row's top or bottom").arg(item->text());
            return false;
        }
    }
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        if (inked(pixels.right(), y)) {
            why = QStringLiteral("%1 reaches its row's right end").arg(item->text());
            return false;
        }
    }
    // And something is drawn at all.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (inked(x, y)) {
                return true;
            }
        }
    }
    why = QStringLiteral("%1 is not drawn").arg(item->text());
    return false;
}

enum class Way { Keys, Mouse, Touch };

// Picks the row of the list as a learner would.
void pick(platform::ListBox* list, int row, Way way) {
    switch (way) {
    case Way::Keys:
        QTest::keyClick(list, Qt::Key_Home);
        for (int step = 0; step < row; ++step) {
            QTest::keyClick(list, Qt::Key_Down);
        }
        QTest::keyClick(list, Qt::Key_Return);
        break;
    case Way::Mouse:
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        break;
    case Way::Touch: {
        static QPointingDevice* screen = QTest::createTouchDevice();
        list->scrollToItem(list->item(row));
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::touchEvent(list->viewport(), screen).press(0, at, list->viewport());
        QTest::touchEvent(list->viewport(), screen).release(0, at, list->viewport());
        break;
    }
    }
}

} // namespace

class TestRosterWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void listBeforeTheDrill_data();
    void listBeforeTheDrill();
    void pickedAndRecorded_data();
    void pickedAndRecorded();
    void notRecorded();
    void recordNotKeptIsTold();
    void namesWholeAtEveryScale_data();
    void namesWholeAtEveryScale();
    void unreadableListIsTold_data();
    void unreadableListIsTold();
    void twoWindowsOneFile();
    void nothingWithoutAList();

private:
    QString list(const QByteArray& text) {
        const QString path = m_folder.path() + QStringLiteral("/4b.txt");
        writeFile(path, text);
        return path;
    }
    StoreFolder m_folder;
};

void TestRosterWindow::listBeforeTheDrill_data() {
    QTest::addColumn<int>("language");
    for (std::size_t language = 0; language < captions::languageCount; ++language) {
        QTest::addRow("%s",
                      qPrintable(QString::fromUtf16(captions::languageTable[language].language)))
            << int(language);
    }
}

// The names in the file's order, each in a typeface of its script, "Not recorded" last and the
// heading in the window's language; the drill hidden and the list holding the focus.
void TestRosterWindow::listBeforeTheDrill() {
    QFETCH(int, language);
    const auto shown = static_cast<Language>(language);
    TestClock clock;
    lab::Session session({.language = shown,
                          .record = m_folder.path() + QStringLiteral("/%l.csv"),
                          .roster = list("# Class 4 B\nAsha Rao\n\xe0\xaa\xae\xe0\xab\x80\xe0\xaa"
                                         "\xb0\xe0\xaa\xbe\n")},
                         clock, QStringLiteral("student"));
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    platform::ListBox* names = learnerList(window);
    QVERIFY(names);
    QVERIFY(names->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), names);
    QStringList texts;
    for (int row = 0; row < names->count(); ++row) {
        texts << names->item(row)->text();
        QString why;
        QVERIFY2(drawnWhole(names, row, why), qPrintable(why));
    }
    QCOMPARE(texts, QStringList({QStringLiteral("Asha Rao"), QStringLiteral("મીરા"),
                                 QString::fromUtf16(wordsOf(shown).notRecorded)}));
    QCOMPARE(names->accessibleName(), QString::fromUtf16(wordsOf(shown).chooseName));
    QCOMPARE(notice(window, "lblRoster")->text(), QString::fromUtf16(wordsOf(shown).chooseName));
    QCOMPARE(notice(window, "lblClass")->text(), QStringLiteral("Class 4 B"));
    // The drill waits behind it, out of reach of the Tab key and a screen reader.
    for (QWidget* control : std::initializer_list<QWidget*>{
             program.ui().txtAttempt, program.ui().check, program.ui().tbToolBar}) {
        QVERIFY2(!control->isVisible(), qPrintable(control->objectName()));
    }
    QCOMPARE(QDir(m_folder.path()).entryList({QStringLiteral("*.csv")}), QStringList());
}

void TestRosterWindow::pickedAndRecorded_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("the arrow keys and Enter") << Way::Keys << false;
    QTest::newRow("a click") << Way::Mouse << false;
    QTest::newRow("a touch, on a touch screen with the keypad") << Way::Touch << true;
}

// The name picked shows on the drill, the record (named by it) carries it, and the answer box
// takes the focus for the first problem.
void TestRosterWindow::pickedAndRecorded() {
    QFETCH(Way, way);
    QFETCH(bool, keypad);
    TestClock clock;
    KeptLog log;
    lab::Session session({.record = m_folder.path() + QStringLiteral("/%l.csv"),
                          .keypad = keypad,
                          .roster = list("Asha Rao\n\xe0\xa4\x85\xe0\xa4\xae\xe0\xa4\xbf\xe0\xa4"
                                         "\xa4\nRavi\n")},
                         clock, QStringLiteral("student"), log);
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    pick(learnerList(window), 1, way);
    QTRY_VERIFY(!learnerList(window));
    QCOMPARE(session.learner(), std::optional<QString>(QStringLiteral("अमित")));
    platform::NoticeLabel* learner = notice(window, "lblLearner");
    QVERIFY(learner && learner->isVisible());
    QCOMPARE(learner->text(), QStringLiteral("अमित"));
    QVERIFY(program.ui().txtAttempt->isVisible());
    QCOMPARE(QApplication::focusWidget(), program.ui().txtAttempt);
    answerTheSum(window, true);
    click(program.ui().check);
    const QByteArray record = contentsOf(m_folder.path() + QStringLiteral("/अमित.csv"));
    QVERIFY2(record.startsWith(learnerHeader), record.constData());
    const QList<QByteArray> fields = record.sliced(learnerHeader.size()).chopped(1).split(',');
    QCOMPARE(fields.size(), 11);
    QCOMPARE(fields[1], "student");
    QCOMPARE(fields[8], "1");
    QCOMPARE(fields[10], "\"\xe0\xa4\x85\xe0\xa4\xae\xe0\xa4\xbf\xe0\xa4\xa4\"");
    QCOMPARE(log.lines, QStringList());
}

// The teacher's try: nothing recorded, "Not recorded" shown where a name would be.
void TestRosterWindow::notRecorded() {
    TestClock clock;
    lab::Session session({.language = Language::Hindi,
                          .record = m_folder.path() + QStringLiteral("/%l.csv"),
                          .roster = list("Asha\nRavi\n")},
                         clock, QStringLiteral("student"));
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    QTest::keyClick(learnerList(window), Qt::Key_End);
    QTest::keyClick(learnerList(window), Qt::Key_Enter);
    QTRY_VERIFY(!learnerList(window));
    QVERIFY(session.tryingOut());
    QCOMPARE(notice(window, "lblLearner")->text(),
             QString::fromUtf16(wordsOf(Language::Hindi).notRecorded));
    answerTheSum(window, false);
    click(program.ui().check);
    QVERIFY(isMarkedWrong(window));
    QCOMPARE(QDir(m_folder.path()).entryList({QStringLiteral("*.csv")}), QStringList());
}

// The record is opened only once the name is picked: one that cannot be written is told then.
void TestRosterWindow::recordNotKeptIsTold() {
    TestClock clock;
    KeptLog log;
    lab::Session session({.language = Language::Gujrati,
                          .record = m_folder.path() + QStringLiteral("/absent/%l.csv"),
                          .roster = list("Asha\nRavi\n")},
                         clock, QStringLiteral("student"), log);
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    platform::NoticeLabel* record = notice(window, "lblRecord");
    QVERIFY(record && record->isHidden());
    pick(learnerList(window), 1, Way::Keys);
    QTRY_VERIFY(record->isVisible());
    QCOMPARE(record->text(), QString::fromUtf16(wordsOf(Language::Gujrati).notSaved));
    QCOMPARE(log.lines.size(), 1);
    QVERIFY2(log.lines.front().contains(QStringLiteral("absent/Ravi.csv")),
             qPrintable(log.lines.front()));
}

void TestRosterWindow::namesWholeAtEveryScale_data() {
    QTest::addColumn<QStringList>("names");
    // A consonant, a vowel sign above (or after) the line and one below it.
    QTest::newRow("Devanagari") << fortyNames(u'\u0915', u'\u093F', u'\u0941');
    QTest::newRow("Gujarati") << fortyNames(u'\u0A95', u'\u0ABF', u'\u0AC1');
    QTest::newRow("Gurmukhi") << fortyNames(u'\u0A15', u'\u0A3F', u'\u0A41');
}

// Forty names, each drawn whole at every step of the zoom keys from 1 to 4.
void TestRosterWindow::namesWholeAtEveryScale() {
    QFETCH(QStringList, names);
    QByteArray text = "# \xe0\xa4\x95\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7\xe0\xa4\xbe 4\n";
    for (const QString& name : names) {
        text += name.toUtf8() + '\n';
    }
    lab::Session session({.roster = list(text)});
    QVERIFY2(session.roster(), qPrintable(session.rosterProblem()));
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    platform::ListBox* shown = learnerList(window);
    QCOMPARE(shown->count(), 41);
    for (const double step : platform::zoomSteps) {
        QTRY_COMPARE(window.layoutScale().factor, step);
        for (int row = 0; row < shown->count(); ++row) {
            QString why;
            QVERIFY2(drawnWhole(shown, row, why),
                     qPrintable(QStringLiteral("at %1: %2").arg(step).arg(why)));
        }
        // The rows grow with the drill.
        QVERIFY(shown->visualItemRect(shown->item(0)).height() >=
                int(step * 14.25 * 96 / 72 * 0.9));
        QTest::keyClick(shown, Qt::Key_Equal, Qt::ControlModifier);
    }
}

void TestRosterWindow::unreadableListIsTold_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("language");
    QTest::newRow("missing, in Marathi") << "missing" << int(Language::Marathi);
    QTest::newRow("a FIFO, in Gurmukhi") << "fifo" << int(Language::Gurmukhi);
    QTest::newRow("not UTF-8, in English") << "latin1" << int(Language::English);
}

// The drill starts as without a list, the record as without one, and the window says in its
// language that the list could not be read.
void TestRosterWindow::unreadableListIsTold() {
    QFETCH(QString, kind);
    QFETCH(int, language);
    const QString path = m_folder.path() + QStringLiteral("/4b.txt");
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"latin1") {
        writeFile(path, "R\xe4vi\n");
    }
    TestClock clock;
    KeptLog log;
    lab::Session session({.language = static_cast<Language>(language),
                          .record = m_folder.path() + QStringLiteral("/%u.csv"),
                          .roster = path},
                         clock, QStringLiteral("asha"), log);
    Program program(m_folder.path(), session);
    frmMain& window = program.window();
    QCOMPARE(learnerList(window), nullptr);
    platform::NoticeLabel* told = notice(window, "lblRosterProblem");
    QVERIFY(told && told->isVisible());
    QCOMPARE(told->text(),
             QString::fromUtf16(wordsOf(static_cast<Language>(language)).rosterUnreadable));
    QCOMPARE(log.lines.size(), 1);
    QVERIFY2(log.lines.front().startsWith(QStringLiteral("cannot use the class list ")),
             qPrintable(log.lines.front()));
    answerTheSum(window, true);
    click(program.ui().check);
    QVERIFY(contentsOf(m_folder.path() + QStringLiteral("/asha.csv"))
                .startsWith("time,user,language,operation,first,second,answer,correct,right,"
                            "seconds\n2026"));
}

// Two windows of one account, each with a learner picked from one list, Check after Check into
// one record: every line whole, each with its learner, one header.
void TestRosterWindow::twoWindowsOneFile() {
    const QString roster = list("Asha\nRavi\n");
    const QString record = m_folder.path() + QStringLiteral("/shared.csv");
    constexpr int checks = 150;
    QProcess first;
    QProcess second;
    for (auto [process, row] : {std::pair{&first, "0"}, std::pair{&second, "1"}}) {
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(QStringLiteral(ORLIMO_ROSTER_WINDOW),
                       {roster, record, QLatin1StringView(row), QString::number(checks)});
    }
    for (QProcess* process : {&first, &second}) {
        QVERIFY(process->waitForFinished(120'000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }
    const QByteArray contents = contentsOf(record);
    QVERIFY(contents.startsWith(learnerHeader));
    QCOMPARE(contents.count(learnerHeader), 1);
    const QList<QByteArray> lines = contents.sliced(learnerHeader.size()).split('\n');
    QCOMPARE(lines.size(), 2 * checks + 1);
    QVERIFY(lines.back().isEmpty());
    std::map<QByteArray, int> byLearner;
    for (qsizetype index = 0; index + 1 < lines.size(); ++index) {
        const QList<QByteArray> fields = lines[index].split(',');
        QCOMPARE(fields.size(), 11);
        ++byLearner[fields.back()];
    }
    QCOMPARE(byLearner, (std::map<QByteArray, int>{{"\"Asha\"", checks}, {"\"Ravi\"", checks}}));
}

// Without the key the window has nothing of the list.
void TestRosterWindow::nothingWithoutAList() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    for (const char* name : {"fraRoster", "lstLearner", "lblLearner", "lblRosterProblem"}) {
        QVERIFY2(!window.findChild<QWidget*>(QLatin1StringView(name)), name);
    }
}

QTEST_MAIN(TestRosterWindow)
#include "tst_rosterwindow.moc"
