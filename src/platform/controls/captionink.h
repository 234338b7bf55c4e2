// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a caption's ink lies, by the glyphs its typeface draws: the marks that some scripts set
// above the headline or below the line (the loops of "ि" and "ी", "ु" below) reach beyond the
// line's ascent and descent, which are all a control's box is usually made to hold.
#pragma once

#include <QMargins>
#include <QRectF>
#include <QSizeF>

class QFont;
class QRect;
class QString;

namespace platform {

struct CaptionInk {
    // The glyphs' ink, from the top left corner of the line the text is laid out on.
    QRectF ink;
    // That line: the text's advance across, its ascent and descent down.
    QSizeF line;
};

// The ink of one line of text in the font; `mnemonics` when an "&" marks an access key, which
// is not drawn and underlines the letter after it.
CaptionInk captionInk(const QString& text, const QFont& font, bool mnemonics);

// How far the ink reaches beyond the box, side by side, in whole pixels, with `slack` more on
// each side it comes within `slack` of (for where the glyphs fall among the device pixels):
// the caption laid out in `area`, aligned by `alignment`, as the style draws it.
QMargins inkReach(const CaptionInk& caption, const QRect& area, int alignment, const QRect& box,
                  double slack);

} // namespace platform
