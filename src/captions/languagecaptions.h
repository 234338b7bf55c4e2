// The texts of the interface by language: the captions of the fixed labels and the command
// buttons, the operation messages, and the fonts they are drawn in. Captions are 8-bit codes
// that the language's display font draws as its script.
#pragma once

#include <QByteArray>
#include <QStringView>
#include <array>

namespace captions {

// The controls that change with the language, in the order they are set.
enum CaptionedControlIndex {
    lblWrongCaption,
    lblDigitsCaption,
    lblAnswerCaption,
    lblMarksMessageCaption,
    cmdCheckCaption,
    cmdNextCaption,
    cmdExitCaption,
    captionedControlCount
};

// The operations whose message is shown, in the order they are compared.
inline constexpr std::array<const char16_t*, 4> operationIdentifiers{u"Add", u"Subtract",
                                                                     u"Multiply", u"Divide"};

struct ControlCaption {
    const char* caption;
    double fontSize;
};

struct LanguageCaptions {
    const char16_t* language;
    const char* fontName;
    std::array<ControlCaption, captionedControlCount> controls;
    const char* messageFontName;
    double messageFontSize;
    std::array<const char*, operationIdentifiers.size()> messages; // by operation
};

// One row per language, in the order the identifiers are compared.
extern const std::array<LanguageCaptions, 5> languageTable;

// The first row whose identifier is exactly the language, or null.
const LanguageCaptions* captionsFor(QStringView language);

// The message for the operation, or null when the operation is none of the four.
const char* messageFor(const LanguageCaptions& captions, QStringView operation);

} // namespace captions
