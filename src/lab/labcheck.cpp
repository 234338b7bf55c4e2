// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "labcheck.h"

#include "commandline.h"
#include "settingsstore.h"
#include "startchoices.h"
#include "systemtext.h"

#include <QFileInfo>
#include <algorithm>

namespace lab {

namespace {

// Puts what was read from the lab's settings into words: a table of the two files and each key
// with its source, and one line for each warning. The table is returned as text for the caller to
// print, while warnings go straight to standard error. Nothing here changes the reading or decides
// the exit status.
QString sourceText(const LabKeyChoice& choice) {
    switch (choice.source) {
    case ChoiceSource::CommandLine:
        return QStringLiteral("command line (%1)").arg(choice.option);
    case ChoiceSource::UserFile:
        return QStringLiteral("user file %1, line %2").arg(choice.file).arg(choice.line);
    case ChoiceSource::LabFile:
        return QStringLiteral("lab file %1, line %2").arg(choice.file).arg(choice.line);
    case ChoiceSource::Default:
        break;
    }
    // A default with an empty value would show nothing after the equals sign, so the text in
    // unset, if there is one, tells what that means.
    return choice.value.isEmpty() && !choice.unset.isEmpty()
               ? QStringLiteral("default: ") + choice.unset
               : QStringLiteral("default");
}

QString fileLine(const QString& kind, const QString& path) {
    if (path.isEmpty()) {
        return QStringLiteral("%1: none").arg(kind);
    }
    const QFileInfo file(path);
    // For a link, exists() asks about its target, so a link whose target is missing needs
    // isSymLink() to count as there. The three texts go in together, so a %3 within a path stays
    // as it is.
    return QStringLiteral("%1: %2%3")
        .arg(kind, path,
             file.exists() || file.isSymLink() ? QString() : QStringLiteral(" (not there)"));
}

} // namespace

QString warningLine(const LabWarning& warning) {
    if (warning.line == 0) {
        return QStringLiteral("%1: %2").arg(warning.file, warning.text);
    }
    return QStringLiteral("%1 line %2: %3").arg(warning.file).arg(warning.line).arg(warning.text);
}

QString labCheckTable(const LabReading& reading, const platform::SettingsLocation& where) {
    QString table = fileLine(QStringLiteral("user file"), where.userFile) + u'\n' +
                    fileLine(QStringLiteral("lab file"), where.systemFile) + u'\n';
    // A value shown as it is: a path's bytes that are not UTF-8, and what cannot be seen,
    // written out.
    const auto shown = [](const LabKeyChoice& choice) {
        return choice.key + u'=' + platform::shownText(choice.value);
    };
    // The width must be known before the first row is padded. With a widest entry of 20
    // characters, each is filled to 22, so the sources line up two spaces after the longest.
    qsizetype widest = 0;
    for (const LabKeyChoice& choice : reading.keys) {
        widest = std::max(widest, shown(choice).size());
    }
    for (const LabKeyChoice& choice : reading.keys) {
        table += shown(choice).leftJustified(widest + 2) + sourceText(choice) + u'\n';
    }
    return table;
}

void printLabWarnings(const LabReading& reading) {
    for (const LabWarning& warning : reading.warnings) {
        platform::printLine(stderr, QStringLiteral("orlimo: ") + warningLine(warning));
    }
}

} // namespace lab
