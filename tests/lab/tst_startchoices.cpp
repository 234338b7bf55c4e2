// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests of the lab's start choices: the names each choice takes, the [Lab] keys of the user's
// file and of the lab-wide file key by key (the user's winning, an invalid value giving way to
// the next file's, and named with its file and line), the command line over both, and every
// value refused.
#include "clock.h"
#include "filecontents.h"
#include "keptlog.h"
#include "labcommandline.h"
#include "labnames.h"
#include "session.h"
#include "settingsstore.h"
#include "startchoices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <sys/stat.h>
#include <vector>

using testsupport::writeFile;

namespace {

// The choices in a line, only those made: "language=Hindi operation=- first=3 fresh=true".
QString described(const lab::StartChoices& choices) {
    // The parts are added in a fixed order, so an expected string has to list its choices in that
    // order whatever the order of keys in the file. With no choice made the result is the empty
    // string, which the tests use for the built-in start.
    QStringList parts;
    // The enum's value is the index into the table of names, so the two must keep the same order;
    // the first written name of an entry stands for all its spellings.
    if (choices.language) {
        parts << QStringLiteral("language=") +
                     lab::writtenName(
                         lab::languageNames[static_cast<std::size_t>(*choices.language)]);
    }
    if (choices.operation) {
        parts << QStringLiteral("operation=") +
                     lab::writtenName(
                         lab::operationNames[static_cast<std::size_t>(*choices.operation)]);
    }
    // The two counts are tested apart because a file may give FirstDigits without SecondDigits, or
    // each of them in a different file.
    if (choices.digits[0]) {
        parts << QStringLiteral("first=%1").arg(*choices.digits[0]);
    }
    if (choices.digits[1]) {
        parts << QStringLiteral("second=%1").arg(*choices.digits[1]);
    }
    // The first test asks whether the choice was made, the inner one what it is: a false that was
    // chosen prints "fresh=false", while an absent choice prints nothing. The keypad below works
    // the same way.
    if (choices.freshProblems) {
        parts << QStringLiteral("fresh=%1").arg(*choices.freshProblems ? "true" : "false");
    }
    if (choices.record) {
        parts << QStringLiteral("record=") + *choices.record;
    }
    if (choices.keypad) {
        parts << QStringLiteral("keypad=%1").arg(*choices.keypad ? "true" : "false");
    }
    if (choices.practice) {
        parts << QStringLiteral("practice=%1")
                     .arg(*choices.practice == lab::Practice::Facts ? "facts" : "random");
    }
    if (choices.fluencySeconds) {
        parts << QStringLiteral("fluency=%1").arg(*choices.fluencySeconds);
    }
    if (choices.tables) {
        QStringList tables;
        // The set is walked upwards by table number, so the order and the repeats of the written
        // list are lost: "9,2,2" sets bits 2 and 9 and prints "tables=2,9".
        for (std::size_t table = 0; table < choices.tables->size(); ++table) {
            if (choices.tables->test(table)) {
                tables << QString::number(table);
            }
        }
        parts << QStringLiteral("tables=") + tables.join(u',');
    }
    if (choices.roster) {
        parts << QStringLiteral("roster=") + *choices.roster;
    }
    return parts.join(u' ');
}

// The command line as main() gets it: the program's name, then the arguments.
class Arguments {
public:
    // Copies the arguments in the local 8-bit encoding first and takes the pointers in a second
    // pass, when m_bytes no longer grows. The second loop needs a non-const reference, since argv
    // has to point to writable characters.
    explicit Arguments(const QStringList& arguments) {
        m_bytes.push_back("orlimo");
        for (const QString& argument : arguments) {
            m_bytes.push_back(argument.toLocal8Bit());
        }
        for (QByteArray& bytes : m_bytes) {
            m_pointers.push_back(bytes.data());
        }
        // A program's argv ends in a null pointer that argc does not count: with two arguments
        // argc() is 3 and m_pointers holds four entries.
        m_pointers.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(m_bytes.size()); }
    char** argv() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_bytes;
    // These point into the buffers of m_bytes, so they hold only while the object lives and
    // m_bytes is unchanged. The tests therefore keep an Arguments as a named local across the call
    // that reads it.
    std::vector<char*> m_pointers;
};

} // namespace

