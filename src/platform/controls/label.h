// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A label: a caption in a font, left- or right-aligned, that can size itself to its text.
#pragma once

#include "captionedwidget.h"

#include <QColor>
#include <QLabel>

namespace platform {

class Label : public CaptionedWidget<QLabel> {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);

    // A label that sizes itself does so whenever its caption or font changes; it keeps its left
    // edge when left-aligned and its right edge when right-aligned, so right-aligned text stays
    // over what it stands above.
    void setAutoSize(bool autoSize);
    void setRightAligned(bool rightAligned);
    void setSingleLineBorder(bool border);
    // The colour of the text, made darker or lighter where it would not read on the window's
    // background (pure red on a light grey is 3.5 to 1), keeping its hue.
    void setForeColor(const QColor& color);
    // A label that appears while its window is on screen is told to assistive technology as an
    // alert, since a learner who cannot see it would not otherwise notice it.
    void setVisible(bool visible) override;
    // At its place for the scale, and sized to its text there again if it sizes itself.
    void applyLayout(const LayoutScale& scale, const QRect& place) override;

protected:
    void captionChanged() override;
    void changeEvent(QEvent* event) override;
    QRect captionArea(const QRect& box) const override;
    int captionAlignment() const override { return alignment(); }
    bool captionHasAccessKey() const override { return false; }
    void reachChanged() override;

private:
    // The box its text needs, without the reach of its ink.
    QSize textBoxSize() const;
    void sizeToText();
    void growToText();

    void showForeColor();

    bool m_autoSize = false;
    bool m_rightAligned = false;
    QColor m_foreColor; // as set; invalid for the palette's own
    bool m_adjusting = false;
    bool m_placing = false;
    // Whether a caption or font set since it sizes itself has sized it to its text, so that it
    // is again at another scale; otherwise it keeps its place, grown only where the text needs
    // more.
    bool m_sizedToText = false;
};

} // namespace platform
