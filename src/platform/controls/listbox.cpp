// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listbox.h"

#include "displayfont.h"
#include "layoutscale.h"
#include "pixelalignedstyle.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace platform {

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent) {
    PixelAlignedStyle::applyTo(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long name is wrapped, never cut short with an ellipsis.
    setTextElideMode(Qt::ElideNone);
    setWordWrap(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(false);
    connect(this, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { emit picked(row(item)); });
}

void ListBox::addEntry(const QString& text, const QByteArray& fontName, double points) {
    auto* item = new QListWidgetItem(text, this);
    m_fonts.push_back({fontName, points});
    item->setFont(fontFor(fontName, points * m_scale, QApplication::font(this)));
    item->setSizeHint(entrySize(text, item->font()));
}

void ListBox::applyLayout(const LayoutScale& scale, const QRect& place) {
    m_scale = scale.factor;
    if (!place.isNull()) {
        setGeometry(place);
    }
    // The rows' gaps grow with the text, so a touch lands on the name meant.
    setSpacing(static_cast<int>(3 * m_scale));
    showFonts();
}

void ListBox::showFonts() {
    const QFont base = QApplication::font(this);
    for (int row = 0; row < count(); ++row) {
        const EntryFont& font = m_fonts[static_cast<std::size_t>(row)];
        QListWidgetItem* entry = item(row);
        entry->setFont(fontFor(font.name, font.points * m_scale, base));
        entry->setSizeHint(entrySize(entry->text(), entry->font()));
    }
    // The rows' heights follow their fonts.
    doItemsLayout();
}

QSize ListBox::entrySize(const QString& text, const QFont& font) const {
    // The marks of the Indian scripts reach above the font's ascent and below its descent; the
    // row, in which the text is centred, is made tall enough for the ink on both sides.
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(text);
    const qreal above = std::max(0.0, -ink.top() - metrics.ascent());
    const qreal below = std::max(0.0, ink.bottom() - metrics.descent());
    // And a pixel more on each side for the edge of the glyphs' smoothing.
    const qreal margin = 2 * m_scale + 1;
    const qreal height = metrics.height() + 2 * std::max(above, below) + 2 * margin;
    const qreal width = std::max(metrics.horizontalAdvance(text), ink.right()) + 4 * margin;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void ListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // The first entry is made current once the list has the focus. A screen reader is told of
    // the list as it takes the focus only after this handler: the current entry is told again
    // once the event loop runs on, so that it is heard after the list, not lost before it.
    if (currentRow() < 0 && count() > 0) {
        setCurrentRow(0);
    }
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && currentIndex().isValid()) {
            currentChanged(currentIndex(), currentIndex());
        }
    });
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        emit picked(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace platform
