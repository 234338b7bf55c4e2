// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingsfile.h"

#include <QStringDecoder>
#include <algorithm>

namespace platform {

namespace {

// The UTF-8 form of U+FEFF, which some editors put at the start of every file they save.
constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");

bool isBlank(QByteArrayView line) {
    return line.trimmed().isEmpty();
}

// The name of a "[Section]" line: what stands between "[" and the first "]" (or the line's end,
// as the toolkit's own reader takes an unclosed one), without the blanks an editor may put
// inside the brackets.
std::optional<QByteArrayView> sectionName(QByteArrayView line) {
    const QByteArrayView trimmed = line.trimmed();
    if (!trimmed.startsWith('[')) {
        return std::nullopt;
    }
    const QByteArrayView rest = trimmed.sliced(1);
    const qsizetype close = rest.indexOf(']');
    return (close < 0 ? rest : rest.first(close)).trimmed();
}

// The key of a "key=value" line; comments and lines without "=" have none.
std::optional<QByteArrayView> keyName(QByteArrayView line) {
    const QByteArrayView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#') ||
        trimmed.startsWith('[')) {
        return std::nullopt;
    }
    // The first "=" ends the key, so "a=b=c" has the key "a" and, through rawValue, the value
    // "b=c".
    const qsizetype equals = trimmed.indexOf('=');
    if (equals < 0) {
        return std::nullopt;
    }
    return trimmed.first(equals).trimmed();
}

// Call this only for a line in which keyName found a key: without a "=", indexOf gives -1 and the
// whole line would come back. Trimming also drops the "\r" of a line that ended in "\r\n".
QByteArrayView rawValue(QByteArrayView line) {
    return line.sliced(line.indexOf('=') + 1).trimmed();
}

// Section and key names as stored: letters, digits, "_", "-" and "." as they are, every other
// byte of the UTF-8 form as %XX, as the toolkit's settings files write them.
QByteArray encodedName(QStringView name) {
    QByteArray encoded;
    for (const char byte : name.toUtf8()) {
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '_' || byte == '-' ||
                           byte == '.';
        if (plain) {
            encoded += byte;
        } else {
            // The cast keeps bytes from 0x80 up from being sign-extended where char is signed. A
            // space becomes "%20", a tab "%09" through the padding, and "é" gives "%C3%A9".
            encoded += '%' + QByteArray::number(static_cast<unsigned char>(byte), 16)
                                 .rightJustified(2, '0')
                                 .toUpper();
        }
    }
    return encoded;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// Quotes group, backslash escapes one character (\n \r \t \0, \xHHHH a UTF-16 code unit, any
// other character itself). A leading "@" marks a serialised value, which is not read; "@@"
// stands for a text that begins with "@".
std::optional<QString> decodedValue(QByteArrayView raw) {
    if (raw.size() > SettingsFile::maxValueSize) {
        return std::nullopt;
    }
    // A byte order mark is a character of the value here, not a mark of the file's encoding.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(raw);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    QString value;
    value.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        // Quotes are dropped wherever they stand and need not pair up: a"b"c reads as abc. An
        // escaped quote doesn't get here, because the backslash branch below consumes it.
        if (c == u'"') {
            continue;
        }
        // A lone backslash at the very end has nothing to escape and is kept as text.
        if (c != u'\\' || at + 1 == text.size()) {
            value += c;
            continue;
        }
        const QChar escaped = text[++at];
        switch (escaped.unicode()) {
        case u'n':
            value += u'\n';
            break;
        case u'r':
            value += u'\r';
            break;
        case u't':
            value += u'\t';
            break;
        case u'0':
            value += QChar(0);
            break;
        case u'x': {
            char16_t unit = 0;
            int digits = 0;
            // Stops after four digits or at the first character that isn't hexadecimal: "\x41g"
            // gives "A" and then "g". With no digit at all, "\xg" reads as "xg".
            for (; digits < 4 && at + 1 < text.size() && hexDigit(text[at + 1]) >= 0; ++digits) {
                unit = static_cast<char16_t>(unit * 16 + hexDigit(text[++at]));
            }
            if (digits == 0) {
                value += escaped;
            } else {
                value += QChar(unit);
            }
            break;
        }
        default:
            value += escaped;
            break;
        }
    }
    // Tested on the decoded text, so an "@" that stood inside quotes or after a backslash counts
    // too.
    if (value.startsWith(u'@')) {
        if (!value.startsWith(u"@@")) {
            return std::nullopt;
        }
        value.remove(0, 1);
    }
    return value;
}

// A name as written, for a check of the file: a byte order mark in it kept as a character (it
// makes the name another), bytes that are not UTF-8 as U+FFFD, which no name read has.
QString nameText(QByteArrayView name) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(name);
}

