// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A key of an on-screen keypad: a button whose face is Unicode text in the typeface a font name
// stands for, raising Click. It never takes the keyboard focus, so the box it types into keeps
// the focus and its cursor, and the Tab key passes it by.
#pragma once

#include "scalable.h"

#include <QByteArray>
#include <QPushButton>

namespace platform {

class KeypadKey : public QPushButton, public Scalable {
    Q_OBJECT
public:
    explicit KeypadKey(QWidget* parent);

    // The face as the key shows it, in the typeface of the font name at the size in points.
    void setFace(const QString& face, const QByteArray& fontName, double points);
    QString face() const { return m_face; }
    // At its place, its face drawn the scale's times its set size.
    void applyLayout(const LayoutScale& scale, const QRect& place) override;

private:
    void showFace();

    QString m_face;
    QByteArray m_fontName;
    double m_points = 0;
    double m_scale = 1;
};

} // namespace platform