// Qt Test runs init() before each test function and again before each of its data rows, so a row
// never finds the files of the one before. A slot ending in _data fills the table for the slot of
// the same name without that ending.
class TestStartChoices : public QObject {
    Q_OBJECT

private slots:
    void init();
    void names_data();
    void names();
    void filesAndCommandLine_data();
    void filesAndCommandLine();
    void invalidKeyCountsAsAbsent_data();
    void invalidKeyCountsAsAbsent();
    void badOptionIsRefused_data();
    void badOptionIsRefused();
    void relativeRecordMeansTheWorkingFolder();
    void unreadableFilesAreNoChoice();
    void warningsNameTheLine_data();
    void warningsNameTheLine();
    void recordPathKeepsItsBytes();

private:
    // Only joins the name to the folder and creates nothing: a test that does not write a file
    // leaves that path absent.
    QString path(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    // The order of the fields matters: the user's file comes first and the lab-wide file second,
    // and swapping them would turn round which one wins.
    platform::SettingsLocation location() const {
        return {path("user.conf"), path("lab.conf"), m_dir->path()};
    }

    // Owns the settings folder of the current row. Replacing it deletes the earlier folder with
    // what is in it, so no test removes its own files at the end.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestStartChoices::init() {
    // The new folder is made before the assignment destroys the old one. path() and location()
    // dereference m_dir, so they can be used only after this.
    m_dir = std::make_unique<QTemporaryDir>();
    // A failed check here makes Qt Test skip the test function for this row, so that nothing is
    // written under an invalid path.
    QVERIFY(m_dir->isValid());
}

// Every name a choice takes, through a file's key; the same readers serve the command line.
void TestStartChoices::names_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // Letter case does not count, and a language also goes by a two-letter code or a second
    // spelling: "Gujrati" and "gu" both print as Gujarati. Numbers may have a leading zero, "03"
    // giving 3, and a list of tables may have blanks around its commas.
    const struct {
        const char* key;
        const char* value;
        const char* expected;
    } rows[]{
        {"Language", "English", "language=English"},
        {"Language", "en", "language=English"},
        {"Language", "HINDI", "language=Hindi"},
        {"Language", "hi", "language=Hindi"},
        {"Language", "Marathi", "language=Marathi"},
        {"Language", "MR", "language=Marathi"},
        {"Language", "Gujarati", "language=Gujarati"},
        {"Language", "Gujrati", "language=Gujarati"},
        {"Language", "gu", "language=Gujarati"},
        {"Language", "Gurmukhi", "language=Gurmukhi"},
        {"Language", "punjabi", "language=Gurmukhi"},
        {"Language", "pa", "language=Gurmukhi"},
        {"Operation", "+", "operation=+"},
        {"Operation", "Plus", "operation=+"},
        {"Operation", "-", "operation=-"},
        {"Operation", "minus", "operation=-"},
        {"Operation", "x", "operation=x"},
        {"Operation", "X", "operation=x"},
        {"Operation", "TIMES", "operation=x"},
        {"Operation", "/", "operation=/"},
        {"Operation", "divide", "operation=/"},
        {"FirstDigits", "1", "first=1"},
        {"FirstDigits", "9", "first=9"},
        {"SecondDigits", "5", "second=5"},
        {"FreshProblems", "true", "fresh=true"},
        {"FreshProblems", "False", "fresh=false"},
        {"Record", "/srv/orlimo/%u.csv", "record=/srv/orlimo/%u.csv"},
        {"Keypad", "true", "keypad=true"},
        {"Keypad", "TRUE", "keypad=true"},
        {"Keypad", "false", "keypad=false"},
        {"Practice", "Facts", "practice=facts"},
        {"Practice", "FACTS", "practice=facts"},
        {"Practice", "random", "practice=random"},
        {"FluencySeconds", "2", "fluency=2"},
        {"FluencySeconds", "6", "fluency=6"},
        {"FluencySeconds", "20", "fluency=20"},
        {"FluencySeconds", "03", "fluency=3"},
        {"Tables", "2,5,9", "tables=2,5,9"},
        {"Tables", "0", "tables=0"},
        {"Tables", "9,2,2", "tables=2,9"},
        {"Tables", "2, 5 ,9", "tables=2,5,9"},
        {"Roster", "/srv/orlimo/4b.txt", "roster=/srv/orlimo/4b.txt"},
        {"Roster", "/srv/orlimo/class %u.txt", "roster=/srv/orlimo/class %u.txt"},
    };
    // The key and value are arguments to the row's format and not part of it, so the "%u" in a
    // record path stays as it is in the row's name.
    for (const auto& row : rows) {
        QTest::addRow("%s=%s", row.key, row.value)
            << QString::fromLatin1(row.key) << QString::fromLatin1(row.value)
            << QString::fromLatin1(row.expected);
    }
}

