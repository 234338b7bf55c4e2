// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keypadkey.h"

#include "displayfont.h"
#include "layoutscale.h"

#include <QApplication>

namespace platform {

KeypadKey::KeypadKey(QWidget* parent)
    : QPushButton(parent) {
    setAutoDefault(false);
    setFocusPolicy(Qt::NoFocus);
}

void KeypadKey::setFace(const QString& face, const QByteArray& fontName, double points) {
    m_face = face;
    m_fontName = fontName;
    m_points = points;
    showFace();
}

void KeypadKey::applyLayout(const LayoutScale& scale, const QRect& place) {
    m_scale = scale.factor;
    if (!place.isNull()) {
        setGeometry(place);
    }
    showFace();
}

void KeypadKey::showFace() {
    // An "&" on a key would be an access key, not its face.
    QString shown = m_face;
    setText(shown.replace(u'&', QStringLiteral("&&")));
    setFont(fontFor(m_fontName, m_points * m_scale, QApplication::font(this)));
}

} // namespace platform
