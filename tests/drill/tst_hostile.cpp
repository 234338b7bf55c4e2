// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Hostile input through the real window: answers no learner should type (huge, foreign, invisible
// and control characters, a pasted megabyte) and settings stores that are garbage, missing or
// cannot be written. Each has a defined outcome; none may crash or freeze the program.
#include "filecontents.h"
#include "numbertext.h"
#include "pathdescription.h"
#include "program.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
using testsupport::writeFile;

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
    const WindowControls ui(window);
    return shownNumber(ui.firstNumber->text()) + shownNumber(ui.secondNumber->text());
}

void pasteText(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void enterAnswer(frmMain& window, const QString& text, bool pasted) {
    const WindowControls ui(window);
    click(ui.txtAttempt);
    if (pasted) {
        pasteText(ui.txtAttempt, text);
    } else {
        typeKeys(ui.txtAttempt, text);
    }
}

// Whether the box's text is right: not empty, and its leading number is the answer.
bool isRight(const QString& held, const QString& reads, qint64 answer) {
    const QString number = reads == u"-0" ? QStringLiteral("0") : reads;
    return !held.isEmpty() && number == QString::number(answer);
}

// The marks line, its percentage in hundredths worked out by long division in whole numbers
// and rounded up from half a hundredth: 1 of 32 is 3.125 %, shown as 3.13.
QByteArray marksLine(int right, int attempts) {
    const qint64 scaled = qint64{right} * 10'000;
    const qint64 hundredths = scaled / attempts + (2 * (scaled % attempts) >= attempts ? 1 : 0);
    return QStringLiteral(" %1 /  %2 = %3.%4 %")
        .arg(right)
        .arg(attempts)
        .arg(hundredths / 100)
        .arg(hundredths % 100, 2, 10, QChar(u'0'))
        .toLatin1();
}

// The outer window of the default placement, 1000 twips from the corner and 6500 across:
// 66.7 and 433.3 pixels, to the nearest pixel.
QRect defaultFrame() {
    return {67, 67, 433, 433};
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

bool anyWindowShown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            return true;
        }
    }
    return false;
}

// The fixture tree of a hostile store: a home folder with the settings folder in it, the
// system-wide default, the fallbacks earlier versions also read, and files elsewhere that a
// store must never touch.
struct StoreTree {
    QString root;
    QString home() const { return root + "/home"; }
    QString settingsFolder() const { return home() + "/.config/Orlimo"; }
    QString userFile() const { return settingsFolder() + "/Orlimo.conf"; }
    QString systemFile() const { return root + "/xdg/Orlimo/Orlimo.conf"; }
    QString outside(const char* name) const { return root + "/outside/" + QLatin1String(name); }
    platform::SettingsLocation location() const { return {userFile(), systemFile(), home()}; }
};

// A list nested as deep as serialised values go: each level a one-element list.
QByteArray nestedVariant(int depth) {
    QByteArray value = "@Variant(";
    for (int level = 0; level < depth; ++level) {
        value += "\\0\\0\\0\\t\\0\\0\\0\\0\\x1";
    }
    return value + ")";
}

void resizeFile(const QString& path, qint64 size) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(size));
}

// What every row's tree holds besides the row's own store. Only root can give a file away: for
// anyone else the other owner's file stays their own, and only the row about it cannot be laid
// out (hasOtherOwner).
bool layOutCommon(const StoreTree& tree) {
    for (const QString& folder : {tree.settingsFolder(), tree.home() + "/dotfiles",
                                  tree.root + "/xdg/Orlimo", tree.root + "/outside/cron.d"}) {
        if (!QDir().mkpath(folder)) {
            return false;
        }
    }
    writeFile(tree.home() + "/notes.txt", "shopping: milk\n");
    // The organisation-level fallbacks the toolkit's class read: no longer read at all.
    writeFile(tree.home() + "/.config/Orlimo.conf", "[Settings]\nMainLeft=4500\n");
    writeFile(tree.root + "/xdg/Orlimo.conf", "[Settings]\nMainLeft=4500\n");
    writeFile(tree.outside("passwd"), "root:x:0:0:root:/root:/bin/bash\n");
    writeFile(tree.outside("other-owner.conf"), "[Settings]\nMainLeft=2000\n");
    const bool givenAway =
        ::chown(QFile::encodeName(tree.outside("other-owner.conf")).constData(), 65534, 65534) == 0;
    return givenAway || ::getuid() != 0;
}

