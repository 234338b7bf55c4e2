// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Hostile input through the real window: answers no learner should type (huge, foreign, invisible
// and control characters, a pasted megabyte) and settings stores that are garbage, missing or
// cannot be written. Each has a defined outcome; none may crash or freeze the program.
#include "numbertext.h"
#include "program.h"
#include "twips.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// An answer text and what the window must read from it. Patterns stand for the problem's answer
// in a script: {A} ASCII, {D} Devanagari, {G} Gujarati, {P} Gurmukhi, {H} Arabic-Indic digits.
struct HostileAnswer {
    const char* name;
    QString input;
    bool pasted; // through the clipboard and Ctrl+V, otherwise typed key by key
    QString reads;
};

const QString megabyte(1 << 20, u' ');

QString blanksWithLineBreaks() {
    QString text(1 << 20, u'\t');
    for (qsizetype at = 0; at < text.size(); at += 80) {
        text[at] = u'\n';
    }
    return text;
}

QString wordsAfterTheAnswer() {
    QString text;
    text.reserve(1 << 20);
    while (text.size() < (1 << 20)) {
        text += QStringLiteral(" 12 plus ");
    }
    return text;
}

const std::vector<HostileAnswer>& hostileAnswers() {
    static const std::vector<HostileAnswer> answers{
        // The rules of the reading, at their edges.
        // Reads as 0, yet is wrong even when the answer is 0.
        {"empty", "", false, "0"},
        {"blanks only", "   ", false, "0"},
        {"leading blanks and line breaks", "  \n\n {A}", false, "{A}"},
        {"plus sign", "+{A}", false, "{A}"},
        {"minus sign", "-{A}", false, "-{A}"},
        {"minus zero", "-0", false, "0"},
        {"nan", "nan", false, "0"},
        {"inf", "inf", false, "0"},
        {"minus inf", "-inf", false, "0"},
        {"1e400", "1e400", false, "1e400"},
        {"answer times 1e0", "{A}e0", false, "{A}"},
        {"ten times the answer shifted back", "{A}0e-1", false, "{A}"},
        {"exponent without digits", "{A}e+", false, "{A}"},
        {"thousand digits", QString(1000, u'9'), false, QString(1000, u'9')},
        {"thousand leading zeros", QString(1000, u'0') + "{A}", false, "{A}"},
        {"thousand zero decimals", "{A}." + QString(1000, u'0'), false, "{A}"},
        // Digits of the scripts the reading accepts, and of one it does not.
        {"Devanagari three", u"\u0969"_s, false, "3"},
        {"Gurmukhi three", u"\u0A69"_s, false, "3"},
        {"Gujarati three", u"\u0AE9"_s, false, "3"},
        {"Arabic-Indic three", u"\u0663"_s, false, "0"},
        {"Devanagari answer", "{D}", false, "{A}"},
        {"Gujarati answer", "{G}", false, "{A}"},
        {"Gurmukhi answer", "{P}", false, "{A}"},
        {"Arabic-Indic answer", "{H}", false, "0"},
        // One script per number: a digit of another script ends it.
        {"ASCII answer then a Devanagari digit", u"{A}\u0969"_s, false, "{A}"},
        {"Devanagari answer then an ASCII digit", "{D}3", false, "{A}"},
        {"three scripts", u"\u0967\u0AE8\u0A69"_s, false, "1"},
        {"Devanagari answer with an ASCII exponent", "{D}e1", false, "{A}"},
        {"Gurmukhi answer with Gurmukhi decimals", u"{P}.\u0A66\u0A66"_s, false, "{A}"},
        // Invisible characters are characters: before the number they leave none to read.
        {"zero-width space before", u"\u200B{A}"_s, false, "0"},
        {"zero-width space inside", u"{A}\u200B9"_s, false, "{A}"},
        {"right-to-left mark before", u"\u200F{A}"_s, false, "0"},
        {"right-to-left mark inside", u"{A}\u200F9"_s, false, "{A}"},
        // Typed control characters never reach the box; pasted ones do, and end the reading.
        {"typed control characters", u"\x01\x1B\x7F{A}"_s, false, "{A}"},
        {"pasted control characters", u"\x01\x1B{A}"_s, true, "0"},
        {"pasted NUL", QString(QChar(0)) + "{A}", true, "0"},
        {"pasted tab, return and line feed", "\t\r\n{A}", true, "{A}"},
        {"pasted vertical tab and form feed", "\v\f{A}", true, "{A}"},
        // The box keeps the first 1024 characters of a paste: an answer behind a megabyte of
        // blanks is cut away, one before a megabyte of anything stays.
        {"pasted megabyte of blanks before", blanksWithLineBreaks() + "{A}", true, "0"},
        {"pasted megabyte of spaces after", "{A}" + megabyte, true, "{A}"},
        {"pasted megabyte of words after", "{A}" + wordsAfterTheAnswer(), true, "{A}"},
    };
    return answers;
}

