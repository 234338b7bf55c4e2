// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's pages as the built program writes them, read back from the folder: every fact's
// state on a learner's page against the designed records (all 100 places of each operation),
// under the [Lab] fluency time the drill uses; the words and the page's language in each of
// the five languages; names from a record shown as text and pages named safely whatever the
// name; and the folder: made when missing, never reached or written through a link, refused
// when it is not the teacher's own, each page mode 0640; and without --html the report as it
// was.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString designed = QStringLiteral(ORLIMO_RECORDS "/designed");

struct Run {
    int status = -1;
    QString out;
    QString err;
};

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The states of the design, by operation's identifier: 100 letters a row after row.
std::map<QString, QString> designOf(const QByteArray& text) {
    std::map<QString, QString> design;
    QString operation;
    for (const QByteArray& line : text.split('\n')) {
        if (line.size() == 10) {
            design[operation] += QString::fromLatin1(line);
        } else if (!line.isEmpty()) {
            operation = QString::fromLatin1(line);
        }
    }
    return design;
}

// The letter of each state as the design writes it, by the pages' name of the state.
QChar letterOf(const QString& state) {
    static const std::map<QString, QChar> letters{{QStringLiteral("unseen"), u'U'},
                                                  {QStringLiteral("learning"), u'L'},
                                                  {QStringLiteral("fluent"), u'F'},
                                                  {QStringLiteral("missed"), u'M'},
                                                  {QStringLiteral("none"), u'-'}};
    const auto found = letters.find(state);
    return found == letters.end() ? u'?' : found->second;
}

// The states the page shows in the grid of each operation, in the design's letters: each
// grid's cells in the order they are in its table.
std::map<QString, QString> gridsOf(const QString& html) {
    std::map<QString, QString> grids;
    static const QRegularExpression table(
        QStringLiteral("<table class=\"grid\" data-operation=\"(\\w+)\">(.*?)</table>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<td class=\"s-(\\w+)\""));
    for (const QRegularExpressionMatch& grid : table.globalMatch(html)) {
        QString& letters = grids[grid.captured(1)];
        for (const QRegularExpressionMatch& state : cell.globalMatch(grid.captured(2))) {
            letters += letterOf(state.captured(1));
        }
    }
    return grids;
}

// The page files a folder holds besides the class page and the page to print.
QStringList learnerPages(const QString& folder) {
    QStringList pages = QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files);
    pages.removeAll(QStringLiteral("index.html"));
    pages.removeAll(QStringLiteral("print.html"));
    return pages;
}

} // namespace

class TestTeacherPages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everyFactInItsDesignedState_data();
    void everyFactInItsDesignedState();
    void inEveryLanguage_data();
    void inEveryLanguage();
    void namesAreText();
    void learnersOfASharedLogin();
    void manyFilesAsOne();
    void folderIsTheTeachers_data();
    void folderIsTheTeachers();
    void pagesReplaceWhatIsThere();
    void reportsWithoutHtmlUnchanged_data();
    void reportsWithoutHtmlUnchanged();
    void folderOfAnotherAccount();

private:
    // Runs the program in the home folder with the user's settings file holding the text.
    Run run(const QStringList& arguments, const QByteArray& settings = {});

    std::optional<QTemporaryDir> m_home;
};

void TestTeacherPages::init() {
    m_home.emplace();
    QVERIFY(m_home->isValid());
    const QDir home(m_home->path());
    QVERIFY(home.mkpath(QStringLiteral("config/Orlimo")) && home.mkpath(QStringLiteral("xdg")));
}

Run TestTeacherPages::run(const QStringList& arguments, const QByteArray& settings) {
    writeFile(m_home->filePath(QStringLiteral("config/Orlimo/Orlimo.conf")), settings);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       m_home->filePath(QStringLiteral("config")));
    // No lab-wide file of this machine's.
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_home->filePath(QStringLiteral("xdg")));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_home->path());
    process.start(QStringLiteral(ORLIMO_BINARY), arguments);
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void TestTeacherPages::everyFactInItsDesignedState_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("fluentAsDesigned");
    QTest::newRow("the default fluency time") << QByteArray() << true;
    QTest::newRow("FluencySeconds=4: the fluent tries of 4.1 seconds are too slow")
        << QByteArray("[Lab]\nFluencySeconds=4\n") << false;
    QTest::newRow("FluencySeconds=20") << QByteArray("[Lab]\nFluencySeconds=20\n") << true;
}