void TestStartChoices::names() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    writeFile(path("user.conf"), "[Lab]\n" + key.toUtf8() + '=' + value.toUtf8() + '\n');
    // The empty first argument means nothing was asked on the command line, and lab.conf is never
    // written here, so the result comes from the one key in the user's file.
    QCOMPARE(described(lab::startChoices({}, location())), expected);
}

void TestStartChoices::filesAndCommandLine_data() {
    // A null array, QByteArray(), means that the file is not written at all; the test tells it by
    // isNull(), not by its being empty.
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("labWide");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    // Gives six of the keys, with "minus" coming back as "-" in the string below. The rows that
    // use it as the lab-wide file can show which of the six were overridden.
    const QByteArray everything = "[Lab]\nLanguage=Hindi\nOperation=minus\nFirstDigits=3\n"
                                  "SecondDigits=2\nFreshProblems=true\nRecord=/srv/%u.csv\n";
    const QString all =
        QStringLiteral("language=Hindi operation=- first=3 second=2 fresh=true record=/srv/%u.csv");
    QTest::newRow("nothing anywhere") << QByteArray() << QByteArray() << QStringList{} << "";
    QTest::newRow("the lab-wide file alone") << QByteArray() << everything << QStringList{} << all;
    QTest::newRow("the user's file alone") << everything << QByteArray() << QStringList{} << all;
    // The section's name must match in full and in case: neither "[lab]" nor "[Lab2]" is read as
    // "[Lab]".
    QTest::newRow("other sections are not the lab's")
        << QByteArray("[Settings]\nLanguage=Hindi\n[lab]\nOperation=x\n")
        << QByteArray("[Lab2]\nFirstDigits=4\n") << QStringList{} << "";
    // Language and FirstDigits are in both files, so Marathi and 5 come from the user's; Operation
    // and SecondDigits are only in the lab's, so x and 4 come from there.
    QTest::newRow("key by key, the user's winning")
        << QByteArray("[Lab]\nLanguage=Marathi\nFirstDigits=5\n")
        << QByteArray("[Lab]\nLanguage=Hindi\nOperation=x\nSecondDigits=4\nFirstDigits=2\n")
        << QStringList{} << "language=Marathi operation=x first=5 second=4";
    // Guards the difference between false and absent: if a false were treated as no choice, the
    // lab's true would show through.
    QTest::newRow("the user's false over the lab's true")
        << QByteArray("[Lab]\nFreshProblems=false\n") << QByteArray("[Lab]\nFreshProblems=true\n")
        << QStringList{} << "fresh=false";
    QTest::newRow("the user's keypad off over the lab's on")
        << QByteArray("[Lab]\nKeypad=false\n") << QByteArray("[Lab]\nKeypad=true\n")
        << QStringList{} << "keypad=false";
    QTest::newRow("the keypad from the lab-wide file")
        << QByteArray("[Lab]\nLanguage=mr\n") << QByteArray("[Lab]\nKeypad=true\n") << QStringList{}
        << "language=Marathi keypad=true";
    QTest::newRow("the practice from the lab-wide file, its time from the user's")
        << QByteArray("[Lab]\nFluencySeconds=3\n")
        << QByteArray("[Lab]\nPractice=Facts\nFluencySeconds=10\nTables=2,5\n") << QStringList{}
        << "practice=facts fluency=3 tables=2,5";
    QTest::newRow("the user's random over the lab's facts")
        << QByteArray("[Lab]\nPractice=Random\n") << QByteArray("[Lab]\nPractice=Facts\n")
        << QStringList{} << "practice=random";
    // The list of tables is replaced as a whole and not merged: the file's 3 is gone from the
    // result, and the option's 4 seconds take the place of the lab's 8.
    QTest::newRow("the practice on the command line over both")
        << QByteArray("[Lab]\nPractice=random\nTables=3\n")
        << QByteArray("[Lab]\nFluencySeconds=8\n")
        << QStringList{"--practice=facts", "--fluency-seconds=4", "--tables=0,1,2"}
        << "practice=facts fluency=4 tables=0,1,2";
    QTest::newRow("the class list from the lab-wide file, the user's own over it")
        << QByteArray("[Lab]\nRoster=/home/teacher/4b.txt\n")
        << QByteArray("[Lab]\nRoster=/srv/orlimo/4b.txt\nRecord=/srv/%l.csv\n") << QStringList{}
        << "record=/srv/%l.csv roster=/home/teacher/4b.txt";
    QTest::newRow("--roster over both")
        << QByteArray("[Lab]\nRoster=/home/teacher/4b.txt\n")
        << QByteArray("[Lab]\nRoster=/srv/orlimo/4b.txt\n") << QStringList{"--roster=/tmp/4c.txt"}
        << "roster=/tmp/4c.txt";
    // The option is written without a value and stands for true.
    QTest::newRow("--keypad over the files' false")
        << QByteArray("[Lab]\nKeypad=false\n") << QByteArray("[Lab]\nKeypad=false\n")
        << QStringList{"--keypad"} << "keypad=true";
    // Each user value fails for its own reason: a name not known, a count above 9, a word other
    // than true or false, and a path that is not absolute. Each falls back by itself to the lab's
    // value.
    QTest::newRow("an invalid user value gives way to the lab's")
        << QByteArray("[Lab]\nLanguage=Klingon\nFirstDigits=12\nFreshProblems=yes\n"
                      "Record=records/%u.csv\n")
        << QByteArray("[Lab]\nLanguage=hi\nFirstDigits=3\nFreshProblems=true\nRecord=/srv/a.csv\n")
        << QStringList{} << "language=Hindi first=3 fresh=true record=/srv/a.csv";
    QTest::newRow("invalid in both: the built-in start")
        << QByteArray("[Lab]\nOperation=*\n") << QByteArray("[Lab]\nOperation=add\n")
        << QStringList{} << "";
    // "@Variant(" is how QSettings marks a serialised value. It is not decoded into a language
    // here, so the next file's value is used.
    QTest::newRow("a serialised value counts as absent")
        << QByteArray("[Lab]\nLanguage=@Variant(Hindi)\n") << QByteArray("[Lab]\nLanguage=mr\n")
        << QStringList{} << "language=Marathi";
    QTest::newRow("the command line over both")
        << QByteArray("[Lab]\nLanguage=Marathi\nOperation=x\nFirstDigits=5\nSecondDigits=5\n"
                      "FreshProblems=false\nRecord=/srv/user.csv\n")
        << everything
        << QStringList{"--language=gu", "--operation=/", "--digits=1,2", "--fresh",
                       "--record=/tmp/%u.csv"}
        << "language=Gujarati operation=/ first=1 second=2 fresh=true record=/tmp/%u.csv";
    // Also covers an option whose value is the next argument, "--language PA" in place of
    // "--language=PA". The user's x then wins over the lab's minus, and the remaining choices come
    // from the lab's file.
    QTest::newRow("the command line for one choice, the files for the rest")
        << QByteArray("[Lab]\nOperation=x\n") << everything << QStringList{"--language", "PA"}
        << "language=Gurmukhi operation=x first=3 second=2 fresh=true record=/srv/%u.csv";
    // A later --digits replaces both counts as a pair: "2,2" and then "3,1" leaves 3 and 1.
    QTest::newRow("the last of a repeated option")
        << QByteArray() << QByteArray()
        << QStringList{"--operation=plus", "--operation=minus", "--digits=2,2", "--digits=3,1"}
        << "operation=- first=3 second=1";
    // Qt's own options start with a single dash, and some take their value as the next argument,
    // so neither "-platform" nor the bare "offscreen" may be refused as unknown.
    QTest::newRow("the toolkit's options are left alone")
        << QByteArray() << QByteArray()
        << QStringList{"-platform", "offscreen", "-style=Fusion", "--language=mr", "-reverse"}
        << "language=Marathi";
    // The second count is lowered to the first under subtraction by the window, as when the
    // learner sets it: the choices keep what was asked.
    QTest::newRow("digits under subtraction as asked")
        << QByteArray() << QByteArray() << QStringList{"--operation=-", "--digits=2,4"}
        << "operation=- first=2 second=4";
}

