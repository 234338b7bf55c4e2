// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A label for news the window's captions do not have, in Unicode text of any script: wrapped
// within its place, drawn in a font set by name and size as the captions' are (a display
// font's name draws its script's bundled typeface), smaller where the text would not fit, in a
// colour kept readable, and told to assistive technology as an alert when it appears.
#pragma once

#include "scalable.h"

#include <QByteArray>
#include <QColor>
#include <QLabel>

namespace platform {

class NoticeLabel : public QLabel, public Scalable {
    Q_OBJECT
public:
    explicit NoticeLabel(QWidget* parent);

    // The text and its font, together, as a change of language sets them.
    void setTextAndFont(const QString& text, const QByteArray& fontName, double points);
    QByteArray fontName() const { return m_fontName; }
    double fontSize() const { return m_points; }
    // The colour of the text, made darker or lighter where it would not read on the window's
    // background, keeping its hue.
    void setForeColor(const QColor& color);
    void setVisible(bool visible) override;
    // At its place, its text drawn the scale's times its set size, or smaller to fit.
    void applyLayout(const LayoutScale& scale, const QRect& place) override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the text in the font at its scaled size or, where the wrapped text is taller or
    // wider than the label, in the largest smaller size that shows it whole.
    void fitText();
    void showForeColor();

    QByteArray m_fontName;
    double m_points = 0;
    double m_scale = 1;
    QColor m_foreColor; // as set; invalid for the palette's own
    bool m_adjusting = false;
    bool m_fitting = false;
};

} // namespace platform
