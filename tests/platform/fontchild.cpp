// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontchild.h"

#include "displayfont.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <cstdio>
#include <fontconfig/fontconfig.h>

namespace fontchild {

namespace {

// Runs a test program a second time as its own child and turns what that child prints back into
// values a test can compare. In the child, testMain leads to reportFonts, which writes one
// labelled line for each result. In the parent, startChildren runs the command, reportsIn cuts the
// printed text into reports by the same labels, and startChild narrows them to one. The labels tie
// the two sides together, so a change to a printed line needs the same change in reportsIn.
QString fromFc(const FcChar8* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// How fontconfig renders the family at 16 pixels, as the toolkit asks it when it opens a font.
QString renderingOf(const QString& family) {
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, 16);
    // Fontconfig expects both substitutions before the match: the configuration's rules are
    // applied first, then defaults fill in what is still unset. A null configuration means the
    // current one.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // A property the match does not carry leaves its start value, so -1 in the text means that
    // fontconfig gave no number for it.
    int rgba = -1, hintStyle = -1, lcdFilter = -1;
    FcBool antialias = FcFalse, hinting = FcFalse;
    FcChar8* file = nullptr;
    if (match) {
        FcPatternGetInteger(match, FC_RGBA, 0, &rgba);
        FcPatternGetInteger(match, FC_HINT_STYLE, 0, &hintStyle);
        FcPatternGetInteger(match, FC_LCD_FILTER, 0, &lcdFilter);
        FcPatternGetBool(match, FC_ANTIALIAS, 0, &antialias);
        FcPatternGetBool(match, FC_HINTING, 0, &hinting);
        FcPatternGetString(match, FC_FILE, 0, &file);
    }
    // The text must be built before the match is destroyed, because `file` points into that
    // pattern. The canonical path resolves symbolic links, so one face reached by two paths reads
    // the same.
    const QString rendering =
        QStringLiteral("file %1 rgba %2 hintstyle %3 lcdfilter %4 antialias %5 hinting %6")
            .arg(file ? QFileInfo(fromFc(file)).canonicalFilePath() : QString())
            .arg(rgba)
            .arg(hintStyle)
            .arg(lcdFilter)
            .arg(int(antialias))
            .arg(int(hinting));
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return rendering;
}

// The numbers as the window draws them (the operands' "Arial") and the desktop's default font,
// which draws the menu and the English option, in one picture, hashed.
QString digitsDrawn() {
    QImage picture(480, 80, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. Without the fill the hash could differ between two runs
    // that draw the same digits.
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        const QString text = QStringLiteral("7 + 2 = 9   0123456789");
        painter.setFont(platform::fontFor("Arial", 18, QGuiApplication::font()));
        painter.drawText(QPoint(4, 32), text);
        painter.setFont(QGuiApplication::font());
        painter.drawText(QPoint(4, 68), text + QStringLiteral(" English"));
    }
    // The hash covers the raw pixels: 480 x 80 at 4 bytes each, 153600 bytes. One pixel drawn
    // differently, by another face or another smoothing, gives another hash.
    const QByteArrayView bits(reinterpret_cast<const char*>(picture.constBits()),
                              picture.sizeInBytes());
    return QString::fromLatin1(QCryptographicHash::hash(bits, QCryptographicHash::Sha256).toHex());
}

// Reads the kernel's high-water mark of resident memory for this process. The result is 0 when the
// file can't be opened or has no such line.
qint64 peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // The label is 6 characters long, so "VmHWM:   51234 kB" leaves "51234 kB" once
            // trimmed, and the part before the space gives 51234.
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

} // namespace

QStringList worldFamilies() {
    // A pattern with no properties matches every font, and the object set limits what is returned
    // to the family name.
    FcPattern* all = FcPatternCreate();
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* faces = FcFontList(nullptr, all, family);
    QSet<QString> families;
    for (int index = 0; faces && index < faces->nfont; ++index) {
        FcChar8* name = nullptr;
        // Index 0 takes the first family name of a face that has several. The set then keeps one
        // entry for faces that share it, and fromFc copies the text before the font set that owns
        // it is destroyed.
        if (FcPatternGetString(faces->fonts[index], FC_FAMILY, 0, &name) == FcResultMatch) {
            families.insert(fromFc(name));
        }
    }
    FcFontSetDestroy(faces);
    FcObjectSetDestroy(family);
    FcPatternDestroy(all);
    QStringList sorted(families.begin(), families.end());
    sorted.sort();
    return sorted;
}

int reportFonts(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    platform::registerBundledFonts();
    // Without the foundry the toolkit adds ("C059 [UKWN]") where several foundries have the
    // family: the program's world has one face of it, the system's may have more.
    const QString family =
        QFontInfo(QGuiApplication::font()).family().section(QLatin1String(" ["), 0, 0);
    std::printf("report\n");
    std::printf("world %s\n", qPrintable(worldFamilies().join(u'|')));
    std::printf("default %s\n", qPrintable(family));
    // Fontconfig is asked for the family the default font requests, not the one resolved above, so
    // the match it makes itself is what gets reported.
    std::printf("rendering %s\n", qPrintable(renderingOf(QGuiApplication::font().family())));
    std::printf("digits %s\n", qPrintable(digitsDrawn()));
    std::printf("peak %lld\n", peakKiB());
    std::printf("end\n");
    return 0;
}

int testMain(int argc, char* argv[], QObject& test) {
    // The option is looked for before any application is made: each branch creates its own and a
    // process may have just one. It also keeps the option from reaching QTest, which doesn't know
    // it.
    if (argc > 1 && qstrcmp(argv[1], reportOption) == 0) {
        return reportFonts(argc, argv);
    }
    QGuiApplication application(argc, argv);
    return QTest::qExec(&test, argc, argv);
}

// A line "report" opens a new entry and the labelled lines after it fill the last one. Text before
// the first report, the line "end" and unknown lines are passed over. `ran` and `errors` stay at
// their defaults here, since startChildren sets them.
QList<Report> reportsIn(const QString& output) {
    QList<Report> reports;
    for (const QString& line : output.split(u'\n')) {
        if (line == u"report") {
            reports.append(Report{});
        } else if (reports.isEmpty()) {
            continue;
        } else if (line.startsWith(QLatin1String("world "))) {
            reports.last().world = line.mid(6).split(u'|');
        } else if (line.startsWith(QLatin1String("default "))) {
            // Each mid() skips the label and its space, here 8 characters, so "default Arial"
            // gives "Arial".
            reports.last().defaultFamily = line.mid(8);
        } else if (line.startsWith(QLatin1String("rendering "))) {
            reports.last().rendering = line.mid(10);
        } else if (line.startsWith(QLatin1String("digits "))) {
            reports.last().digits = line.mid(7);
        } else if (line.startsWith(QLatin1String("peak "))) {
            reports.last().peakKiB = line.mid(5).toLongLong();
        }
    }
    return reports;
}

QProcessEnvironment childEnvironment(const QString& home, const QString& cache) {
    // The child inherits everything else from the test's environment; insert replaces a value that
    // is already there.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    variables.insert(QStringLiteral("HOME"), home);
    variables.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QLatin1String("/.config"));
    variables.insert(QStringLiteral("XDG_DATA_HOME"), home + QLatin1String("/.local/share"));
    variables.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    variables.remove(QStringLiteral("FONTCONFIG_FILE"));
    variables.remove(QStringLiteral("FONTCONFIG_PATH"));
    return variables;
}

