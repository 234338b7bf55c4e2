// A multi-line text box: right-aligned Unicode text in a font; Enter adds a line break, Tab moves
// the focus on and inserts nothing.
#pragma once

#include <QByteArray>
#include <QPlainTextEdit>

namespace platform {

class TextBox : public QPlainTextEdit {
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QString fittingSelection(QStringView text) const;

    int m_maxLength = 0;
};

} // namespace platform