QByteArray escapedUnit(char16_t unit) {
    // Always padded to four digits, because decodedValue takes up to four: U+0001 followed by "a"
    // is written "\x0001a", whereas a shorter "\x1a" would read back as one character.
    return "\\x" + QByteArray::number(unit, 16).rightJustified(4, '0');
}

QByteArray encodedValue(QStringView text) {
    const QString value = text.startsWith(u'@') ? u'@' + text.toString() : text.toString();
    // Without quotes, rawValue would trim white space at either end of the value. The reader here
    // copes with bare ",", ";" and "=", but QSettings takes an unquoted comma as a list separator.
    const bool quoted =
        !value.isEmpty() && (value.front().isSpace() || value.back().isSpace() ||
                             value.contains(u',') || value.contains(u';') || value.contains(u'='));
    QByteArray encoded;
    if (quoted) {
        encoded += '"';
    }
    for (qsizetype at = 0; at < value.size(); ++at) {
        const QChar c = value[at];
        switch (c.unicode()) {
        case u'\\':
            encoded += "\\\\";
            continue;
        case u'"':
            encoded += "\\\"";
            continue;
        case u'\n':
            encoded += "\\n";
            continue;
        case u'\r':
            encoded += "\\r";
            continue;
        case u'\t':
            encoded += "\\t";
            continue;
        default:
            break;
        }
        // Both halves of a pair must be converted together, since neither has a UTF-8 form alone;
        // the extra step then passes over the low half.
        if (c.isHighSurrogate() && at + 1 < value.size() && value[at + 1].isLowSurrogate()) {
            encoded += QStringView(value).sliced(at, 2).toUtf8();
            ++at;
        } else if (c.isSurrogate() || c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // Not representable in UTF-8 (a lone surrogate) or not to be written raw.
            encoded += escapedUnit(c.unicode());
        } else {
            encoded += QStringView(&c, 1).toUtf8();
        }
    }
    if (quoted) {
        encoded += '"';
    }
    return encoded;
}

} // namespace

std::optional<SettingsFile> SettingsFile::fromBytes(QByteArrayView bytes) {
    if (bytes.size() > maxFileSize) {
        return std::nullopt;
    }
    return fromPrefix(bytes);
}

SettingsFile SettingsFile::fromPrefix(QByteArrayView bytes) {
    const bool cut = bytes.size() > maxFileSize;
    if (cut) {
        bytes = bytes.first(maxFileSize);
    }
    SettingsFile file;
    if (bytes.startsWith(byteOrderMark)) {
        file.m_byteOrderMark = true;
        bytes = bytes.sliced(byteOrderMark.size());
    }
    bool lineEndSeen = false;
    // A line ends at LF, at CR LF, or at CR alone, as editors on each system write them. The
    // next of each is looked for again only once passed, so the file is read once.
    qsizetype nextLf = bytes.indexOf('\n');
    qsizetype nextCr = bytes.indexOf('\r');
    qsizetype start = 0;
    while (start < bytes.size()) {
        if (nextLf >= 0 && nextLf < start) {
            nextLf = bytes.indexOf('\n', start);
        }
        if (nextCr >= 0 && nextCr < start) {
            nextCr = bytes.indexOf('\r', start);
        }
        qsizetype end = nextLf < 0 ? nextCr : nextCr < 0 ? nextLf : std::min(nextLf, nextCr);
        if (end < 0) {
            end = bytes.size();
        }
        if (end == bytes.size() && cut) {
            break;
        }
        file.m_lines.append(bytes.sliced(start, end - start).toByteArray());
        qsizetype next = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && next < bytes.size() &&
            bytes[next] == '\n') {
            ++next;
        }
        if (!lineEndSeen && end < bytes.size()) {
            file.m_lineEnd = bytes.sliced(end, next - end).toByteArray();
            lineEndSeen = true;
        }
        start = next;
    }
    return file;
}