// Each fact's state as the grid shows it is the state the records were designed to give it,
// judged by the same fluency time as the drill's.
void TestTeacherPages::everyFactInItsDesignedState() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, fluentAsDesigned);
    const Run result = run({QStringLiteral("--report"), QStringLiteral("--html"),
                            QStringLiteral("pages"), designed + QStringLiteral("/class.csv")},
                           settings);
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, QString());
    const QString folder = m_home->filePath(QStringLiteral("pages"));
    const QStringList pages = learnerPages(folder);
    QCOMPARE(pages.size(), 2);
    const QStringList asha = pages.filter(QRegularExpression(QStringLiteral("^asha-")));
    QCOMPARE(asha.size(), 1);
    const QString html = QString::fromUtf8(contentsOf(QDir(folder).filePath(asha.front())));

    std::map<QString, QString> expected =
        designOf(contentsOf(designed + QStringLiteral("/design.txt")));
    QCOMPARE(expected.size(), std::size_t(4));
    if (!fluentAsDesigned) {
        for (auto& entry : expected) {
            entry.second.replace(u'F', u'L');
        }
    }
    const std::map<QString, QString> shown = gridsOf(html);
    QCOMPARE(shown.size(), expected.size());
    for (const auto& [operation, states] : expected) {
        QCOMPARE(states.size(), 100);
        const auto found = shown.find(operation);
        QVERIFY2(found != shown.end(), qPrintable(operation));
        for (int place = 0; place < 100; ++place) {
            const QChar at = place < found->second.size() ? found->second[place] : u'?';
            QVERIFY2(at == states[place],
                     qPrintable(QStringLiteral("%1 at row %2, column %3: %4, not %5")
                                    .arg(operation)
                                    .arg(place / 10)
                                    .arg(place % 10)
                                    .arg(at)
                                    .arg(states[place])));
        }
        QCOMPARE(found->second.size(), 100);
    }
    // The words a screen reader reads of a cell, which hovering shows: the first "X" fact designed
    // fluent and the first missed, by their tries.
    const QString multiply = expected[QStringLiteral("Multiply")];
    const qsizetype fluent =
        designOf(contentsOf(designed + QStringLiteral("/design.txt")))[QStringLiteral("Multiply")]
            .indexOf(u'F');
    const qsizetype missed = multiply.indexOf(u'M');
    QVERIFY(fluent >= 0 && missed >= 0);
    const QString fluentText =
        QStringLiteral("%1 times %2: %3, 2 tries, last 2.8 seconds on 2026-03-1")
            .arg(fluent / 10)
            .arg(fluent % 10)
            .arg(fluentAsDesigned ? QStringLiteral("fluent") : QStringLiteral("being learned"));
    const QString missedText = QStringLiteral("%1 times %2: missed, 2 tries, last 3.5 seconds on "
                                              "2026-03-1")
                                   .arg(missed / 10)
                                   .arg(missed % 10);
    for (const QString& text : {fluentText, missedText}) {
        QVERIFY2(html.contains(QStringLiteral("<span class=\"sr\">") + text), qPrintable(text));
    }
    QVERIFY(html.contains(QStringLiteral("within %1 seconds")
                              .arg(settings.contains("=4")    ? 4
                                   : settings.contains("=20") ? 20
                                                              : 6)));
}

void TestTeacherPages::inEveryLanguage_data() {
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("classTitle");
    QTest::addColumn<QString>("missed");
    QTest::addColumn<QString>("font");
    QTest::newRow("English") << QByteArray("English") << QStringLiteral("en")
                             << QStringLiteral("What the class knows") << QStringLiteral("missed")
                             << QStringLiteral("\"Liberation Sans\"");
    QTest::newRow("Hindi") << QByteArray("Hindi") << QStringLiteral("hi")
                           << QStringLiteral("कक्षा की प्रगति") << QStringLiteral("गलत")
                           << QStringLiteral("\"Noto Sans Devanagari\"");
    QTest::newRow("Marathi") << QByteArray("Marathi") << QStringLiteral("mr")
                             << QStringLiteral("वर्गाची प्रगती") << QStringLiteral("चुकले")
                             << QStringLiteral("\"Noto Sans Devanagari\"");
    QTest::newRow("Gujarati") << QByteArray("Gujrati") << QStringLiteral("gu")
                              << QStringLiteral("વર્ગની પ્રગતિ") << QStringLiteral("ખોટું")
                              << QStringLiteral("\"Noto Sans Gujarati\"");
    QTest::newRow("Gurmukhi") << QByteArray("Punjabi") << QStringLiteral("pa")
                              << QStringLiteral("ਜਮਾਤ ਦੀ ਤਰੱਕੀ") << QStringLiteral("ਗ਼ਲਤ")
                              << QStringLiteral("\"Noto Sans Gurmukhi\"");
}