void TestStartChoices::filesAndCommandLine() {
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, labWide);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    if (!user.isNull()) {
        writeFile(path("user.conf"), user);
    }
    if (!labWide.isNull()) {
        writeFile(path("lab.conf"), labWide);
    }
    Arguments line(arguments);
    lab::StartChoices asked;
    // No value means that the start goes on, with the options stored in asked; a refused line
    // gives 2 instead, as badOptionIsRefused() checks.
    QCOMPARE(lab::answerCommandLine(line.argc(), line.argv(), asked, location()), std::nullopt);
    // The options read above are handed in here and the files fill in only what they leave open,
    // so the two calls have to come in this order.
    QCOMPARE(described(lab::startChoices(asked, location())), expected);
}

// Every value a key does not take, in the user's file over a valid one in the lab-wide file:
// the lab's value holds, and nothing else is chosen.
void TestStartChoices::invalidKeyCountsAsAbsent_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // The escaped bytes are UTF-8 for the division and multiplication signs and for Devanagari
    // digits: numbers are taken in ASCII digits only. The doubled backslash puts a backslash and a
    // zero into the file, not a null byte.
    const struct {
        const char* key;
        std::vector<const char*> values;
    } rows[]{
        {"Language", {"", "Klingon", "Eng", "English,Hindi", "Hindi Marathi", "\"\"", "0"}},
        {"Operation", {"", "*", "add", "++", "plus minus", "\xc3\xb7", "\xc3\x97"}},
        {"FirstDigits", {"", "0", "10", "-1", "+3", "3.0", "one", "\xe0\xa5\xa9", "3,2"}},
        {"SecondDigits", {"", "0", "12", "2 3"}},
        {"FreshProblems", {"", "yes", "1", "on", "truee"}},
        {"Record", {"", "answers.csv", "records/%u.csv", "~/answers.csv", "/srv/a\\0b.csv"}},
        {"Keypad", {"", "yes", "1", "on", "show"}},
        {"Practice", {"", "fact", "true", "on", "facts,random", "drill"}},
        {"FluencySeconds", {"", "1", "21", "0", "-6", "+6", "6.5", "six", "\xe0\xa5\xac", "100"}},
        {"Tables", {"", "10", "2,10", "2,,5", "2;5", "-1", "a", "2 5", ",", "\xe0\xa5\xa8"}},
        {"Roster", {"", "4b.txt", "lists/4b.txt", "~/4b.txt", "/srv/4\\0b.txt"}},
    };
    for (const auto& row : rows) {
        // The values are read as UTF-8 here, unlike in names_data(), because some are not ASCII;
        // the test writes them back to the file as the same bytes.
        for (const char* value : row.values) {
            QTest::addRow("%s='%s'", row.key, value)
                << QString::fromLatin1(row.key) << QString::fromUtf8(value);
        }
    }
}

