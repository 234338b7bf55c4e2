// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcements.h"

#include "displayfont.h"
#include "drillmath.h"
#include "languagecaptions.h"
#include "spokenwords.h"

namespace drill {

namespace {

// A label's caption as its display font draws it: what the child reads on the window.
QString captionText(const captions::LanguageCaptions& language,
                    captions::ControlCaption captions::ControlCaptions::*label) {
    return platform::displayTextFor(language.fontName, (language.controls.*label).caption);
}

// "66.67" stays; "50.00" is said "50" and "12.50" "12.5", as a teacher would read them.
QString spokenPercentage(QString shown) {
    if (shown.contains(u'.')) {
        while (shown.endsWith(u'0')) {
            shown.chop(1);
        }
        if (shown.endsWith(u'.')) {
            shown.chop(1);
        }
    }
    return shown;
}

// The answer as its box shows it, with the minus sign said as a word: a sign alone is often
// read out as a dash, or not at all.
QString spokenNumber(QStringView shown, const captions::SpokenWords& words) {
    const QStringView number = shown.trimmed();
    if (number.startsWith(u'-')) {
        return QString::fromUtf16(words.negative) + u' ' + number.mid(1).toString();
    }
    return number.toString();
}

} // namespace

QString checkedAnnouncement(QStringView language, bool right, QStringView correctAnswerText,
                            std::int32_t correctAnswers, std::int64_t attempts) {
    const captions::LanguageCaptions* captions = captions::captionsFor(language);
    const captions::SpokenWords* words = captions::spokenWordsFor(language);
    if (!captions || !words) {
        return {};
    }
    const QString verdict = right ? QString::fromUtf16(words->right)
                                  : captionText(*captions, &captions::ControlCaptions::lblWrong);
    const QString marks = QString::fromUtf16(words->marks)
                              .arg(correctAnswers)
                              .arg(attempts)
                              .arg(spokenPercentage(percentageRight(correctAnswers, attempts)));
    return QStringLiteral("%1. %2 %3. %4: %5.")
        .arg(verdict, captionText(*captions, &captions::ControlCaptions::lblAnswer),
             spokenNumber(correctAnswerText, *words),
             captionText(*captions, &captions::ControlCaptions::lblMarksMessage), marks);
}

} // namespace drill