// Compares encoded names byte for byte, so case matters. Sections that repeat a name are read as
// one, and the last matching line wins; if that one can't be decoded, no earlier one is tried.
// Keys before the first section header are never found.
std::optional<QString> SettingsFile::value(QStringView section, QStringView key) const {
    const QByteArray wantedSection = encodedName(section);
    const QByteArray wantedKey = encodedName(key);
    bool inSection = false;
    const QByteArray* found = nullptr;
    for (const QByteArray& line : m_lines) {
        if (const auto name = sectionName(line)) {
            inSection = *name == wantedSection;
        } else if (inSection && keyName(line) == wantedKey) {
            found = &line;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return decodedValue(rawValue(*found));
}

// Rebuilds the list of lines, keeping unrelated ones as they are. The first matching line is
// replaced and later duplicates are dropped; since value() takes the last match, a leftover
// duplicate would hide the new text.
void SettingsFile::setValue(QStringView section, QStringView key, QStringView text) {
    const QByteArray wantedSection = encodedName(section);
    const QByteArray wantedKey = encodedName(key);
    const QByteArray written = wantedKey + '=' + encodedValue(text);
    QList<QByteArray> lines;
    // At most three lines are added: a blank one, the section header and the key.
    lines.reserve(m_lines.size() + 3);
    bool inSection = false;
    bool inFirstSection = false;
    bool sectionSeen = false;
    bool done = false;
    qsizetype endOfFirstSection = -1; // where a new key of the section goes
    for (const QByteArray& line : m_lines) {
        if (const auto name = sectionName(line)) {
            inSection = *name == wantedSection;
            inFirstSection = inSection && !sectionSeen;
            sectionSeen = sectionSeen || inSection;
            lines.append(line);
            if (inFirstSection) {
                endOfFirstSection = lines.size();
            }
            continue;
        }
        if (inSection && keyName(line) == wantedKey) {
            if (!done) {
                lines.append(written);
                done = true;
            }
            continue;
        }
        lines.append(line);
        // Blank lines don't move the insertion point, so a new key lands before the gap that ends
        // the section. For "[A]", "x=1", "", "[B]" the point goes from 1 to 2 and stays there.
        if (inFirstSection && !isBlank(line)) {
            endOfFirstSection = lines.size();
        }
    }
    if (!done) {
        if (endOfFirstSection >= 0) {
            lines.insert(endOfFirstSection, written);
        } else {
            // A new section is set off by a blank line, unless the file is empty or already ends
            // with one.
            if (!lines.isEmpty() && !isBlank(lines.back())) {
                lines.append(QByteArray());
            }
            lines.append('[' + wantedSection + ']');
            lines.append(written);
        }
    }
    // Replaced only now, because the loop reads references into m_lines.
    m_lines = std::move(lines);
}

std::vector<SettingsFile::Entry> SettingsFile::entries(QStringView section) const {
    const QByteArray wantedSection = encodedName(section);
    std::vector<Entry> found;
    bool inSection = false;
    for (qsizetype index = 0; index < m_lines.size(); ++index) {
        const QByteArray& line = m_lines[index];
        if (const auto name = sectionName(line)) {
            inSection = *name == wantedSection;
        } else if (inSection) {
            if (const auto key = keyName(line)) {
                found.push_back({index + 1, nameText(*key), decodedValue(rawValue(line))});
            }
        }
    }
    return found;
}

std::vector<SettingsFile::Section> SettingsFile::sections() const {
    std::vector<Section> found;
    for (qsizetype index = 0; index < m_lines.size(); ++index) {
        if (const auto name = sectionName(m_lines[index])) {
            found.push_back({index + 1, nameText(*name)});
        }
    }
    return found;
}

QByteArray SettingsFile::toBytes() const {
    QByteArray bytes;
    if (m_byteOrderMark) {
        bytes += byteOrderMark;
    }
    for (const QByteArray& line : m_lines) {
        bytes += line;
        bytes += m_lineEnd;
    }
    return bytes;
}

} // namespace platform