QString inScript(const QString& ascii, char16_t zero) {
    QString text = ascii;
    for (QChar& c : text) {
        if (c >= u'0' && c <= u'9') {
            c = QChar(char16_t(zero + (c.unicode() - u'0')));
        }
    }
    return text;
}

QString expand(QString pattern, qint64 answer) {
    const QString ascii = QString::number(answer);
    pattern.replace(u"{A}"_s, ascii);
    pattern.replace(u"{D}"_s, inScript(ascii, 0x0966));
    pattern.replace(u"{G}"_s, inScript(ascii, 0x0AE6));
    pattern.replace(u"{P}"_s, inScript(ascii, 0x0A66));
    pattern.replace(u"{H}"_s, inScript(ascii, 0x0660));
    return pattern;
}

// The sum on show (the window opens on Add).
qint64 answerShown(frmMain& window) {
    return shownNumber(window.lblNumber[0]->text()) + shownNumber(window.lblNumber[1]->text());
}

// Types key by key: Latin-1 characters as their keys, others as a keyboard layout or input
// method delivers them, a key event carrying the character.
void typeKeys(QWidget* box, const QString& text) {
    for (QChar c : text) {
        if (c == u'\n') {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void pasteText(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void enterAnswer(frmMain& window, const QString& text, bool pasted) {
    click(window.txtAttempt);
    if (pasted) {
        pasteText(window.txtAttempt, text);
    } else {
        typeKeys(window.txtAttempt, text);
    }
}

// Whether the box's text is right: not empty, and its leading number is the answer.
bool isRight(const QString& held, const QString& reads, qint64 answer) {
    const QString number = reads == u"-0" ? QStringLiteral("0") : reads;
    return !held.isEmpty() && number == QString::number(answer);
}

QByteArray marksLine(int right, int attempts) {
    const double percentage = 100.0 * right / attempts;
    return QStringLiteral(" %1 /  %2 = %3 %")
        .arg(right)
        .arg(attempts)
        .arg(percentage, 0, 'f', 2)
        .toLatin1();
}

QRect defaultFrame() {
    return {platform::pixelsFromTwips(1000), platform::pixelsFromTwips(1000),
            platform::pixelsFromTwips(6500), platform::pixelsFromTwips(6500)};
}

// Bytes no settings file holds: a fixed pseudo-random sequence, NULs and line breaks included.
QByteArray binaryGarbage() {
    QByteArray bytes(4096, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
}

bool anyWindowShown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            return true;
        }
    }
    return false;
}

// The runs that are watched from outside, each in a process of its own so that a crash or a
// hang fails one test instead of ending them all.
int runScenario(const QString& scenario) {
    QTemporaryDir folder;
    if (scenario == u"largest-float-sizes") {
        Program program(folder.path(), {{"MainWidth", "3e38"}, {"MainHeight", "3e38"}});
        return program.window().close() ? 0 : 1;
    }
    if (scenario == u"unbroken-megabyte") {
        Program program(folder.path());
        frmMain& window = program.window();
        const qint64 answer = answerShown(window);
        enterAnswer(window, QString::number(answer) + QString(1 << 20, u'x'), true);
        click(window.cmdCheck[0]);
        QTest::qWait(50);
        return window.lblMarks->caption() == marksLine(1, 1) ? 0 : 1;
    }
    return 2;
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.renew()); }
    void answers_data();
    void answers();
    void marksCountEveryHostileAttempt();
    void zeroAnswer_data();
    void zeroAnswer();
    void storeContents_data();
    void storeContents();
    void missingConfigFolder();
    void unwritableStore();
    void survivesInItsOwnProcess_data();
    void survivesInItsOwnProcess();

private:
    StoreFolder m_folder;
};

void TestHostile::answers_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("reads");
    for (const HostileAnswer& answer : hostileAnswers()) {
        QTest::newRow(answer.name) << answer.input << answer.pasted << answer.reads;
    }
}

