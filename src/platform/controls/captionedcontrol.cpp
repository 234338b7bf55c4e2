// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "captionedcontrol.h"

#include "displayfont.h"

#include <cmath>

namespace platform {

// Holds a control's caption, font and scale and works out from them the text drawn, the name
// spoken and the font used. Setters that affect the drawing store their value and then call
// captionChanged(), in which the widget reads the results back. The spoken name has its own
// notification, as it changes nothing drawn.
void CaptionedControl::setCaption(const QByteArray& caption) {
    m_caption = caption;
    captionChanged();
}

void CaptionedControl::setFontName(const QByteArray& fontName) {
    m_fontName = fontName;
    captionChanged();
}

void CaptionedControl::setFontSize(double points) {
    m_fontSize = points;
    captionChanged();
}

void CaptionedControl::setCaptionAndFont(const QByteArray& caption, const QByteArray& fontName,
                                         double points) {
    m_caption = caption;
    m_fontName = fontName;
    m_fontSize = points;
    captionChanged();
}

QString CaptionedControl::displayText() const {
    return displayTextFor(m_fontName, m_caption);
}

QString CaptionedControl::spokenText() const {
    // "&" marks the next character as the access key; "&&" stands for one "&".
    const QString text = displayText();
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        // "Save && E&xit" becomes "Save & Exit"; a single "&" at the very end has nothing to mark
        // and is kept.
        if (text[at] == u'&' && at + 1 < text.size()) {
            ++at;
        }
        spoken += text[at];
    }
    return spoken;
}

void CaptionedControl::setSpokenName(const QString& name) {
    if (name != m_spokenName) {
        m_spokenName = name;
        spokenNameChanged();
    }
}

QString CaptionedControl::accessibleNameText() const {
    return m_spokenName.isEmpty() ? spokenText() : m_spokenName;
}

void CaptionedControl::setLayoutScale(double factor) {
    m_scale = factor;
    captionChanged();
}

QFont CaptionedControl::captionFont(const QFont& base) const {
    if (m_scale == 1) {
        return fontFor(m_fontName, m_fontSize, base);
    }
    QFont scaledBase = base;
    // An unset size of 0 stays 0 when multiplied, so the scale must go into the base font: 9
    // points at 1.5 become 13.5.
    if (m_fontSize <= 0) {
        if (base.pointSizeF() > 0) {
            scaledBase.setPointSizeF(base.pointSizeF() * m_scale);
        } else {
            // A font set in pixels reports no point size, and pixel sizes are whole numbers, hence
            // the rounding.
            scaledBase.setPixelSize(static_cast<int>(std::lround(base.pixelSize() * m_scale)));
        }
    }
    return fontFor(m_fontName, m_fontSize * m_scale, scaledBase);
}

} // namespace platform
