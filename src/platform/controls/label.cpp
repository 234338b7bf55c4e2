// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "label.h"

#include "contrast.h"
#include "pixelalignedstyle.h"
#include "visibility.h"

namespace platform {

// Keeps a label's size and text colour in step with what they depend on. A new caption goes
// through captionChanged to sizeToText, which does nothing unless auto-size is on. A palette
// change goes through changeEvent to showForeColor, which works the colour out again from the
// stored one. Alignment also picks the edge that later resizing holds still.
Label::Label(QWidget* parent)
    : CaptionedWidget(parent) {
    PixelAlignedStyle::applyTo(this);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
}

void Label::setAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    growToText();
}

// The size it was given fits its text as most screens draw it; where the text comes out larger
// (another scale, another typeface) the label grows rather than clip it.
void Label::growToText() {
    const QSize needed = textBoxSize();
    const QRect box = boxGeometry();
    if (m_autoSize && !text().isEmpty() &&
        (needed.width() > box.width() || needed.height() > box.height())) {
        sizeToText();
    }
}

void Label::applyLayout(const LayoutScale& scale, const QRect& place) {
    m_placing = true;
    CaptionedWidget::applyLayout(scale, place);
    m_placing = false;
    if (m_sizedToText) {
        sizeToText();
    } else {
        growToText();
    }
}

void Label::setRightAligned(bool rightAligned) {
    m_rightAligned = rightAligned;
    setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    reachInk();
}

void Label::setSingleLineBorder(bool border) {
    setFrameStyle(border ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    reachInk();
}

// Where QLabel lays its text out: within the frame and the margin, indented by half an "x" from
// a frame where no indent is set.
QRect Label::captionArea(const QRect& box) const {
    const QRect frame = frameRect();
    const QRect contents = contentsRect();
    QRect area =
        box.marginsRemoved(QMargins(contents.left() - frame.left(), contents.top() - frame.top(),
                                    frame.right() - contents.right(),
                                    frame.bottom() - contents.bottom()))
            .marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    int indented = indent();
    if (indented < 0 && frameWidth() > 0) {
        indented = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    }
    if (indented > 0) {
        const Qt::Alignment aligned = alignment();
        area.adjust(aligned & Qt::AlignLeft ? indented : 0, aligned & Qt::AlignTop ? indented : 0,
                    aligned & Qt::AlignRight ? -indented : 0,
                    aligned & Qt::AlignBottom ? -indented : 0);
    }
    return area;
}

// QLabel draws its frame at the frame rectangle and its text within it: both at the box.
void Label::reachChanged() {
    setFrameRect(drawnBox());
}

QSize Label::textBoxSize() const {
    return sizeHint().shrunkBy(inkReachOf());
}

void Label::setForeColor(const QColor& color) {
    m_foreColor = color;
    showForeColor();
}

void Label::showForeColor() {
    if (!m_foreColor.isValid() || m_adjusting) {
        return;
    }
    m_adjusting = true;
    setPalette(withReadableText(palette(), m_foreColor));
    m_adjusting = false;
}

void Label::changeEvent(QEvent* event) {
    CaptionedWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        showForeColor();
    }
}

void Label::setVisible(bool visible) {
    setVisibleAnnounced<QLabel>(this, visible);
}

void Label::captionChanged() {
    CaptionedWidget::captionChanged();
    if (m_autoSize && !m_placing) {
        m_sizedToText = true;
    }
    sizeToText();
}

void Label::sizeToText() {
    if (!m_autoSize || m_placing) {
        return;
    }
    const QSize textSize = textBoxSize().expandedTo(QSize(1, 1));
    QRect area = boxGeometry();
    if (m_rightAligned) {
        area.setLeft(area.right() + 1 - textSize.width());
    } else {
        area.setWidth(textSize.width());
    }
    area.setHeight(textSize.height());
    setBoxGeometry(area);
}

} // namespace platform