QList<Report> startChildren(const QStringList& prefix, const QProcessEnvironment& environment,
                            QString* output, const QString& workingFolder) {
    // Long enough for a loaded machine, short enough that a start blocked for good fails.
    constexpr int timeoutMs = 60000;
    QProcess child;
    child.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty()) {
        child.setWorkingDirectory(workingFolder);
    }
    const QStringList command = prefix + QStringList{QCoreApplication::applicationFilePath(),
                                                     QString::fromLatin1(reportOption)};
    // The first word is the program to start and the rest are its arguments. With an empty prefix
    // that word is this test program itself; otherwise the prefix's command gets the program and
    // the option as its last arguments.
    child.start(command.first(), command.mid(1));
    const bool ended = child.waitForFinished(timeoutMs);
    if (!ended) {
        child.kill();
        // The second wait lets the killed process be collected before its output is read and
        // QProcess is destroyed.
        child.waitForFinished(10000);
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    const bool ran = ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    if (!ran) {
        qWarning("the child %s: %s", ended ? "failed" : "did not end in time", qPrintable(errors));
    }
    const QString printed = QString::fromUtf8(child.readAllStandardOutput());
    // The caller gets the whole text, report lines included.
    if (output) {
        *output = printed;
    }
    QList<Report> reports = reportsIn(printed);
    // The status and the errors belong to the run, so several reports from one run share them. A
    // run that printed no report gives an empty list, and its failure shows only in the warning.
    for (Report& report : reports) {
        report.ran = ran;
        report.errors = errors;
    }
    return reports;
}

Report startChild(const QProcessEnvironment& environment, const QStringList& prefix,
                  const QString& workingFolder) {
    const QList<Report> reports = startChildren(prefix, environment, nullptr, workingFolder);
    // None or several reports give an empty Report whose `ran` is false, so a test that checks
    // `ran` fails instead of reading an arbitrary one.
    return reports.size() == 1 ? reports.first() : Report{};
}

} // namespace fontchild
