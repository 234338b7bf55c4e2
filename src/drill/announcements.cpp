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

// A number as its box or label shows it, with the minus sign said as a word: a sign alone is
// read out as a dash, as "minus" in English whatever the voice, or not at all.
QString spokenNumber(QStringView shown, const captions::SpokenWords& words) {
    const QStringView number = shown.trimmed();
    if (number.startsWith(u'-')) {
        return QString::fromUtf16(words.negative) + u' ' + number.mid(1).toString();
    }
    return number.toString();
}

} // namespace

QString problemSentence(QStringView language, arithmetic::Operation operation, QStringView first,
                        QStringView second) {
    const captions::SpokenWords* words = captions::spokenWordsFor(language);
    if (!words) {
        return {};
    }
    return QStringLiteral("%1 %2 %3")
        .arg(spokenNumber(first, *words),
             QString::fromUtf16(words->signs[static_cast<std::size_t>(operation)]),
             spokenNumber(second, *words));
}

QString marksSentence(QStringView language, std::int32_t correctAnswers, std::int64_t attempts) {
    const captions::SpokenWords* words = captions::spokenWordsFor(language);
    if (!words) {
        return {};
    }
    return QString::fromUtf16(words->marks)
        .arg(correctAnswers)
        .arg(attempts)
        .arg(spokenPercentage(arithmetic::percentageRight(correctAnswers, attempts)));
}

QString checkedAnnouncement(QStringView language, bool right, QStringView correctAnswerText,
                            std::int32_t correctAnswers, std::int64_t attempts) {
    const captions::LanguageCaptions* captions = captions::captionsFor(language);
    const captions::SpokenWords* words = captions::spokenWordsFor(language);
    if (!captions || !words) {
        return {};
    }
    const QString verdict = right ? QString::fromUtf16(words->right)
                                  : captionText(*captions, &captions::ControlCaptions::lblWrong);
    // A comma, not the colon the eye would expect: a speech set-up says "colon" aloud.
    return QStringLiteral("%1. %2 %3. %4, %5.")
        .arg(verdict, captionText(*captions, &captions::ControlCaptions::lblAnswer),
             spokenNumber(correctAnswerText, *words),
             captionText(*captions, &captions::ControlCaptions::lblMarksMessage),
             marksSentence(language, correctAnswers, attempts));
}

QString correctionAnnouncement(QStringView language, QStringView correctAnswerText) {
    const captions::LanguageCaptions* captions = captions::captionsFor(language);
    const captions::SpokenWords* words = captions::spokenWordsFor(language);
    if (!captions || !words) {
        return {};
    }
    const QString answer = spokenNumber(correctAnswerText, *words);
    return QStringLiteral("%1. %2 %3. %4.")
        .arg(captionText(*captions, &captions::ControlCaptions::lblWrong),
             captionText(*captions, &captions::ControlCaptions::lblAnswer), answer,
             QString::fromUtf16(words->typeAnswer).arg(answer));
}

QString languageAnnouncement(QStringView languageName, QStringView problem) {
    return QStringLiteral("%1. %2.").arg(languageName, problem);
}

} // namespace drill