bool hasOtherOwner(const QString& path) {
    struct stat seen {};
    return ::lstat(QFile::encodeName(path).constData(), &seen) == 0 && seen.st_uid != ::getuid();
}

struct HostileStore {
    const char* name;
    // Lays out the row's store; false when this machine cannot make it.
    std::function<bool(const StoreTree&)> layOut;
    QPoint openAt;           // where the window's outer corner must open, in pixels
    bool userFileWritten;    // whether closing writes the user's file
    bool lockHeld = false;   // another program holds the store's lock throughout
    const char* device = ""; // a device outside the tree that must stay as it is
};

bool linkTo(const QString& target, const StoreTree& tree) {
    return QFile::link(target, tree.userFile());
}

// Twips of the store to the nearest pixel, 15 twips to one: 1000 are 66.7 pixels, so 67; 2000
// are 133.3, so 133; 2500 are 166.7, so 167; 3000 are 200.
const std::vector<HostileStore>& hostileStoreRows() {
    const QPoint defaults(67, 67);
    static const std::vector<HostileStore> stores{
        // About 25,000 levels, 425 KB: the toolkit's decoder ran out of stack at every start.
        {"nested variant",
         [](const StoreTree& tree) {
             writeFile(tree.userFile(), "[Settings]\nMainLeft=" + nestedVariant(25000) + "\n");
             return true;
         },
         defaults, true},
        // Within the file's bound the value is read as text, and not being plain text, skipped.
        {"nested variant within the file bound",
         [](const StoreTree& tree) {
             writeFile(tree.userFile(),
                       "[Settings]\nMainLeft=" + nestedVariant(3000) + "\nMainTop=2000\n");
             return true;
         },
         QPoint(67, 133), true},
        {"lock folder",
         [](const StoreTree& tree) {
             writeFile(tree.userFile(), "[Settings]\nMainLeft=2000\n");
             return QDir().mkpath(tree.userFile() + ".lock/inside");
         },
         QPoint(133, 67), true},
        {"lock held by another program",
         [](const StoreTree& tree) {
             writeFile(tree.userFile(), "[Settings]\nMainLeft=2000\n");
             return true;
         },
         QPoint(133, 67), false, true},
        {"link to another owner's file",
         [](const StoreTree& tree) {
             return hasOtherOwner(tree.outside("other-owner.conf")) &&
                    linkTo(tree.outside("other-owner.conf"), tree);
         },
         defaults, false},
        // For root, a system file is a file of the user's own: outside the home folder the
        // link is not followed.
        {"link to a file outside the home folder",
         [](const StoreTree& tree) { return linkTo(tree.outside("passwd"), tree); }, defaults,
         false},
        {"dangling link",
         [](const StoreTree& tree) { return linkTo(tree.outside("cron.d/orlimo"), tree); },
         defaults, false},
        {"FIFO",
         [](const StoreTree& tree) {
             return ::mkfifo(QFile::encodeName(tree.userFile()).constData(), 0600) == 0;
         },
         defaults, false},
        {"link to a device",
         [](const StoreTree& tree) { return linkTo(QStringLiteral("/dev/zero"), tree); }, defaults,
         false, false, "/dev/zero"},
        {"device node",
         [](const StoreTree& tree) {
             return ::mknod(QFile::encodeName(tree.userFile()).constData(), S_IFCHR | 0666,
                            makedev(1, 5)) == 0;
         },
         defaults, false},
        {"folder", [](const StoreTree& tree) { return QDir().mkpath(tree.userFile() + "/inside"); },
         defaults, false},
        // 200 MB of which the first 8 MB are digits: never read, so never converted.
        {"huge value",
         [](const StoreTree& tree) {
             writeFile(tree.userFile(), "[Settings]\nMainLeft=1" + QByteArray(8 << 20, '0'));
             resizeFile(tree.userFile(), qint64(200) << 20);
             return true;
         },
         defaults, true},
        {"huge junk",
         [](const StoreTree& tree) {
             QByteArray junk;
             for (int key = 0; junk.size() < (1 << 20); ++key) {
                 junk += "[Junk" + QByteArray::number(key % 7) + "]\nkey" +
                         QByteArray::number(key) + "=value\n";
             }
             writeFile(tree.userFile(), junk);
             resizeFile(tree.userFile(), qint64(100) << 20);
             return true;
         },
         defaults, true},
        // No file of the user's: the system-wide default places the window, and closing writes
        // the user's file alone.
        {"fallback files",
         [](const StoreTree& tree) {
             writeFile(tree.systemFile(), "[Settings]\nMainLeft=3000\nMainTop=2500\n");
             return true;
         },
         QPoint(200, 167), true},
        {"fallback file with a nested variant",
         [](const StoreTree& tree) {
             writeFile(tree.systemFile(), "[Settings]\nMainLeft=" + nestedVariant(25000) + "\n");
             return true;
         },
         defaults, true},
    };
    return stores;
}

