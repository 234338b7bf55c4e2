// A label: a caption in a font, left- or right-aligned, that can size itself to its text.
#pragma once

#include "captionedwidget.h"

#include <QLabel>

namespace platform {

class Label : public CaptionedWidget<QLabel> {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);

    // A label that sizes itself does so whenever its caption or font changes; it keeps its left
    // edge when left-aligned and its right edge when right-aligned, so right-aligned text stays
    // over what it stands above.
    void setAutoSize(bool autoSize);
    void setRightAligned(bool rightAligned);
    void setSingleLineBorder(bool border);
    void setForeColor(const QColor& color);
    // A label that appears while its window is on screen is told to assistive technology as an
    // alert, since a learner who cannot see it would not otherwise notice it.
    void setVisible(bool visible) override;

protected:
    void captionChanged() override;

private:
    void sizeToText();

    bool m_autoSize = false;
    bool m_rightAligned = false;
};

} // namespace platform