void TestStartChoices::invalidKeyCountsAsAbsent() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    writeFile(path("user.conf"), "[Lab]\n" + key.toUtf8() + '=' + value.toUtf8() + '\n');
    // Gives a value that is valid for the key. The last one, "4", serves FirstDigits, SecondDigits
    // and FluencySeconds, which all take it; a key added to the table that does not take 4 needs a
    // branch of its own.
    const QByteArray labValue = key == u"Language"        ? "Hindi"
                                : key == u"Operation"     ? "x"
                                : key == u"FreshProblems" ? "true"
                                : key == u"Keypad"        ? "true"
                                : key == u"Record"        ? "/srv/lab.csv"
                                : key == u"Roster"        ? "/srv/4b.txt"
                                : key == u"Practice"      ? "facts"
                                : key == u"Tables"        ? "5"
                                                          : "4";
    writeFile(path("lab.conf"), "[Lab]\n" + key.toUtf8() + '=' + labValue + '\n');
    // Reads the lab-wide file alone, with an empty path for the user's, to get what the merged
    // result must equal.
    const lab::StartChoices fromLab =
        lab::labSection(platform::SettingsStore({QString(), path("lab.conf"), m_dir->path()}));
    QCOMPARE(lab::startChoices({}, location()), fromLab);
    // Without this the comparison above would also pass if the lab's value were refused, since
    // both sides would then be empty.
    QVERIFY(!described(fromLab).isEmpty());
    // It is named, with its file and line, and the lab's value said to hold.
    const lab::LabReading reading = lab::readLab({}, location());
    // Exactly one warning: the bad user value gets it, and the valid lab value must not add
    // another.
    QCOMPARE(reading.warnings.size(), std::size_t{1});
    QCOMPARE(reading.warnings[0].file, path("user.conf"));
    QCOMPARE(reading.warnings[0].line, qsizetype{2});
    QVERIFY2(reading.warnings[0].text.startsWith(key), qPrintable(reading.warnings[0].text));
    const auto choice = std::ranges::find(reading.keys, key, &lab::LabKeyChoice::key);
    // The search returns the end when the key is not listed, so this has to come before choice is
    // dereferenced.
    QVERIFY(choice != reading.keys.end());
    QCOMPARE(choice->source, lab::ChoiceSource::LabFile);
    QCOMPARE(choice->line, qsizetype{2});
    // With nothing in the lab-wide file the built-in start holds.
    QVERIFY(QFile::remove(path("lab.conf")));
    // The user's file is still there with its bad value, so this shows that the value stays
    // refused when there is nothing to fall back on.
    QCOMPARE(described(lab::startChoices({}, location())), QString());
}