// Everything in the tree but the settings folder, by path, and the device the store was given.
std::map<QString, QString> snapshot(const StoreTree& tree, const QString& device) {
    std::map<QString, QString> entries;
    QDirIterator walk(tree.root,
                      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (path != tree.settingsFolder() && !path.startsWith(tree.settingsFolder() + '/')) {
            entries[path] = testsupport::describePath(path);
        }
    }
    entries[tree.root] = testsupport::describePath(tree.root);
    if (!device.isEmpty()) {
        entries[device] = testsupport::describePath(device);
    }
    return entries;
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
        const WindowControls& ui = program.ui();
        const qint64 answer = answerShown(window);
        enterAnswer(window, QString::number(answer) + QString(1 << 20, u'x'), true);
        click(ui.check);
        QTest::qWait(50);
        return ui.lblMarks->caption() == marksLine(1, 1) ? 0 : 1;
    }
    return 2;
}

// One hostile store, watched from outside: the window must open where the row says, show a
// problem and close.
int runStore(const QString& root, int left, int top) {
    const StoreTree tree{root};
    Program program(tree.location());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    const QPoint expected(left, top);
    if (!window.isVisible() || ui.firstNumber->text().isEmpty() ||
        window.frameGeometry().topLeft() != expected) {
        qWarning() << "window" << window.isVisible() << window.frameGeometry() << "expected at"
                   << expected;
        return 1;
    }
    return window.close() && !window.isVisible() ? 0 : 1;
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
    void hostileStores_data();
    void hostileStores();
    void answerLimitHoldsOnEveryPath_data();
    void answerLimitHoldsOnEveryPath();
    void lockedBoxesRefuseText_data();
    void lockedBoxesRefuseText();
    void digitSelectorsClampAnyValue_data();
    void digitSelectorsClampAnyValue();
    void liveResizeStaysWithinTheDesktop();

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
    const WindowControls& ui = program.ui();
    const qint64 answer = answerShown(window);
    const QString text = expand(input, answer);
    enterAnswer(window, text, pasted);
    const QString held = ui.txtAttempt->text();
    QVERIFY(held.size() <= 1024);
    if (!pasted) {
        // Typed control characters are not entered, line breaks are.
        QString typed = text;
        typed.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != u'\n'; });
        QCOMPARE(held, typed);
    }
    click(ui.check);

    const bool right = isRight(held, expand(reads, answer), answer);
    QCOMPARE(isMarkedWrong(window), !right);
    QCOMPARE(ui.lblMarks->caption(), marksLine(right ? 1 : 0, 1));
    QCOMPARE(ui.txtAnswer->text(), u' ' + QString::number(answer));
    QVERIFY(ui.txtAnswer->isVisible());
}