// The pages speak the lab's Language, say so in their lang and name the bundled typeface of
// its script first.
void TestTeacherPages::inEveryLanguage() {
    QFETCH(QByteArray, language);
    QFETCH(QString, lang);
    QFETCH(QString, classTitle);
    QFETCH(QString, missed);
    QFETCH(QString, font);
    const Run result = run({QStringLiteral("--report"), QStringLiteral("--html=pages"),
                            designed + QStringLiteral("/class.csv")},
                           "[Lab]\nLanguage=" + language + '\n');
    QCOMPARE(result.status, 0);
    const QString folder = m_home->filePath(QStringLiteral("pages"));
    const QString index = QString::fromUtf8(contentsOf(folder + QStringLiteral("/index.html")));
    QVERIFY(index.contains(QStringLiteral("<html lang=\"%1\">").arg(lang)));
    QVERIFY(index.contains(QStringLiteral("<title>%1</title>").arg(classTitle)));
    QVERIFY(index.contains(QStringLiteral("font-family: ") + font));
    const QStringList pages = learnerPages(folder);
    QCOMPARE(pages.size(), 2);
    for (const QString& page : pages) {
        const QString html = QString::fromUtf8(contentsOf(QDir(folder).filePath(page)));
        QVERIFY(html.contains(QStringLiteral("<html lang=\"%1\">").arg(lang)));
        QVERIFY2(html.contains(QStringLiteral(": %1").arg(missed)), qPrintable(page));
    }
    // The command line's language goes before the settings file's, as for the drill.
    const Run english =
        run({QStringLiteral("--report"), QStringLiteral("--html=pages"),
             QStringLiteral("--language=en"), designed + QStringLiteral("/class.csv")},
            "[Lab]\nLanguage=" + language + '\n');
    QCOMPARE(english.status, 0);
    QVERIFY(contentsOf(folder + QStringLiteral("/index.html")).contains("<html lang=\"en\">"));
}

// Whatever a record calls a learner is shown as text, never read as markup, and gets a page of
// its own under a plain name: no two alike on a file system that folds case.
void TestTeacherPages::namesAreText() {
    const QStringList names{QStringLiteral("<script>alert(1)</script>"),
                            QStringLiteral("Asha"),
                            QStringLiteral("asha"),
                            QStringLiteral("ASHA"),
                            QStringLiteral("../../etc/passwd"),
                            QStringLiteral("a/b"),
                            QStringLiteral("index"),
                            QStringLiteral("अनु"),
                            QStringLiteral("अनू"),
                            QStringLiteral(".."),
                            QStringLiteral("x\u200by"),
                            QStringLiteral("%1%2")};
    QByteArray record = "time,user,language,operation,first,second,answer,correct,right,seconds\n";
    for (const QString& name : names) {
        QString quoted = name;
        quoted.replace(u'"', QStringLiteral("\"\""));
        record +=
            "2026-03-14T09:00:05+05:30,\"" + quoted.toUtf8() + "\",English,x,7,8,57,56,0,4.0\n";
    }
    writeFile(m_home->filePath(QStringLiteral("names.csv")), record);
    const Run result = run(
        {QStringLiteral("--report"), QStringLiteral("--html=pages"), QStringLiteral("names.csv")});
    QCOMPARE(result.status, 0);
    const QString folder = m_home->filePath(QStringLiteral("pages"));
    const QStringList pages = learnerPages(folder);
    QCOMPARE(pages.size(), names.size());
    QSet<QString> folded;
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9][a-z0-9-]*\\.html$"));
    for (const QString& page : pages) {
        QVERIFY2(plain.match(page).hasMatch(), qPrintable(page));
        folded.insert(page.toCaseFolded());
    }
    QCOMPARE(folded.size(), names.size());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
             names.size() + 2);

    const QString index = QString::fromUtf8(contentsOf(folder + QStringLiteral("/index.html")));
    QVERIFY(!index.contains(QStringLiteral("<script")));
    QVERIFY(index.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    // Shown as the text report shows it: the invisible character written out.
    QVERIFY(index.contains(QStringLiteral("x\\u{200b}y")));
    QVERIFY(index.contains(QStringLiteral(">%1%2<")));
    for (const QString& page : pages) {
        const QString html = QString::fromUtf8(contentsOf(QDir(folder).filePath(page)));
        QVERIFY2(!html.contains(QStringLiteral("<script")), qPrintable(page));
        // Every link on the class page leads to a page that is there.
        QVERIFY2(index.contains(QStringLiteral("<a href=\"%1\">").arg(page)), qPrintable(page));
    }
}

