// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A multi-line text box: right-aligned Unicode text in a font; Enter adds a line break, Tab moves
// the focus on and inserts nothing, and no key held with Alt, Ctrl or Meta types a character.
// A box that is only there to be read (disabled or read-only) shows its whole text, in a smaller
// size of its font where the text is wider than the box, and in colours that read at the
// guidelines' contrast.
#pragma once

#include "scalable.h"

#include <QByteArray>
#include <QFont>
#include <QPlainTextEdit>

namespace platform {

class TextBox : public QPlainTextEdit, public Scalable {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);
    void setRightAligned(bool rightAligned);
    // The most characters (a surrogate pair is one) the learner can enter, typed, pasted,
    // dropped, through an input method or assistive technology; 0 for no limit. Text set by the
    // program is not cut.
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }
    // Whether the learner can change the text at all: a disabled or read-only box refuses it
    // from every path.
    bool acceptsText() const { return isEnabled() && !isReadOnly(); }
    // As much of the text as fits in place of the characters from..to, cut between characters.
    QString fittingText(QStringView text, int from, int to) const;
    void setFontNameAndSize(const QByteArray& fontName, double points);
    // A box that appears while its window is on screen is told to assistive technology as an
    // alert, as labels are.
    void setVisible(bool visible) override;
    // At its place, its text drawn the scale's times its set size.
    void applyLayout(const LayoutScale& scale, const QRect& place) override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Shows the text in the font as set or, in a box only for reading whose text is wider, in
    // the largest smaller size that shows it whole.
    void fitText();
    void makeDisabledTextReadable();
    QString fittingSelection(QStringView text) const;

    int m_maxLength = 0;
    QFont m_font; // as set; fitText may show the text smaller
    double m_scale = 1;
    bool m_adjusting = false;
};

} // namespace platform
