// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startchoices.h"

#include "labnames.h"
#include "settingsstore.h"

#include <QDir>
#include <algorithm>

namespace lab {

namespace {

// A key of the lab's section and what its valid value sets; an invalid value sets nothing.
struct LabKey {
    const char16_t* key;
    void (*read)(QStringView text, StartChoices& choices);
};

constexpr std::array<LabKey, 10> labKeys{{
    {u"Language",
     [](QStringView text, StartChoices& choices) {
         choices.language = languageNamed(text);
     }},
    {u"Operation",
     [](QStringView text, StartChoices& choices) {
         choices.operation = operationNamed(text);
     }},
    {u"FirstDigits",
     [](QStringView text, StartChoices& choices) {
         choices.digits[0] = digitCountNamed(text);
     }},
    {u"SecondDigits",
     [](QStringView text, StartChoices& choices) {
         choices.digits[1] = digitCountNamed(text);
     }},
    {u"FreshProblems",
     [](QStringView text, StartChoices& choices) {
         choices.freshProblems = switchNamed(text);
     }},
    // A relative path would depend on the folder the desktop happened to start the program
    // in, so a file must name the record's folder in full.
    {u"Record",
     [](QStringView text, StartChoices& choices) {
         if (QDir::isAbsolutePath(text.toString())) {
             choices.record = text.toString();
         }
     }},
    {u"Keypad",
     [](QStringView text, StartChoices& choices) {
         choices.keypad = switchNamed(text);
     }},
    {u"Practice",
     [](QStringView text, StartChoices& choices) {
         choices.practice = practiceNamed(text);
     }},
    {u"FluencySeconds",
     [](QStringView text, StartChoices& choices) {
         choices.fluencySeconds = fluencySecondsNamed(text);
     }},
    {u"Tables",
     [](QStringView text, StartChoices& choices) {
         choices.tables = tablesNamed(text);
     }},
}};

template <class Value>
std::optional<Value> firstOf(const std::optional<Value>& preferred,
                             const std::optional<Value>& fallback) {
    return preferred ? preferred : fallback;
}

} // namespace

StartChoices firstOf(const StartChoices& preferred, const StartChoices& fallback) {
    StartChoices choices;
    choices.language = firstOf(preferred.language, fallback.language);
    choices.operation = firstOf(preferred.operation, fallback.operation);
    for (std::size_t index = 0; index < choices.digits.size(); ++index) {
        choices.digits[index] = firstOf(preferred.digits[index], fallback.digits[index]);
    }
    choices.freshProblems = firstOf(preferred.freshProblems, fallback.freshProblems);
    choices.record = firstOf(preferred.record, fallback.record);
    choices.keypad = firstOf(preferred.keypad, fallback.keypad);
    choices.practice = firstOf(preferred.practice, fallback.practice);
    choices.fluencySeconds = firstOf(preferred.fluencySeconds, fallback.fluencySeconds);
    choices.tables = firstOf(preferred.tables, fallback.tables);
    return choices;
}

StartChoices labSection(const platform::SettingsStore& store) {
    StartChoices choices;
    for (const LabKey& key : labKeys) {
        const QString text =
            store.read(QStringView(labSectionName).toString(), QString::fromUtf16(key.key), {});
        if (!text.isEmpty()) {
            key.read(text, choices);
        }
    }
    return choices;
}

StartChoices startChoices(const StartChoices& commandLine,
                          const platform::SettingsLocation& where) {
    // The program's store answers a key from the user's file, else from the lab-wide one. Here
    // a value that is not valid must give way to the next file's, so each file is read by a
    // store of its own: the user's file alone, and a store with no user file of its own, which
    // reads the lab-wide file as any system file, owned by the user or by root.
    const platform::SettingsStore user({where.userFile, QString(), where.homeFolder});
    const platform::SettingsStore labWide({QString(), where.systemFile, where.homeFolder});
    return firstOf(commandLine, firstOf(labSection(user), labSection(labWide)));
}

std::optional<int> digitCountNamed(QStringView text) {
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'9') {
        return text[0].unicode() - u'0';
    }
    return std::nullopt;
}

std::optional<std::array<int, 2>> digitCountsNamed(QStringView text) {
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0) {
        return std::nullopt;
    }
    const std::optional<int> first = digitCountNamed(text.first(comma));
    const std::optional<int> second = digitCountNamed(text.sliced(comma + 1));
    if (!first || !second) {
        return std::nullopt;
    }
    return std::array<int, 2>{*first, *second};
}

std::optional<bool> switchNamed(QStringView text) {
    if (text.compare(u"true", Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(u"false", Qt::CaseInsensitive) == 0) {
        return false;
    }
    return std::nullopt;
}

std::optional<Practice> practiceNamed(QStringView text) {
    if (text.compare(u"facts", Qt::CaseInsensitive) == 0) {
        return Practice::Facts;
    }
    if (text.compare(u"random", Qt::CaseInsensitive) == 0) {
        return Practice::Random;
    }
    return std::nullopt;
}

std::optional<int> fluencySecondsNamed(QStringView text) {
    // Digits only: no sign, blank or decimal point.
    if (text.isEmpty() || text.size() > 2 ||
        !std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    const int seconds = text.toInt();
    if (seconds < fewestFluencySeconds || seconds > mostFluencySeconds) {
        return std::nullopt;
    }
    return seconds;
}

std::optional<arithmetic::FactTables> tablesNamed(QStringView text) {
    arithmetic::FactTables tables;
    for (const QStringView table : text.split(u',')) {
        const QStringView digit = table.trimmed();
        if (digit.size() != 1 || digit[0] < u'0' || digit[0] > u'9') {
            return std::nullopt;
        }
        tables.set(static_cast<std::size_t>(digit[0].unicode() - u'0'));
    }
    return tables;
}

} // namespace lab