// On a login a class shares, each row counts for the learner picked from the class list, as in
// the text report: a page for each learner, none for the login; and an older record without the
// column counts for its user, beside them.
void TestTeacherPages::learnersOfASharedLogin() {
    writeFile(m_home->filePath(QStringLiteral("shared.csv")),
              "time,user,language,operation,first,second,answer,correct,right,seconds,learner\n"
              "2026-03-14T09:00:05+05:30,lab1,English,x,7,8,56,56,1,2.0,Asha\n"
              "2026-03-14T09:00:09+05:30,lab1,English,x,7,8,57,56,0,2.0,Ravi\n"
              "2026-03-14T09:00:15+05:30,lab1,English,x,7,8,56,56,1,2.0,Asha\n");
    writeFile(m_home->filePath(QStringLiteral("old.csv")),
              "time,user,language,operation,first,second,answer,correct,right,seconds\n"
              "2026-03-13T09:00:05+05:30,meera,English,+,7,8,15,15,1,2.0\n");
    const Run result = run({QStringLiteral("--report"), QStringLiteral("--html=pages"),
                            QStringLiteral("shared.csv"), QStringLiteral("old.csv")});
    QCOMPARE(result.status, 0);
    const QString folder = m_home->filePath(QStringLiteral("pages"));
    QStringList pages = learnerPages(folder);
    pages.sort();
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].startsWith(QStringLiteral("asha-")));
    QVERIFY(pages[1].startsWith(QStringLiteral("meera-")));
    QVERIFY(pages[2].startsWith(QStringLiteral("ravi-")));
    const QString asha = QString::fromUtf8(contentsOf(QDir(folder).filePath(pages[0])));
    const QString ravi = QString::fromUtf8(contentsOf(QDir(folder).filePath(pages[2])));
    QVERIFY(asha.contains(QStringLiteral("7 times 8: fluent, 2 tries")));
    QVERIFY(ravi.contains(QStringLiteral("7 times 8: missed, 1 try")));
    QVERIFY(!contentsOf(folder + QStringLiteral("/index.html")).contains(">lab1<"));
}

