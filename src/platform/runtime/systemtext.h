// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The bytes the system gives (arguments, file names) as text and back, nothing lost: bytes
// that are not UTF-8 survive the trip, so that two names that differ only there stay two
// names. And any text as it is shown to a reader: what cannot be seen, or turns the text
// around it, written out, so that two texts that look alike never look alike.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// The bytes as UTF-8, where a byte that is not part of a UTF-8 character is kept as the lone
// surrogate U+DC00 plus the byte, a code that UTF-8 itself can never give.
QString textOfBytes(QByteArrayView bytes);
// The bytes textOfBytes() made the text of, exactly: the rest of the text as UTF-8.
QByteArray bytesOfText(QStringView text);

// Whether the bytes are UTF-8 throughout.
bool isUtf8(QByteArrayView bytes);

// Whether a reader cannot see the character, or it changes how the text around it is drawn:
// controls, format characters (zero-width spaces and joiners, direction marks, embeddings and
// isolates), spaces other than the plain space, separators, the characters Unicode marks to be
// ignored when drawn, private use and unassigned code points.
bool isHidden(char32_t character);

// The text with each hidden character written as \u{hex} (lower case), and a backslash that
// would be read as the start of such an escape written as two.
QString shownText(QStringView text);
// The bytes as shownText() shows their UTF-8, and a byte that is not UTF-8 as \xhh.
QString shownBytes(QByteArrayView bytes);

} // namespace platform