void TestHostile::marksCountEveryHostileAttempt() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    int right = 0;
    int attempts = 0;
    for (const HostileAnswer& hostile : hostileAnswers()) {
        const qint64 answer = answerShown(window);
        enterAnswer(window, expand(hostile.input, answer), hostile.pasted);
        const QString held = ui.txtAttempt->text();
        click(ui.check);
        ++attempts;
        right += isRight(held, expand(hostile.reads, answer), answer) ? 1 : 0;
        QCOMPARE(ui.lblMarks->caption(), marksLine(right, attempts));
        click(ui.next);
        QVERIFY(ui.txtAttempt->text().isEmpty());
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
    const WindowControls& ui = program.ui();
    click(ui.operation(
        arithmetic::Operation::Multiply)); // Multiply: one digit each, so a 0 factor comes up soon
    const auto product = [&ui] {
        return shownNumber(ui.firstNumber->text()) * shownNumber(ui.secondNumber->text());
    };
    for (int draw = 0; draw < 200 && product() != 0; ++draw) {
        click(ui.next);
    }
    QCOMPARE(product(), 0);
    enterAnswer(window, input, false);
    click(ui.check);
    QCOMPARE(isMarkedWrong(window), !right);
    QCOMPARE(ui.lblMarks->caption(), marksLine(right ? 1 : 0, 1));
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
    const WindowControls& ui = program.ui();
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
    QVERIFY(!ui.firstNumber->text().isEmpty());
    QVERIFY(ui.txtAttempt->isEnabled());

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
    // The default frame's 433 pixels, 15 twips each.
    QCOMPARE(program.stored("MainWidth"), QStringLiteral("6495"));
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

void TestHostile::hostileStores_data() {
    QTest::addColumn<int>("row");
    const std::vector<HostileStore>& stores = hostileStoreRows();
    for (std::size_t row = 0; row < stores.size(); ++row) {
        QTest::newRow(stores[row].name) << int(row);
    }
}

void TestHostile::hostileStores() {
    QFETCH(int, row);
    const HostileStore& store = hostileStoreRows()[std::size_t(row)];
    QTemporaryDir folder;
    const StoreTree tree{folder.path()};
    if (!layOutCommon(tree) || !store.layOut(tree)) {
        QSKIP("this machine cannot lay out the row (another owner's file and a device node need "
              "root)");
    }
    std::optional<QLockFile> lock;
    if (store.lockHeld) {
        lock.emplace(tree.userFile() + ".lock");
        QVERIFY(lock->tryLock(0));
    }
    const std::map<QString, QString> before = snapshot(tree, QLatin1String(store.device));
    const QString userFileBefore = testsupport::describePath(tree.userFile());

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--store", tree.root, QString::number(store.openAt.x()),
                 QString::number(store.openAt.y())});
    QVERIFY(child.waitForStarted());
    // Opening and closing take well under a second each; a store that blocks or hangs fails
    // here instead of holding up the suite.
    const bool finished = child.waitForFinished(20000);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY2(finished, "still running after 20 s");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    // Nothing outside the settings folder changed, links and devices included.
    const std::map<QString, QString> after = snapshot(tree, QLatin1String(store.device));
    for (const auto& [path, description] : before) {
        QCOMPARE(after.count(path) ? after.at(path) : QStringLiteral("gone"), description);
    }
    for (const auto& [path, description] : after) {
        QVERIFY2(before.count(path), qPrintable("made: " + path));
    }
    if (store.userFileWritten) {
        const QByteArray written = [&] {
            QFile file(tree.userFile());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"}) {
            QVERIFY2(written.contains("\n" + QByteArray(key) + '='), key);
        }
    } else {
        QCOMPARE(testsupport::describePath(tree.userFile()), userFileBefore);
    }
}

