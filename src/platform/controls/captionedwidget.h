// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A Qt widget with a caption: what labels, command buttons and option buttons draw and tell
// assistive technology when their caption or font changes, and how they follow their form's
// scale. A caption in the desktop's default font, whose size the desktop chooses, is drawn
// smaller where it would not fit the room the form gives the control. The widget is the
// control's box and what its caption's ink needs beyond it: each control draws its box where it
// would be without that reach.
#pragma once

#include "captionedcontrol.h"
#include "captionink.h"
#include "layoutscale.h"
#include "scalable.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {

template <class Widget>
class CaptionedWidget : public Widget, public CaptionedControl, public Scalable {
public:
    explicit CaptionedWidget(QWidget* parent)
        : Widget(parent) {}

    void applyLayout(const LayoutScale& scale, const QRect& place) override {
        if (!place.isNull()) {
            m_box = place;
        }
        if (scale.factor != layoutScale() || m_roomChanged) {
            // Drawn at the scale, which puts the box and the caption's reach in place once.
            m_roomChanged = false;
            setLayoutScale(scale.factor);
        } else {
            // Only moved: the caption and its font are as they were.
            reachInk();
        }
    }
    void setRoomForLayout(const QSize& room) override {
        if (room != m_room) {
            m_room = room;
            m_roomChanged = usesDefaultFont();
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
    void setBoxGeometry(const QRect& box) override {
        m_box = box;
        reachInk();
    }
    double partsScale() const override { return layoutScale(); }
    // Before the control is first placed, the widget is its own box.
    QRect boxGeometry() const override { return m_box.isNull() ? Widget::geometry() : m_box; }
    // Placing the control by the widget's own calls places its box.
    void setGeometry(const QRect& box) { setBoxGeometry(box); }
    void setGeometry(int x, int y, int width, int height) { setBoxGeometry({x, y, width, height}); }

protected:
    // The box in the widget's own coordinates: where the control draws its frame, its mark and
    // its caption.
    QRect drawnBox() const {
        return m_box.isNull() ? Widget::rect()
                              : QRect(QPoint(m_reach.left(), m_reach.top()), m_box.size());
    }
    // How far the widget reaches beyond the box on each side.
    QMargins inkReachOf() const { return m_reach; }
    // The part of the control the style lays the caption out in, grown, on the sides its
    // alignment leaves the caption where it is, as far as the widget reaches and the caption's
    // line needs: the style cuts a caption to its part, and so draws it whole where it would.
    QRect wholeCaptionPart(const QRect& part) const {
        const int alignment = captionAlignment();
        auto grown = [](int reachLow, int reachHigh, qreal line, int room) {
            return std::max({reachLow, reachHigh,
                             static_cast<int>(std::ceil(std::max<qreal>(line - room, 0)))});
        };
        const int across = grown(m_reach.left(), m_reach.right(), m_ink.line.width(), part.width());
        const int down = grown(m_reach.top(), m_reach.bottom(), m_ink.line.height(), part.height());
        auto sides = [](int flags, int low, int high, int by) {
            // A caption aligned to one side stays there; one in the middle stays in the middle.
            return flags & low    ? std::pair{0, 2 * by}
                   : flags & high ? std::pair{2 * by, 0}
                                  : std::pair{by, by};
        };
        const auto [left, right] = sides(alignment, Qt::AlignLeft, Qt::AlignRight, across);
        const auto [top, bottom] = sides(alignment, Qt::AlignTop, Qt::AlignBottom, down);
        return part.adjusted(-left, -top, right, bottom);
    }
    // Where the style lays the caption out within a box at (0, 0), and how it aligns it there;
    // whether an "&" marks its access key.
    virtual QRect captionArea(const QRect& box) const = 0;
    virtual int captionAlignment() const = 0;
    virtual bool captionHasAccessKey() const { return true; }
    // The widget has taken its box and its reach anew.
    virtual void reachChanged() {}

    void captionChanged() override {
        Widget::setFont(captionFont(QApplication::font(this)));
        Widget::setText(displayText());
        Widget::setAccessibleName(accessibleNameText());
        fitDefaultFont();
        measureInk();
    }
    void spokenNameChanged() override { Widget::setAccessibleName(accessibleNameText()); }
    bool event(QEvent* event) override {
        // The desktop's font changed while the window is open: its size may now be another.
        if (event->type() == QEvent::ApplicationFontChange) {
            m_inks.clear();
            captionChanged();
        }
        return Widget::event(event);
    }

    // The caption's ink was measured afresh (its text or its font changed).
    // The ink of the captions measured last is kept, with the font it was measured in: a window
    // going full screen and back, or through the zoom steps, draws the same caption in the same
    // few fonts again and again, and a font kept holds the toolkit's engines for it (which it
    // would otherwise close, and open again at the next visit to that size).
    void measureInk() {
        const QString key = Widget::font().key() + QLatin1Char('\n') +
                            (captionHasAccessKey() ? QLatin1Char('&') : QLatin1Char(' ')) +
                            Widget::text();
        if (const auto known = m_inks.constFind(key); known != m_inks.constEnd()) {
            m_ink = known->ink;
        } else {
            m_ink = captionInk(Widget::text(), Widget::font(), captionHasAccessKey());
            // A window dragged through many sizes would keep one for each: only the last few.
            constexpr qsizetype kept = 8;
            if (m_inks.size() >= kept) {
                m_inks.clear();
            }
            m_inks.insert(key, {m_ink, Widget::font()});
        }
        reachInk();
    }

    // Gives the widget the box and the room the caption's ink needs beyond it, for the caption
    // where the style lays it out now. A logical pixel more where the ink comes that near an
    // edge, for where its glyphs fall among the device pixels and for their antialiased rims.
    void reachInk() {
        if (m_box.isNull()) {
            return;
        }
        const QRect box(QPoint(), m_box.size());
        const QMargins reach =
            inkReach(m_ink, captionArea(box), captionAlignment(), box, /*slack=*/1);
        QRect reached = m_box.marginsAdded(reach);
        // A container too small for the ink where the box is moves the box as far as it must.
        if (const QWidget* container = Widget::parentWidget();
            container && container->rect().contains(m_box)) {
            reached.translate(into(reached.left(), reached.right(), container->rect().left(),
                                   container->rect().right()),
                              into(reached.top(), reached.bottom(), container->rect().top(),
                                   container->rect().bottom()));
        }
        m_reach = reach;
        Widget::setGeometry(reached);
        reachChanged();
    }

private:
    bool usesDefaultFont() const { return fontName().isEmpty() && fontSize() <= 0; }
    bool fitsRoom() const {
        return Widget::sizeHint().width() <= m_room.width() &&
               QFontMetricsF(Widget::font()).height() <= m_room.height();
    }
    // Lowers the size to the largest quarter point at which the caption fits its room, as a
    // box only for reading does with its text; the captions with a font of their own keep it as
    // set. The size is worked out from the caption's measures at the size it is set at, so that
    // only the sizes tried near the one found are measured: each size measured is a font the
    // toolkit opens.
    void fitDefaultFont() {
        if (!usesDefaultFont() || m_room.isEmpty() || fitsRoom()) {
            return;
        }
        QFont font = Widget::font();
        const qreal setAt = font.pointSizeF();
        const QFontMetricsF metrics(font);
        const qreal text = metrics.horizontalAdvance(Widget::text());
        const qreal beside = Widget::sizeHint().width() - text; // the mark and its spacing
        const qreal across = text > 0 ? (m_room.width() - beside) / text : 1;
        const qreal down = metrics.height() > 0 ? m_room.height() / metrics.height() : 1;
        auto quarters = [](qreal points) {
            return std::floor(points * 4) / 4;
        };
        qreal points = std::clamp<qreal>(quarters(setAt * std::min(across, down)), 1, setAt);
        auto fitsAt = [&](qreal size) {
            font.setPointSizeF(size);
            Widget::setFont(font);
            return fitsRoom();
        };
        // Text widths do not shrink quite in proportion to the size: the size found is checked,
        // and a quarter point more tried while it still fits, as many less while it does not.
        if (fitsAt(points)) {
            while (points + 0.25 <= setAt && fitsAt(points + 0.25)) {
                points += 0.25;
            }
            fitsAt(points);
        } else {
            while (points > 1) {
                points -= 0.25;
                if (fitsAt(points)) {
                    break;
                }
            }
        }
    }

    // How far the span from..to must move to lie within start..end, where it can.
    static int into(int from, int to, int start, int end) {
        if (to - from > end - start) {
            return 0;
        }
        return from < start ? start - from : to > end ? end - to : 0;
    }

    QSize m_room;
    bool m_roomChanged = false; // given for a layout, not yet fitted into
    QRect m_box;                // null until the control is placed
    QMargins m_reach;
    CaptionInk m_ink;
    struct KnownInk {
        CaptionInk ink;
        QFont font;
    };
    QHash<QString, KnownInk> m_inks; // by font, access key and text
};

} // namespace platform
