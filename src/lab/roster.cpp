// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "roster.h"

#include "systemtext.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include "safefolder.h"
#endif

namespace lab {

namespace {

constexpr qsizetype fileSafeLength = 64;
constexpr char32_t zeroWidthNonJoiner = 0x200C;
constexpr char32_t zeroWidthJoiner = 0x200D;
constexpr char32_t rightSingleQuote = 0x2019; // the apostrophe of "O’Brien"

bool isIndic(char32_t c) {
    const QChar::Script script = QChar::script(c);
    return script == QChar::Script_Devanagari || script == QChar::Script_Gujarati ||
           script == QChar::Script_Gurmukhi;
}

// Whether the window's typefaces draw the character: the letters and marks of the Latin,
// Devanagari, Gujarati and Gurmukhi scripts, the marks any script takes, and the digits, blank
// and punctuation of ASCII. An emoji or a letter of another script would show as a box.
bool isDrawn(char32_t c) {
    if ((c >= 0x20 && c <= 0x7E) || c == rightSingleQuote) {
        return true;
    }
    switch (QChar::script(c)) {
    case QChar::Script_Latin:
    case QChar::Script_Devanagari:
    case QChar::Script_Gujarati:
    case QChar::Script_Gurmukhi:
    case QChar::Script_Inherited:
        return true;
    default:
        return false;
    }
}

// Why the text cannot stand as a name or the class on the window, or nothing. A joiner or a
// non-joiner is a part of how some Indian names are spelt, between two letters of the script;
// anywhere else it only hides.
std::optional<QString> unfitText(const QString& text) {
    if (text.size() > rosterNameLength) {
        return QStringLiteral("it is longer than %1 characters").arg(rosterNameLength);
    }
    const QList<uint> points = text.toUcs4();
    for (qsizetype at = 0; at < points.size(); ++at) {
        const char32_t c = points[at];
        const bool joiner = c == zeroWidthJoiner || c == zeroWidthNonJoiner;
        if (joiner && at > 0 && at + 1 < points.size() && isIndic(points[at - 1]) &&
            isIndic(points[at + 1])) {
            continue;
        }
        if (platform::isHidden(c)) {
            return QStringLiteral("it holds a character that cannot be seen (%1)")
                .arg(platform::shownText(QString::fromUcs4(&c, 1)));
        }
        if (!isDrawn(c)) {
            return QStringLiteral("it holds %1, which is in none of the scripts the window draws")
                .arg(QString::fromUcs4(&c, 1));
        }
    }
    return std::nullopt;
}

// What a spreadsheet starts a formula with, in its ASCII and full-width forms.
bool beginsFormula(QStringView name) {
    static constexpr QStringView starts = u"=+-@\uFF1D\uFF0B\uFF0D\uFF20";
    return !name.isEmpty() && starts.contains(name.front());
}

RosterReading refused(qsizetype line, const QString& why) {
    return {std::nullopt, line > 0 ? QStringLiteral("line %1 %2").arg(line).arg(why) : why, line};
}

// The key by which two names would be one learner's: the same record file for "%l" on a file
// system that folds case.
QString sameLearnerKey(const QString& name) {
    return fileSafeName(name).toCaseFolded();
}

} // namespace

RosterReading rosterFromText(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    }
    Roster roster;
    QHash<QString, qsizetype> lineOf; // by sameLearnerKey
    qsizetype number = 0;
    for (qsizetype from = 0; from < bytes.size();) {
        ++number;
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0) {
            end = bytes.size();
        }
        QByteArrayView bytesOfLine = bytes.sliced(from, end - from);
        from = end + 1;
        if (bytesOfLine.endsWith('\r')) {
            bytesOfLine.chop(1);
        }
        if (!platform::isUtf8(bytesOfLine)) {
            return refused(number, QStringLiteral("is not UTF-8 text"));
        }
        const QString line =
            QString::fromUtf8(bytesOfLine).normalized(QString::NormalizationForm_C);
        const QString text = line.trimmed();
        if (text.isEmpty()) {
            continue;
        }
        if (text.startsWith(u'#')) {
            // The first line names the class; any other is a teacher's note.
            if (number == 1) {
                roster.className = text.sliced(1).trimmed();
                if (const std::optional<QString> why = unfitText(roster.className)) {
                    return refused(number, QStringLiteral("names the class, but %1").arg(*why));
                }
            }
            continue;
        }
        if (const std::optional<QString> why = unfitText(text)) {
            return refused(number, QStringLiteral("is no name: %1").arg(*why));
        }
        if (beginsFormula(text)) {
            return refused(number, QStringLiteral("is no name: it begins with %1, which a "
                                                  "spreadsheet takes for a formula")
                                       .arg(text.front()));
        }
        const QString key = sameLearnerKey(text);
        if (const auto earlier = lineOf.constFind(key); earlier != lineOf.cend()) {
            return refused(number, QStringLiteral("names the learner of line %1 again (the same "
                                                  "name, or one that differs only in case or "
                                                  "in what a file name cannot hold)")
                                       .arg(*earlier));
        }
        if (roster.names.size() == rosterNamesLimit) {
            return refused(0, QStringLiteral("it holds more than %1 names").arg(rosterNamesLimit));
        }
        lineOf.insert(key, number);
        roster.names << text;
    }
    if (roster.names.isEmpty()) {
        return refused(0, QStringLiteral("it holds no names"));
    }
    return {std::move(roster), {}, 0};
}

RosterReading readRoster(const QString& path) {
#ifdef Q_OS_UNIX
    // Whoever made the list (the teacher, the administrator) may own it; a link or anything
    // but a regular file at its name is refused before a byte is read from it.
    platform::FileResult<platform::SafeFile> file = platform::SafeFolder::asGiven().openToRead(
        platform::bytesOfText(path), platform::Owners::Anyone);
    if (!file) {
        return refused(0, file.fault().words());
    }
    const platform::FileResult<QByteArray> bytes = file->readUpTo(rosterBytesLimit);
    if (!bytes) {
        return refused(0, bytes.fault().words());
    }
    if (bytes->size() > rosterBytesLimit) {
        return refused(0, QStringLiteral("it is larger than %1 KiB").arg(rosterBytesLimit / 1024));
    }
    return rosterFromText(*bytes);
#else
    (void)path;
    return refused(0, QStringLiteral("class lists are read only on POSIX systems"));
#endif
}

QString fileSafeName(QStringView name) {
    QString safe;
    for (const char32_t c : name.toString().normalized(QString::NormalizationForm_C).toUcs4()) {
        if (safe.size() >= fileSafeLength) {
            break;
        }
        const QChar::Category category = QChar::category(c);
        const bool kept = QChar::isLetter(c) || QChar::isMark(c) ||
                          category == QChar::Number_DecimalDigit || (c == u'-' && !safe.isEmpty());
        if (kept && !platform::isHidden(c)) {
            safe += QString::fromUcs4(&c, 1);
        } else {
            safe += u'_';
        }
    }
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

} // namespace lab
