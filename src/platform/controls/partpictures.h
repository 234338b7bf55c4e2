// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures of the small parts a style draws magnified (an option's mark, a check mark), kept by
// their look and their size on the device: a large window's options show the same few marks,
// and the style's drawing of one, its gradients and antialiased rims, costs far more than
// laying its pixels again. A picture is made on the part's ground and laid on whole device
// pixels, so that it looks pixel for pixel as the style's drawing there would.
#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStyle>
#include <functional>

class QPainter;
class QStyleOption;

namespace platform {

class PartPictures {
public:
    // A part as the style is asked for it: the option at its place and size, its rectangle at
    // the design size, and what else of the option its picture depends on.
    struct Part {
        QStyle::PrimitiveElement element;
        const QStyleOption& option;
        QRect design;
        quint64 look;
    };

    // Draws the part over the option's rectangle, `draw` drawing it at the design size with the
    // painter scaled to cover it: on the device pixels the rectangle's edges round to, from its
    // picture where the painter draws on an image the pixels under the part are all of one
    // colour (the style's drawing is made once for each look, size and ground); else `draw`
    // draws it there itself. A painter with a turn, another blending or some transparency is
    // given the drawing as it is.
    void draw(const Part& part, QPainter* painter, const std::function<void(QPainter*)>& draw);

private:
    QHash<QString, QImage> m_pictures;
    qsizetype m_bytes = 0;
};

} // namespace platform
