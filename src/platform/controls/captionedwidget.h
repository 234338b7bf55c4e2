// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A Qt widget with a caption: what labels, command buttons and option buttons draw and tell
// assistive technology when their caption or font changes, and how they follow their form's
// scale. A caption in the desktop's default font, whose size the desktop chooses, is drawn
// smaller where it would not fit the room the form gives the control.
#pragma once

#include "captionedcontrol.h"
#include "layoutscale.h"
#include "scalable.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>

namespace platform {

template <class Widget>
class CaptionedWidget : public Widget, public CaptionedControl, public Scalable {
public:
    explicit CaptionedWidget(QWidget* parent)
        : Widget(parent) {}

    void applyLayout(const LayoutScale& scale, const QRect& place) override {
        setLayoutScale(scale.factor);
        if (!place.isNull()) {
            Widget::setGeometry(place);
        }
    }
    void setRoom(const QSize& room) override {
        if (room != m_room) {
            m_room = room;
            // Fitted afresh from the desktop's size: a smaller room before may have shrunk it.
            if (usesDefaultFont()) {
                captionChanged();
            }
        }
    }

protected:
    void captionChanged() override {
        Widget::setFont(captionFont(QApplication::font(this)));
        Widget::setText(displayText());
        Widget::setAccessibleName(accessibleNameText());
        fitDefaultFont();
    }
    void spokenNameChanged() override { Widget::setAccessibleName(accessibleNameText()); }
    bool event(QEvent* event) override {
        // The desktop's font changed while the window is open: its size may now be another.
        if (event->type() == QEvent::ApplicationFontChange) {
            captionChanged();
        }
        return Widget::event(event);
    }

private:
    bool usesDefaultFont() const { return fontName().isEmpty() && fontSize() <= 0; }
    bool fitsRoom() const {
        return Widget::sizeHint().width() <= m_room.width() &&
               QFontMetricsF(Widget::font()).height() <= m_room.height();
    }
    // Lowers the size in quarter points until the caption fits its room, as a box only for
    // reading does with its text; the captions with a font of their own keep it as set.
    void fitDefaultFont() {
        if (!usesDefaultFont() || m_room.isEmpty() || fitsRoom()) {
            return;
        }
        QFont font = Widget::font();
        qreal points = font.pointSizeF();
        while (points > 1 && !fitsRoom()) {
            points -= 0.25;
            font.setPointSizeF(points);
            Widget::setFont(font);
        }
    }

    QSize m_room;
};

} // namespace platform