void TestHostile::answers() {
    QFETCH(QString, input);
    QFETCH(bool, pasted);
    QFETCH(QString, reads);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const qint64 answer = answerShown(window);
    const QString text = expand(input, answer);
    enterAnswer(window, text, pasted);
    const QString held = window.txtAttempt->text();
    QVERIFY(held.size() <= 1024);
    if (!pasted) {
        // Typed control characters are not entered, line breaks are.
        QString typed = text;
        typed.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != u'\n'; });
        QCOMPARE(held, typed);
    }
    click(window.cmdCheck[0]);

    const bool right = isRight(held, expand(reads, answer), answer);
    QCOMPARE(isMarkedWrong(window), !right);
    QCOMPARE(window.lblMarks->caption(), marksLine(right ? 1 : 0, 1));
    QCOMPARE(window.txtAnswer->text(), u' ' + QString::number(answer));
    QVERIFY(window.txtAnswer->isVisible());
}

void TestHostile::marksCountEveryHostileAttempt() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    int right = 0;
    int attempts = 0;
    for (const HostileAnswer& hostile : hostileAnswers()) {
        const qint64 answer = answerShown(window);
        enterAnswer(window, expand(hostile.input, answer), hostile.pasted);
        const QString held = window.txtAttempt->text();
        click(window.cmdCheck[0]);
        ++attempts;
        right += isRight(held, expand(hostile.reads, answer), answer) ? 1 : 0;
        QCOMPARE(window.lblMarks->caption(), marksLine(right, attempts));
        click(window.cmdCheck[1]);
        QVERIFY(window.txtAttempt->text().isEmpty());
    }
}

void TestHostile::zeroAnswer_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("right");
    // A text with no number in front reads as 0: right for a product of 0, unless it is empty.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks only") << QString("  ") << true;
    QTest::newRow("nan") << QString("nan") << true;
    QTest::newRow("minus zero") << QString("-0") << true;
    QTest::newRow("zero-width space before a 5") << QString(u"\u200B5"_s) << true;
    QTest::newRow("Arabic-Indic 5") << QString(u"\u0665"_s) << true;
    QTest::newRow("Devanagari zero") << QString(u"\u0966"_s) << true;
    QTest::newRow("Devanagari 5") << QString(u"\u096B"_s) << false;
}

void TestHostile::zeroAnswer() {
    QFETCH(QString, input);
    QFETCH(bool, right);
    Program program(m_folder.path());
    frmMain& window = program.window();
    click(window.optOperator[2]); // Multiply: one digit each, so a 0 factor comes up soon
    const auto product = [&window] {
        return shownNumber(window.lblNumber[0]->text()) * shownNumber(window.lblNumber[1]->text());
    };
    for (int draw = 0; draw < 200 && product() != 0; ++draw) {
        click(window.cmdCheck[1]);
    }
    QCOMPARE(product(), 0);
    enterAnswer(window, input, false);
    click(window.cmdCheck[0]);
    QCOMPARE(isMarkedWrong(window), !right);
    QCOMPARE(window.lblMarks->caption(), marksLine(right ? 1 : 0, 1));
}

void TestHostile::storeContents_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QPoint>("position"); // of the outer frame, in pixels
    QTest::addColumn<QSize>("size");      // of the outer frame; empty: the smallest the window gets
    const QRect defaults = defaultFrame();
    QTest::newRow("binary garbage") << binaryGarbage() << defaults.topLeft() << defaults.size();
    QTest::newRow("binary garbage as values")
        << QByteArray("[Settings]\nMainLeft=\x01\xff\xfe\x80\nMainTop=\x1b[2J\nMainWidth=\"\\0\"\n"
                      "MainHeight=@ByteArray(\\xff)\n")
        << defaults.topLeft() << defaults.size();
    QTest::newRow("broken lines")
        << QByteArray("[Settings\n=\n==1\n[]\nMainLeft\nMainTop==5\n[Settings]]\n")
        << defaults.topLeft() << defaults.size();
    QTest::newRow("empty values")
        << QByteArray("[Settings]\nMainLeft=\nMainTop=\nMainWidth=\nMainHeight=\n")
        << defaults.topLeft() << defaults.size();
    QTest::newRow("no finite float")
        << QByteArray("[Settings]\nMainLeft=NaN\nMainTop=1e39\nMainWidth=-1e39\nMainHeight=inf\n")
        << defaults.topLeft() << defaults.size();
    // Positions far off the screen bring the window back to its nearest edges.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("positions at the largest floats")
        << QByteArray("[Settings]\nMainLeft=3e38\nMainTop=-3.4e38\n")
        << QPoint(area.right() + 1 - defaults.width(), area.top()) << defaults.size();
    QTest::newRow("negative sizes") << QByteArray("[Settings]\nMainWidth=-5000\nMainHeight=-1e30\n")
                                    << defaults.topLeft() << QSize();
}