void TestStartChoices::badOptionIsRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    // The command line is stricter than the files in places: "--digits=2, 1" is refused for its
    // blank, while the Tables key allows blanks around commas. A bad value here also does not fall
    // back to a file but refuses the start.
    const char* rows[][2]{
        {"unknown language", "--language=Klingon"},
        {"language without a value", "--language="},
        {"language at the end, no value", "--language"},
        {"two languages", "--language=hi,mr"},
        {"operation by a word not taken", "--operation=add"},
        {"operation *", "--operation=*"},
        {"operation ÷", "--operation=\xc3\xb7"},
        {"operation without a value", "--operation="},
        {"one digit count", "--digits=3"},
        {"digit count 0", "--digits=0,1"},
        {"digit count 10", "--digits=1,10"},
        {"three digit counts", "--digits=1,2,3"},
        {"digit counts not numbers", "--digits=a,b"},
        {"digit counts with spaces", "--digits=2, 1"},
        {"digit counts without a value", "--digits="},
        {"record without a file", "--record="},
        {"roster without a file", "--roster="},
        {"csv without report", "--csv"},
        {"practice by a word not taken", "--practice=on"},
        {"practice without a value", "--practice="},
        {"fluency seconds below 2", "--fluency-seconds=1"},
        {"fluency seconds above 20", "--fluency-seconds=21"},
        {"fluency seconds with a decimal point", "--fluency-seconds=2.5"},
        {"fluency seconds without a value", "--fluency-seconds="},
        {"the table of 10", "--tables=2,5,10"},
        {"tables without a value", "--tables="},
        {"tables with an empty one", "--tables=2,"},
    };
    for (const auto& row : rows) {
        QTest::newRow(row[0]) << QStringList{QString::fromUtf8(row[1])};
    }
    // A valid option earlier on the line does not save it: "--language=hi" is fine, but the 0 in
    // "--digits=2,0" still refuses the whole line.
    QTest::newRow("a good choice, then a bad one") << QStringList{"--language=hi", "--digits=2,0"};
}

