// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What labels, command buttons and option buttons share: a caption held as 8-bit code page 1252
// text, byte for byte, and a font set by name and size in points, which together decide what
// the control draws and what it tells assistive technology.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QRect>
#include <QString>

namespace platform {

class CaptionedControl {
public:
    virtual ~CaptionedControl() = default;

    void setCaption(const QByteArray& caption);
    QByteArray caption() const { return m_caption; }
    // Replaces the name part of the control's font; empty keeps the toolkit's default family.
    void setFontName(const QByteArray& fontName);
    QByteArray fontName() const { return m_fontName; }
    // Replaces the size part of the control's font, in points.
    void setFontSize(double points);
    // The three together, as a change of language sets them: the control is redrawn and
    // resized once instead of three times.
    void setCaptionAndFont(const QByteArray& caption, const QByteArray& fontName, double points);
    double fontSize() const { return m_fontSize; }

    // The caption as its font draws it, "&" access-key marks included.
    QString displayText() const;
    // The same without the access-key marks.
    QString spokenText() const;

    // What a screen reader is told the control is called in place of its caption: words for a
    // caption that is a sign or a line of figures, which a speech set-up would name symbol by
    // symbol ("plus", "slash", "percent") in a language of its own. Empty: the caption.
    void setSpokenName(const QString& name);
    // The name assistive technology is given: the spoken name, or else the spoken text.
    QString accessibleNameText() const;

    // The control's box in its container's pixels: its place, or the size a label's text gave
    // it, where it draws its frame, its mark and its caption. The widget reaches beyond the box
    // only as far as the caption's ink does (the marks some typefaces set above the line's
    // ascent or below its descent), so that none of it is cut; and where the container has no
    // room for that, the box moves within it as far as the ink needs.
    virtual void setBoxGeometry(const QRect& box) = 0;
    virtual QRect boxGeometry() const = 0;

    // The factor its form lays the window out at: the caption is drawn that many times its
    // set size (in the desktop's size, times the factor, where it has no size of its own).
    void setLayoutScale(double factor);
    double layoutScale() const { return m_scale; }

protected:
    // Called after every change so the widget can show the new caption and font.
    virtual void captionChanged() = 0;
    // Called after the spoken name changes, so the widget can tell assistive technology.
    virtual void spokenNameChanged() = 0;
    QFont captionFont(const QFont& base) const;

private:
    QByteArray m_caption;
    QByteArray m_fontName;
    double m_fontSize = 0;
    QString m_spokenName;
    double m_scale = 1;
};

} // namespace platform
