// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A list of entries to pick one from, each in Unicode text of any script drawn in a font set by
// name and size as the captions' are (a display font's name draws its script's bundled
// typeface), each row as tall as its text needs at the form's scale. An entry is picked with
// Enter or Return on the current one, or with one click or touch: a child at a touch screen
// should not have to double-tap.
#pragma once

#include "scalable.h"

#include <QByteArray>
#include <QListWidget>
#include <vector>

namespace platform {

class ListBox : public QListWidget, public Scalable {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);

    // Adds an entry at the end, its text in the font of that name and size in points.
    void addEntry(const QString& text, const QByteArray& fontName, double points);
    // At its place, each entry's text drawn the scale's times its set size.
    void applyLayout(const LayoutScale& scale, const QRect& place) override;

signals:
    // The entry in that row was picked.
    void picked(int row);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFonts();
    // The room an entry's text takes in its font, its ink whole.
    QSize entrySize(const QString& text, const QFont& font) const;

    struct EntryFont {
        QByteArray name;
        double points = 0;
    };
    std::vector<EntryFont> m_fonts; // by row
    double m_scale = 1;
};

} // namespace platform