// Files read side by side make the pages one file holding the same lines in the same order makes,
// byte for byte: learners whose Checks are in two files far apart, a file of two learners, and
// more files than are read at a time; what is passed over is told in the order of the files.
void TestTeacherPages::manyFilesAsOne() {
    constexpr int files = 70;
    constexpr int learners = 50; // so the first 20 learners are in two files each
    const QByteArray header =
        "time,user,language,operation,first,second,answer,correct,right,seconds\n";
    constexpr std::array<char, 4> signs{'+', '-', 'x', '/'};
    QByteArray all = header;
    QStringList arguments{QStringLiteral("--report"), QStringLiteral("--html=many")};
    QString told;
    std::uint32_t random = 12345;
    const auto draw = [&random](std::uint32_t below) {
        random = random * 1103515245u + 12345u;
        return (random >> 16) % below;
    };
    for (int file = 0; file < files; ++file) {
        const QString name = QStringLiteral("f%1.csv").arg(file, 2, 10, QChar(u'0'));
        QByteArray lines;
        for (int line = 0; line < 60; ++line) {
            // File 7 holds the Checks of learner 33 too, between learner 7's.
            const int learner = file == 7 && line % 2 == 1 ? 33 : file % learners;
            const char sign = signs[draw(4)];
            const std::uint32_t first = draw(10);
            const std::uint32_t second = sign == '/' ? 1 + draw(9) : draw(10);
            lines += QStringLiteral("2026-03-%1T09:%2:00+05:30,learner%3,English,%4,%5,%6,1,1,%7,"
                                    "%8.%9\n")
                         .arg(1 + file / 10 + line / 20, 2, 10, QChar(u'0'))
                         .arg(line, 2, 10, QChar(u'0'))
                         .arg(learner)
                         .arg(QLatin1Char(sign))
                         .arg(first)
                         .arg(sign == '/' ? first * second : second)
                         .arg(draw(4) == 0 ? 0 : 1)
                         .arg(1 + draw(9))
                         .arg(draw(10))
                         .toUtf8();
            if (line == 30 && file % 30 == 5) {
                lines += "a line that is no Check\n";
                told += QStringLiteral("orlimo: %1: line 33 is skipped: it has 1 fields, not 10 or "
                                       "11\n")
                            .arg(name);
            }
        }
        writeFile(m_home->filePath(name), header + lines);
        all += lines;
        arguments << name;
    }
    writeFile(m_home->filePath(QStringLiteral("all.csv")), all);
    const Run many = run(arguments);
    QCOMPARE(many.err, told);
    QCOMPARE(many.status, 2);
    QCOMPARE(
        run({QStringLiteral("--report"), QStringLiteral("--html=one"), QStringLiteral("all.csv")})
            .status,
        2);
    const QDir one(m_home->filePath(QStringLiteral("one")));
    const QStringList pages = one.entryList({QStringLiteral("*.html")}, QDir::Files);
    QCOMPARE(pages.size(), learners + 2);
    QCOMPARE(QDir(m_home->filePath(QStringLiteral("many")))
                 .entryList({QStringLiteral("*.html")}, QDir::Files),
             pages);
    for (const QString& page : pages) {
        QVERIFY2(contentsOf(m_home->filePath(QStringLiteral("many/") + page)) ==
                     contentsOf(one.filePath(page)),
                 qPrintable(page));
    }
}

void TestTeacherPages::folderIsTheTeachers_data() {
    QTest::addColumn<QString>("setUp"); // what stands at the folder's name
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("written");
    QTest::newRow("missing, its parents too") << QString() << QStringLiteral("a/b/pages") << true;
    QTest::newRow("there, the teacher's")
        << QStringLiteral("folder") << QStringLiteral("pages") << true;
    QTest::newRow("a trailing slash") << QString() << QStringLiteral("pages/") << true;
    QTest::newRow("in a sticky folder open to all, as /tmp is")
        << QStringLiteral("sticky") << QStringLiteral("pages/inner") << true;
    QTest::newRow("a link to a folder")
        << QStringLiteral("link") << QStringLiteral("pages") << false;
    QTest::newRow("open to every account's writes")
        << QStringLiteral("open") << QStringLiteral("pages") << false;
    QTest::newRow("a file") << QStringLiteral("file") << QStringLiteral("pages") << false;
    QTest::newRow("in a folder open to every account's writes")
        << QStringLiteral("open") << QStringLiteral("pages/inner") << false;
}