void TestStartChoices::badOptionIsRefused() {
    QFETCH(QStringList, arguments);
    Arguments line(arguments);
    lab::StartChoices asked;
    // Only the status is compared. What asked holds after a refusal is not checked, so these tests
    // promise nothing about it.
    QCOMPARE(lab::answerCommandLine(line.argc(), line.argv(), asked, location()),
             std::optional<int>(2));
}

void TestStartChoices::relativeRecordMeansTheWorkingFolder() {
    // The working folder belongs to the whole process, so it is kept here to be put back for the
    // tests that follow.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    Arguments line({QStringLiteral("--record=records/%u.csv")});
    lab::StartChoices asked;
    // The status is stored and compared only after the folder is put back: a failing QCOMPARE
    // returns at once and would leave the later tests in a temporary folder that is about to be
    // deleted.
    const std::optional<int> status =
        lab::answerCommandLine(line.argc(), line.argv(), asked, location());
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(status, std::nullopt);
    // The path is made absolute when the option is read, and "%u" is still in it at this point. A
    // relative Record in a settings file is refused instead.
    QCOMPARE(asked.record, QDir(m_dir->path()).filePath(QStringLiteral("records/%u.csv")));
}

// A settings path that is a folder, a link to nothing or a FIFO is no file of choices, and
// reading it never stops or blocks the start.
void TestStartChoices::unreadableFilesAreNoChoice() {
    // A folder stands where the user's file should be, while the next line makes the lab-wide path
    // a link whose target does not exist, so one reading meets both.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("user.conf")));
    QVERIFY(QFile::link(path("nowhere"), path("lab.conf")));
    QCOMPARE(described(lab::startChoices({}, location())), QString());
    // Removes the link itself, freeing the name: mkfifo() fails on a path that is already taken.
    QVERIFY(QFile::remove(path("lab.conf")));
    // Opening a FIFO for reading normally waits until something opens it for writing, and nothing
    // does here, so a reader that opened it plainly would hang this test.
    QCOMPARE(::mkfifo(QFile::encodeName(path("lab.conf")).constData(), 0600), 0);
    QCOMPARE(described(lab::startChoices({}, location())), QString());
}

void TestStartChoices::warningsNameTheLine_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("expected"); // line: text of each warning, one a line
    QTest::addColumn<QString>("chosen");
    // The mark before "[Lab]" must not hide the section, and the empty line counts: header 1,
    // Language 2, blank 3, FirstDigits 4.
    QTest::newRow("a byte order mark and CRLF, as editors save")
        << QByteArray("\xef\xbb\xbf[Lab]\r\nLanguage=hi\r\n\r\nFirstDigits=0\r\n")
        << "4: FirstDigits does not take '0': it takes a count from 1 to 9"
        << "language=Hindi";
    QTest::newRow("the lab's section twice, a key in each")
        << QByteArray("[Lab]\nOperation=x\n[Settings]\nMainLeft=1\n[Lab]\nOperation=/\n")
        << "2: Operation is given again on line 6, which counts instead of this one"
        << "operation=/";
    // Language stands once before any section and once in "[Settings]"; both are passed over
    // without a warning, as they may belong to something else.
    QTest::newRow("keys outside the section are not the lab's")
        << QByteArray("Language=hi\n[Settings]\nLanguage=mr\n[Lab]\nKeypad=TRUE\n") << ""
        << "keypad=true";
    // Blanks are dropped inside the brackets too. The misspelt key gets a warning that lists every
    // key, so adding a key to the lab's section changes this text and the one in the row on the
    // byte order mark inside a line.
    QTest::newRow("blanks around the key and the value")
        << QByteArray("[ Lab ]\n  Language =  mr  \n Lnguage=hi\n")
        << "3: 'Lnguage' is no key of [Lab]: the keys are Language, Operation, FirstDigits, "
           "SecondDigits, FreshProblems, Record, Keypad, Practice, FluencySeconds, Tables and "
           "Roster"
        << "language=Marathi";
    QTest::newRow("a value written with escapes, a line feed in it")
        << QByteArray("[Lab]\nLanguage=hi\\nmr\n")
        << "2: Language does not take 'hi\\u{000a}mr': it takes English (en), Hindi (hi), Marathi "
           "(mr), Gujarati (Gujrati, gu), Gurmukhi (Punjabi, pa), in any case"
        << "";
    // The mark is skipped only at the very start of a file. Here it becomes part of the key, and
    // the warning writes it out because it would otherwise be invisible.
    QTest::newRow("a byte order mark inside a line makes the key another")
        << QByteArray("[Lab]\n\xef\xbb\xbfLanguage=hi\nOperation=x\n")
        << "2: '\\u{feff}Language' is no key of [Lab]: the keys are Language, Operation, "
           "FirstDigits, SecondDigits, FreshProblems, Record, Keypad, Practice, FluencySeconds, "
           "Tables and Roster"
        << "operation=x";
    const QByteArray large = "[Lab]\nLanguage=gu\n# " + QByteArray(70 * 1024, 'x') + "\n";
    QTest::newRow("a file too large to be read whole")
        << large << "0: only its first 64 KiB are read"
        << "language=Gujarati";
}