namespace {

enum class Path {
    Typed,
    Pasted,
    Dropped,
    InputMethod,
    AccessibleInsert,
    AccessibleReplace,
    AccessibleValue,
    AccessibleDelete
};

void dropText(QWidget* box, const QString& text) {
    QMimeData mime;
    mime.setText(text);
    QWidget* target = static_cast<QAbstractScrollArea*>(box)->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

QAccessibleEditableTextInterface* editable(QWidget* box) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(box);
    return interface ? interface->editableTextInterface() : nullptr;
}

// Puts the text into the box the way the path does.
void enterBy(Path path, platform::TextBox* box, const QString& text) {
    switch (path) {
    case Path::Typed:
        // Key by key, whole characters: a key event carries a surrogate pair together.
        for (qsizetype at = 0; at < text.size();) {
            const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(at, length),
                                Qt::NoModifier);
            at += length;
        }
        break;
    case Path::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Path::Dropped:
        dropText(box, text);
        break;
    case Path::InputMethod: {
        QInputMethodEvent event(QString(), {});
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
        break;
    }
    case Path::AccessibleInsert:
        editable(box)->insertText(0, text);
        break;
    case Path::AccessibleReplace:
        editable(box)->replaceText(0, int(box->text().size()), text);
        break;
    case Path::AccessibleValue:
        QAccessible::queryAccessibleInterface(box)->setText(QAccessible::Value, text);
        break;
    case Path::AccessibleDelete:
        editable(box)->deleteText(0, int(box->text().size()));
        break;
    }
}

QString repeated(const QString& unit, int times) {
    QString text;
    for (int time = 0; time < times; ++time) {
        text += unit;
    }
    return text;
}

} // namespace

void TestHostile::answerLimitHoldsOnEveryPath_data() {
    QTest::addColumn<int>("path");
    QTest::addColumn<QString>("text");
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("typed emoji") << int(Path::Typed) << repeated(emoji, 1100);
    QTest::newRow("typed joiners and marks")
        << int(Path::Typed) << repeated(u"\u200D\u200B\u200F\uFEFF"_s, 300);
    QTest::newRow("typed private use") << int(Path::Typed) << repeated(u"\uE000"_s, 1100);
    // A cut by UTF-16 units would fall inside the 1,024th character.
    QTest::newRow("pasted emoji after a digit") << int(Path::Pasted) << "7" + repeated(emoji, 2000);
    QTest::newRow("dropped") << int(Path::Dropped) << "7" + repeated(emoji, 2000);
    QTest::newRow("input method") << int(Path::InputMethod) << "7" + repeated(emoji, 2000);
    // What took 9 s and over a gigabyte when taken whole.
    QTest::newRow("accessible insert of 4 million")
        << int(Path::AccessibleInsert) << QString(4 << 20, u'9');
    QTest::newRow("accessible replace")
        << int(Path::AccessibleReplace) << "7" + repeated(emoji, 2000);
    QTest::newRow("accessible value") << int(Path::AccessibleValue) << "7" + repeated(emoji, 2000);
}

void TestHostile::answerLimitHoldsOnEveryPath() {
    QFETCH(int, path);
    QFETCH(QString, text);
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    click(ui.txtAttempt);
    enterBy(Path(path), ui.txtAttempt, text);
    const QString held = ui.txtAttempt->text();
    QCOMPARE(held.toUcs4().size(), 1024);
    // Whole characters only, the first ones given.
    QVERIFY(QStringView(held).isValidUtf16());
    QVERIFY(text.startsWith(held));
    // Full, the box takes nothing more, by any path.
    enterBy(Path::Typed, ui.txtAttempt, QStringLiteral("1"));
    enterBy(Path::AccessibleInsert, ui.txtAttempt, QStringLiteral("1"));
    QCOMPARE(ui.txtAttempt->text(), held);
}

