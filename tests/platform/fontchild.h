// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The font tests' child: fontconfig's configuration is the process's own, set once, so each
// case starts its test program again ("--report-fonts") with the environment a user could give
// it, sets the fonts up as the window does, and prints what they came to: the families in
// fontconfig's world, the family that draws the default font, how that font is rendered, a
// picture of the digits as the window draws them, and the peak memory. The test reads it back.
#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace fontchild {

// The option that makes a test program the child.
inline constexpr const char* reportOption = "--report-fonts";

// In the child: prints the report between a line "report" and a line "end", and returns the
// exit status.
int reportFonts(int argc, char* argv[]);

// A font test's main: the child's report when the program is started as the child, else the
// test's cases, with the application they need.
int testMain(int argc, char* argv[], QObject& test);

// The families of every face in fontconfig's current world, sorted.
QStringList worldFamilies();

struct Report {
    bool ran = false;      // the child ended by itself, with status 0, within the bound
    QStringList world;     // the families in fontconfig's world, sorted
    QString defaultFamily; // the family that draws the default font
    QString rendering;     // the face file and the rendering fontconfig gives the default font
    QString digits;        // a hash of "7 + 2 = 9" and the ten digits drawn in the window's fonts
    qint64 peakKiB = 0;    // the child's peak resident memory
    QString errors;        // what it wrote on standard error
};

// Every report in the text, in order.
QList<Report> reportsIn(const QString& output);

// The environment of a child whose home, configuration and data are in `home` and whose
// caches are in `cache`, fontconfig's own variables left out.
QProcessEnvironment childEnvironment(const QString& home, const QString& cache);

// Starts `prefix` followed by this program with the report option, with the environment, and
// waits for it at most a minute; a child that does not end by then is killed. Every report it
// printed, with `ran` set on each when it ended well.
// Standard output that is no report is in `output` when asked for. The child runs in the
// working folder given, else in the test's.
QList<Report> startChildren(const QStringList& prefix, const QProcessEnvironment& environment,
                            QString* output = nullptr, const QString& workingFolder = {});
// The one report of a child started as above.
Report startChild(const QProcessEnvironment& environment, const QStringList& prefix = {},
                  const QString& workingFolder = {});

} // namespace fontchild