void TestHostile::storeContents() {
    QFETCH(QByteArray, contents);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QTemporaryDir folder;
    writeFile(folder.filePath("Orlimo.conf"), contents);
    Program program(folder.path());
    frmMain& window = program.window();
    QVERIFY(window.isVisible());
    // So far off every screen, the platform may nudge the window by up to its frame's width.
    const QPoint nudge = window.frameGeometry().topLeft() - position;
    const QPoint frame = window.geometry().topLeft() - window.frameGeometry().topLeft();
    QVERIFY2(std::abs(nudge.x()) <= frame.x() && std::abs(nudge.y()) <= frame.y(),
             qPrintable(QStringLiteral("at %1, %2").arg(nudge.x()).arg(nudge.y())));
    if (size.isEmpty()) {
        // Asked for one pixel each way, the window keeps what its frame and menu bar need.
        QVERIFY(window.geometry().width() >= 1 && window.geometry().height() >= 1);
        QVERIFY(window.frameGeometry().width() < defaultFrame().width());
        QVERIFY(window.frameGeometry().height() < defaultFrame().height());
    } else {
        QCOMPARE(window.frameGeometry().size(), size);
    }
    // The drill works as ever.
    QVERIFY(!window.lblNumber[0]->text().isEmpty());
    QVERIFY(window.txtAttempt->isEnabled());

    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"}) {
        QVERIFY2(platform::numberFromText(program.stored(key)).has_value(), key);
    }
}

void TestHostile::missingConfigFolder() {
    QTemporaryDir top;
    const QString folder = top.filePath("not/yet/there");
    Program program(folder);
    frmMain& window = program.window();
    QCOMPARE(window.frameGeometry(), defaultFrame());
    QVERIFY(window.close());
    // The store makes its folder when it first writes.
    QVERIFY(QFileInfo(program.storePath).isFile());
    QCOMPARE(program.stored("MainWidth"), platform::plainText(double{window.widthTwips()}));
}

void TestHostile::unwritableStore() {
    // Root may write anywhere permissions allow nothing, but no one can make a folder where a
    // file stands.
    QTemporaryDir top;
    const QString blocker = top.filePath("config");
    writeFile(blocker, "not a folder");
    Program program(blocker);
    frmMain& window = program.window();
    QCOMPARE(window.frameGeometry(), defaultFrame());
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    // Nothing is written and nothing is said: no dialog stays open after the window.
    QVERIFY(!QFileInfo::exists(program.storePath));
    QVERIFY(QFileInfo(blocker).isFile());
    QVERIFY(!anyWindowShown());

    platform::SettingsStore store = platform::SettingsStore::fileStore(program.storePath);
    store.write("Settings", "MainLeft", "1000");
    QVERIFY(!store.flush());
}

void TestHostile::survivesInItsOwnProcess_data() {
    QTest::addColumn<QString>("scenario");
    // Both width and height at the largest float: the window is asked for 1000000 x 1000000
    // pixels, more than its backing store can be allocated for, and painting it crashes.
    QTest::newRow("largest float sizes") << QString("largest-float-sizes");
    // A megabyte with no break opportunity: laid out with word wrapping, the time grows with the
    // square of the line's length, minutes for a megabyte.
    QTest::newRow("pasted megabyte without a break") << QString("unbroken-megabyte");
}

void TestHostile::survivesInItsOwnProcess() {
    QFETCH(QString, scenario);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--scenario", scenario});
    QVERIFY(child.waitForStarted());
    // Far longer than either run needs when nothing is wrong.
    const bool finished = child.waitForFinished(20000);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY2(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(finished ? QStringLiteral("exit code %1").arg(child.exitCode())
                                 : QStringLiteral("still running after 20 s")));
}

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc == 3 && qstrcmp(argv[1], "--scenario") == 0) {
        return runScenario(QString::fromLocal8Bit(argv[2]));
    }
    TestHostile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostile.moc"