void TestHostile::lockedBoxesRefuseText_data() {
    QTest::addColumn<bool>("correctAnswer"); // the read-only correct answer, else the checked one
    QTest::addColumn<int>("path");
    const std::array<std::pair<const char*, Path>, 8> paths{{
        {"typed", Path::Typed},
        {"pasted", Path::Pasted},
        {"dropped", Path::Dropped},
        {"input method", Path::InputMethod},
        {"accessible insert", Path::AccessibleInsert},
        {"accessible replace", Path::AccessibleReplace},
        {"accessible value", Path::AccessibleValue},
        {"accessible delete", Path::AccessibleDelete},
    }};
    for (const auto& [name, path] : paths) {
        QTest::addRow("disabled answer box, %s", name) << false << int(path);
        QTest::addRow("read-only correct answer, %s", name) << true << int(path);
    }
}

void TestHostile::lockedBoxesRefuseText() {
    QFETCH(bool, correctAnswer);
    QFETCH(int, path);
    Program program(m_folder.path());
    frmMain& window = program.window();
    const WindowControls& ui = program.ui();
    typeAnswer(window, QStringLiteral("5"));
    click(ui.check);
    platform::TextBox* box = correctAnswer ? ui.txtAnswer : ui.txtAttempt;
    QVERIFY(correctAnswer ? box->isReadOnly() : !box->isEnabled());
    const QString shown = box->text();
    QVERIFY(!shown.isEmpty());
    enterBy(Path(path), box, QStringLiteral("999"));
    QCOMPARE(box->text(), shown);
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), shown);
}

void TestHostile::digitSelectorsClampAnyValue_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("count");
    QTest::newRow("smallest int") << QVariant(INT_MIN) << 1;
    QTest::newRow("largest int") << QVariant(INT_MAX) << 9;
    QTest::newRow("zero") << QVariant(0) << 1;
    QTest::newRow("ten") << QVariant(10) << 9;
    QTest::newRow("huge double") << QVariant(1e300) << 9;
    QTest::newRow("minus huge double") << QVariant(-1e300) << 1;
    QTest::newRow("in range") << QVariant(5) << 5;
    QTest::newRow("not a number") << QVariant(qQNaN()) << 3;
    QTest::newRow("text") << QVariant(QStringLiteral("many")) << 3;
}

void TestHostile::digitSelectorsClampAnyValue() {
    QFETCH(QVariant, value);
    QFETCH(int, count);
    Program program(m_folder.path());
    const WindowControls& ui = program.ui();
    for (int index = 0; index < 2; ++index) {
        platform::VScrollBar* selector = ui.digitSelectors[std::size_t(index)];
        setDigits(selector, 3);
        QAccessible::queryAccessibleInterface(selector)->valueInterface()->setCurrentValue(value);
        QCOMPARE(selector->scrollValue(), count);
        QCOMPARE(shownNumber(ui.digitBoxes[std::size_t(index)]->text()), count);
        // The arrows still step within the range.
        raiseDigits(selector);
        QCOMPARE(selector->scrollValue(), std::min(count + 1, 9));
    }
}

void TestHostile::liveResizeStaysWithinTheDesktop() {
    Program program(m_folder.path());
    frmMain& window = program.window();
    const QSize desktop = window.screen()->virtualSize();
    // What a window manager's live resize does: the platform window is given the size.
    window.windowHandle()->resize(32767, 32767);
    QTest::qWait(20);
    QVERIFY2(window.width() <= desktop.width() && window.height() <= desktop.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height())));
    QVERIFY(window.maximumWidth() <= desktop.width() && window.maximumHeight() <= desktop.height());
    QVERIFY(window.close());
}

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc == 3 && qstrcmp(argv[1], "--scenario") == 0) {
        return runScenario(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 5 && qstrcmp(argv[1], "--store") == 0) {
        return runStore(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                        QByteArray(argv[4]).toInt());
    }
    TestHostile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostile.moc"