// Each mistake is named by its line as an editor counts them, and what is valid still holds.
void TestStartChoices::warningsNameTheLine() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, expected);
    QFETCH(QString, chosen);
    writeFile(path("user.conf"), contents);
    const lab::LabReading reading = lab::readLab({}, location());
    QStringList found;
    for (const lab::LabWarning& warning : reading.warnings) {
        QCOMPARE(warning.file, path("user.conf"));
        // The warning's text is put in last, so a percent sign in it cannot be taken for a place
        // marker.
        found << QStringLiteral("%1: %2").arg(warning.line).arg(warning.text);
    }
    // Splitting an empty string gives a list of one empty string, not an empty list, so a row that
    // expects no warning is handled apart.
    QCOMPARE(found, expected.isEmpty() ? QStringList() : expected.split(u'\n'));
    QCOMPARE(described(reading.choices), chosen);
}

// A record named on the command line by bytes that are not UTF-8 is made under those bytes, not
// under their replacement characters.
void TestStartChoices::recordPathKeepsItsBytes() {
    // The path is kept as bytes from here on, because a QString cannot carry the lone byte 0xff
    // through unchanged.
    const QByteArray folder = QFile::encodeName(m_dir->path());
    QByteArray program = "orlimo";
    QByteArray argument = "--record=" + folder + "/\xff-%u.csv";
    // The argv is built by hand since Arguments starts from QString and would lose the byte this
    // test is about. The arrays behind the pointers are locals that outlive the call.
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    lab::StartChoices asked;
    QCOMPARE(lab::answerCommandLine(2, argv.data(), asked, location()), std::nullopt);
    const lab::SystemClock clock;
    const KeptLog log;
    // Making the session is what creates the record: "%u" becomes the name given here, so the file
    // expected is the byte 0xff followed by "-asha.csv".
    const lab::Session session(asked, clock, QStringLiteral("asha"), log);
    // Nothing may be logged, so a failure that the session reports shows up here before the file
    // is looked for.
    QCOMPARE(log.lines, QStringList());
    struct stat made {};
    // lstat() takes the bytes of the name as they are and does not follow a link, so the check
    // below is about the entry itself being a regular file.
    QCOMPARE(::lstat((folder + "/\xff-asha.csv").constData(), &made), 0);
    QVERIFY(S_ISREG(made.st_mode));
    // The three bytes are the UTF-8 form of U+FFFD, the replacement character: a file of this name
    // would mean that the path had passed through a lossy conversion.
    QCOMPARE(::lstat((folder + "/\xef\xbf\xbd-asha.csv").constData(), &made), -1);
}

// Makes a main() without an application object, so what is tested above has to work without one.
// The moc output is included below because the class with Q_OBJECT is declared in a source file
// and not in a header.
QTEST_APPLESS_MAIN(TestStartChoices)
#include "tst_startchoices.moc"