// The pages go only into a folder of the teacher's own, reached without a link at its name.
void TestTeacherPages::folderIsTheTeachers() {
    QFETCH(QString, setUp);
    QFETCH(QString, folder);
    QFETCH(bool, written);
    const QDir home(m_home->path());
    const QString at = home.filePath(QStringLiteral("pages"));
    if (setUp == QStringLiteral("folder") || setUp == QStringLiteral("open") ||
        setUp == QStringLiteral("sticky")) {
        QVERIFY(home.mkdir(QStringLiteral("pages")));
    }
    if (setUp == QStringLiteral("open") || setUp == QStringLiteral("sticky")) {
        QCOMPARE(::chmod(QFile::encodeName(at).constData(),
                         setUp == QStringLiteral("sticky") ? 01777 : 0777),
                 0);
    }
    if (setUp == QStringLiteral("link")) {
        QVERIFY(home.mkdir(QStringLiteral("elsewhere")));
        QVERIFY(QFile::link(home.filePath(QStringLiteral("elsewhere")), at));
    }
    if (setUp == QStringLiteral("file")) {
        writeFile(at, "a file");
    }
    const Run result = run({QStringLiteral("--report"), QStringLiteral("--html"), folder,
                            designed + QStringLiteral("/class.csv")});
    const QString target = home.filePath(folder);
    if (!written) {
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.startsWith(QStringLiteral("orlimo: the pages cannot be written to ")),
                 qPrintable(result.err));
        QCOMPARE(result.err.count(u'\n'), 1);
        QVERIFY(!QFile::exists(target + QStringLiteral("/index.html")));
        QVERIFY(QDir(home.filePath(QStringLiteral("elsewhere"))).isEmpty());
        return;
    }
    QCOMPARE(result.status, 0);
    const QStringList files = QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(files.size(), 4);
    for (const QString& file : files) {
        struct stat seen {};
        QCOMPARE(::lstat(QFile::encodeName(QDir(target).filePath(file)).constData(), &seen), 0);
        QVERIFY(S_ISREG(seen.st_mode));
        QCOMPARE(seen.st_mode & 07777, mode_t(0640));
    }
}

// A page of an earlier run is replaced, and a link planted at a page's name is replaced, not
// written through; the mode is 0640 whatever the umask.
void TestTeacherPages::pagesReplaceWhatIsThere() {
    const QDir home(m_home->path());
    QVERIFY(home.mkdir(QStringLiteral("pages")));
    writeFile(home.filePath(QStringLiteral("victim")), "untouched");
    QVERIFY(QFile::link(home.filePath(QStringLiteral("victim")),
                        home.filePath(QStringLiteral("pages/index.html"))));
    writeFile(home.filePath(QStringLiteral("pages/print.html")), "an earlier run");
    const mode_t before = ::umask(0);
    const Run result = run({QStringLiteral("--report"), QStringLiteral("--html=pages"),
                            designed + QStringLiteral("/class.csv")});
    ::umask(before);
    QCOMPARE(result.status, 0);
    QCOMPARE(contentsOf(home.filePath(QStringLiteral("victim"))), QByteArray("untouched"));
    const QFileInfo index(home.filePath(QStringLiteral("pages/index.html")));
    QVERIFY(!index.isSymLink());
    QVERIFY(contentsOf(index.filePath()).startsWith("<!DOCTYPE html>"));
    QVERIFY(contentsOf(home.filePath(QStringLiteral("pages/print.html"))).startsWith("<!DOCTYPE"));
    struct stat seen {};
    QCOMPARE(::lstat(QFile::encodeName(index.filePath()).constData(), &seen), 0);
    QCOMPARE(seen.st_mode & 07777, mode_t(0640));
}

// A folder of another account is refused, even one the teacher (here root) may write into.
void TestTeacherPages::folderOfAnotherAccount() {
    if (::geteuid() != 0) {
        QSKIP("needs root, to give a folder to another account");
    }
    const QDir home(m_home->path());
    QVERIFY(home.mkdir(QStringLiteral("pages")));
    const QByteArray at = QFile::encodeName(home.filePath(QStringLiteral("pages")));
    QCOMPARE(::chown(at.constData(), 65534, 65534), 0);
    const Run result = run({QStringLiteral("--report"), QStringLiteral("--html=pages"),
                            designed + QStringLiteral("/class.csv")});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(QStringLiteral("cannot be written")), qPrintable(result.err));
    QVERIFY(QDir(home.filePath(QStringLiteral("pages"))).isEmpty());
}

void TestTeacherPages::reportsWithoutHtmlUnchanged_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the table") << QStringList{} << QStringLiteral("report.txt");
    QTest::newRow("CSV") << QStringList{QStringLiteral("--csv")} << QStringLiteral("report.csv");
}

// Without --html the report prints what it printed before the pages were added, byte for byte:
// the expected files are the output of the program before them.
void TestTeacherPages::reportsWithoutHtmlUnchanged() {
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    QProcess process;
    process.start(QStringLiteral(ORLIMO_BINARY),
                  QStringList{QStringLiteral("--report")} + options +
                      QStringList{designed + QStringLiteral("/class.csv")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(), contentsOf(designed + u'/' + expected));
}

QTEST_GUILESS_MAIN(TestTeacherPages)
#include "tst_teacherpages.moc"
