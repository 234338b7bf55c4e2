// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pagetext.h"

namespace lab {

QString escaped(QStringView text) {
    QString out;
    // The 16 spare places hold a few references without growing the string; a text with more of
    // them still fits, as the string grows.
    out.reserve(text.size() + 16);
    // One pass over the source, so the ampersands written here are not escaped again: "a<b" gives
    // "a&lt;b". Both halves of a surrogate pair reach the default case and are copied unchanged.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'\'':
            out += u"&#39;";
            break;
        case u'\t':
        case u'\n':
            out += c;
            break;
        default:
            // A carriage return ends here too and becomes U+FFFD.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() == 0xfffe ||
                c.unicode() == 0xffff) {
                out += QChar(0xfffd);
            } else {
                out += c;
            }
        }
    }
    return out;
}

} // namespace lab
