// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemtext.h"

#include <QChar>
#include <cstring>
#include <optional>

namespace platform {

namespace {

// Where a byte that is not UTF-8 is kept in the text.
constexpr char16_t keptByteBase = 0xDC00;

struct Decoded {
    char32_t character;
    qsizetype length;
};

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The UTF-8 character that begins at `at`; nothing when the byte there begins none (a stray
// continuation byte, an overlong form, a surrogate, beyond U+10FFFF, or cut short).
std::optional<Decoded> decodeAt(QByteArrayView bytes, qsizetype at) {
    const auto byte = [&](qsizetype offset) {
        return static_cast<unsigned char>(bytes[at + offset]);
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return Decoded{lead, 1};
    }
    qsizetype length = 0;
    unsigned char low = 0x80;  // the range the second byte must fall in
    unsigned char high = 0xBF; // (narrower after some leads, against overlongs and surrogates)
    char32_t character = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return std::nullopt;
    }
    if (at + length > bytes.size() || byte(1) < low || byte(1) > high) {
        return std::nullopt;
    }
    for (qsizetype offset = 1; offset < length; ++offset) {
        if (!isContinuation(byte(offset))) {
            return std::nullopt;
        }
        character = (character << 6) | (byte(offset) & 0x3F);
    }
    return Decoded{character, length};
}

void appendUtf8(QByteArray& bytes, char32_t c) {
    if (c < 0x80) {
        bytes += char(c);
    } else if (c < 0x800) {
        bytes += char(0xC0 | (c >> 6));
        bytes += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += char(0xE0 | (c >> 12));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    } else {
        bytes += char(0xF0 | (c >> 18));
        bytes += char(0x80 | ((c >> 12) & 0x3F));
        bytes += char(0x80 | ((c >> 6) & 0x3F));
        bytes += char(0x80 | (c & 0x3F));
    }
}

bool isKeptByte(char32_t c) {
    return c >= keptByteBase + 0x80 && c <= keptByteBase + 0xFF;
}

// The code point at `at` and how many UTF-16 units it takes: a lone surrogate stands alone.
Decoded codePointAt(QStringView text, qsizetype at) {
    const QChar unit = text[at];
    if (unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        return {QChar::surrogateToUcs4(unit, text[at + 1]), 2};
    }
    return {unit.unicode(), 1};
}

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether a backslash shown just before `at` would be read as the start of an escape.
bool escapeFollows(QStringView text, qsizetype at) {
    if (at >= text.size()) {
        return false;
    }
    const Decoded next = codePointAt(text, at);
    if (next.character == u'\\' || isHidden(next.character) || isKeptByte(next.character)) {
        return true;
    }
    const QStringView rest = text.sliced(at);
    return rest.startsWith(u"u{") ||
           (rest.size() >= 3 && rest[0] == u'x' && isHexDigit(rest[1]) && isHexDigit(rest[2]));
}

} // namespace

bool isUtf8(QByteArrayView bytes) {
    qsizetype at = 0;
    while (at < bytes.size()) {
        // Plain ASCII eight bytes at a time, as nearly all of a record is.
        if (at + 8 <= bytes.size()) {
            quint64 word = 0;
            std::memcpy(&word, bytes.data() + at, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                at += 8;
                continue;
            }
        }
        const std::optional<Decoded> decoded = decodeAt(bytes, at);
        if (!decoded) {
            return false;
        }
        at += decoded->length;
    }
    return true;
}

QString textOfBytes(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        if (const std::optional<Decoded> decoded = decodeAt(bytes, at)) {
            const char32_t c = decoded->character;
            if (QChar::requiresSurrogates(c)) {
                text += QChar(QChar::highSurrogate(c));
                text += QChar(QChar::lowSurrogate(c));
            } else {
                text += QChar(char16_t(c));
            }
            at += decoded->length;
        } else {
            text += QChar(char16_t(keptByteBase + static_cast<unsigned char>(bytes[at])));
            ++at;
        }
    }
    return text;
}

QByteArray bytesOfText(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const Decoded point = codePointAt(text, at);
        if (isKeptByte(point.character)) {
            bytes += char(point.character - keptByteBase);
        } else if (QChar::isSurrogate(point.character)) {
            appendUtf8(bytes, QChar::ReplacementCharacter); // no byte of ours: text from elsewhere
        } else {
            appendUtf8(bytes, point.character);
        }
        at += point.length;
    }
    return bytes;
}

bool isHidden(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Separator_Space:
        return c != u' ';
    default:
        break;
    }
    // Drawn as nothing, or as a blank, though they are letters, marks or symbols: the
    // combining grapheme joiner, the Hangul and Khmer fillers and vowels inherent, the
    // Mongolian and other variation selectors, and the blank Braille pattern.
    return c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 ||
           (c >= 0x180B && c <= 0x180F) || c == 0x2800 || c == 0x3164 ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFFA0 || (c >= 0xE0100 && c <= 0xE01EF);
}

QString shownText(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const Decoded point = codePointAt(text, at);
        const char32_t c = point.character;
        if (isKeptByte(c)) {
            shown += QStringLiteral("\\x%1").arg(uint(c - keptByteBase), 2, 16, QLatin1Char('0'));
        } else if (isHidden(c)) {
            shown += QStringLiteral("\\u{%1}").arg(uint(c), 4, 16, QLatin1Char('0'));
        } else if (c == u'\\' && escapeFollows(text, at + 1)) {
            shown += QStringLiteral("\\\\");
        } else {
            shown += text.sliced(at, point.length);
        }
        at += point.length;
    }
    return shown;
}

QString shownBytes(QByteArrayView bytes) {
    return shownText(textOfBytes(bytes));
}

} // namespace platform
