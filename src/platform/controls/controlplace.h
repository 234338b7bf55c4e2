// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A control's place in twips within its container, as the window's table gives it: kept with
// the control, so that its form can put it there again at any scale.
#pragma once

#include <QRectF>
#include <optional>

class QWidget;

namespace platform {

// Keeps the place with the control and puts the control there at the design size.
void placeInTwips(QWidget* control, const QRectF& twips);

// The place given with placeInTwips, if any.
std::optional<QRectF> twipsPlace(const QWidget* control);

} // namespace platform
