// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startchoices.h"

#include "labnames.h"
#include "settingsstore.h"
#include "systemtext.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

namespace lab {

namespace {

using platform::SettingsFile;
using platform::SettingsStore;

// A key of the lab's section: what a valid value sets, and how its choice is written and told.
struct LabKey {
    // Ends in a NUL, because keyName converts it without a length. A file's key must match it
    // exactly, case included.
    const char16_t* key;
    // Sets the choice from the text; false, and nothing set, for a text the key does not take.
    bool (*read)(QStringView text, StartChoices& choices);
    // Whether the choices make the key's choice.
    bool (*made)(const StartChoices& choices);
    // The choice as a file writes it: the start's own where the choices do not make it.
    QString (*written)(const StartChoices& choices);
    // The command line's option that makes the same choice.
    const char* option;
    // What the key takes, for the line that refuses a value.
    QString (*takes)();
    // What the start does when nothing chooses a value of a key that has none of its own.
    const char* unset = nullptr;
};

// Serves both digit keys, so a start that chooses neither is written as 1 and 1.
QString digitsWritten(const std::optional<int>& count) {
    return QString::number(count.value_or(1)); // the window's selectors start at one digit
}

QString switchWritten(const std::optional<bool>& on) {
    return on.value_or(false) ? QStringLiteral("true") : QStringLiteral("false");
}

QString countTaken() {
    return QStringLiteral("a count from 1 to 9");
}

QString switchTaken() {
    return QStringLiteral("true or false, in any case");
}

QString practiceTaken() {
    return QStringLiteral("facts or random, in any case");
}

// The bounds are the constants fluencySecondsNamed tests against, so the message and the check
// change together.
QString fluencyTaken() {
    return QStringLiteral("a whole number of seconds from %1 to %2")
        .arg(fewestFluencySeconds)
        .arg(mostFluencySeconds);
}

// A relative path would depend on the folder the desktop happened to start the program in, so
// a file must name a record or a class list in full; a NUL would cut the path short.
std::optional<QString> absolutePathNamed(QStringView text) {
    // Only the form of the path is judged, not whether a file is there: "/srv/lists/4b.txt" is
    // returned unchanged, "lists/4b.txt" gives nothing.
    if (!QDir::isAbsolutePath(text.toString()) || text.contains(QChar(0))) {
        return std::nullopt;
    }
    return text.toString();
}

QString tablesTaken() {
    return QStringLiteral("tables from 0 to 9 separated by commas, such as 2,5,9");
}

// One row for each key, and the row's position matters: it indexes FileChoices::lines and sets the
// order of keyList and of the keys readLab reports. A new key needs a row, a larger count in the
// array's type (a count larger than the rows leaves null function pointers) and a line in firstOf
// for StartChoices. The lambdas capture nothing, which lets them stand as plain function pointers
// in a constant table.
constexpr std::array<LabKey, 11> labKeys{{
    {u"Language",
     [](QStringView text, StartChoices& choices) {
         // The field is assigned before it is tested, here and in the rows below, so a text that
         // is not taken leaves the choice empty, even if it held a value before. Readers of a file
         // therefore call this once for a key.
         choices.language = languageNamed(text);
         return choices.language.has_value();
     },
     [](const StartChoices& choices) { return choices.language.has_value(); },
     [](const StartChoices& choices) {
         // The enumerator indexes the name table; English stands in when no language is chosen.
         return writtenName(languageNames[static_cast<std::size_t>(
             choices.language.value_or(captions::Language::English))]);
     },
     "--language",
     [] {
         return acceptedLanguageNames() + QStringLiteral(", in any case");
     }},
    {u"Operation",
     [](QStringView text, StartChoices& choices) {
         choices.operation = operationNamed(text);
         return choices.operation.has_value();
     },
     [](const StartChoices& choices) { return choices.operation.has_value(); },
     [](const StartChoices& choices) {
         return writtenName(operationNames[static_cast<std::size_t>(
             choices.operation.value_or(arithmetic::Operation::Add))]);
     },
     "--operation",
     [] {
         return acceptedOperationNames();
     }},
    {u"FirstDigits",
     [](QStringView text, StartChoices& choices) {
         // Both digit keys name --digits as their option, yet each fills its own element. A file
         // may therefore set one count and leave the other to the next source.
         choices.digits[0] = digitCountNamed(text);
         return choices.digits[0].has_value();
     },
     [](const StartChoices& choices) { return choices.digits[0].has_value(); },
     [](const StartChoices& choices) { return digitsWritten(choices.digits[0]); }, "--digits",
     countTaken},
    {u"SecondDigits",
     [](QStringView text, StartChoices& choices) {
         choices.digits[1] = digitCountNamed(text);
         return choices.digits[1].has_value();
     },
     [](const StartChoices& choices) { return choices.digits[1].has_value(); },
     [](const StartChoices& choices) { return digitsWritten(choices.digits[1]); }, "--digits",
     countTaken},
    {u"FreshProblems",
     [](QStringView text, StartChoices& choices) {
         choices.freshProblems = switchNamed(text);
         return choices.freshProblems.has_value();
     },
     [](const StartChoices& choices) { return choices.freshProblems.has_value(); },
     [](const StartChoices& choices) { return switchWritten(choices.freshProblems); }, "--fresh",
     switchTaken},
    {u"Record",
     [](QStringView text, StartChoices& choices) {
         choices.record = absolutePathNamed(text);
         return choices.record.has_value();
     },
     [](const StartChoices& choices) { return choices.record.has_value(); },
     [](const StartChoices& choices) { return choices.record.value_or(QString()); }, "--record",
     [] { return QStringLiteral("the absolute path of a file, %u standing for the login name"); },
     "nothing is recorded"},
    {u"Keypad",
     [](QStringView text, StartChoices& choices) {
         choices.keypad = switchNamed(text);
         return choices.keypad.has_value();
     },
     [](const StartChoices& choices) { return choices.keypad.has_value(); },
     [](const StartChoices& choices) { return switchWritten(choices.keypad); }, "--keypad",
     switchTaken},
    {u"Practice",
     [](QStringView text, StartChoices& choices) {
         choices.practice = practiceNamed(text);
         return choices.practice.has_value();
     },
     [](const StartChoices& choices) { return choices.practice.has_value(); },
     [](const StartChoices& choices) {
         return choices.practice.value_or(Practice::Random) == Practice::Facts
                    ? QStringLiteral("Facts")
                    : QStringLiteral("Random");
     },
     "--practice", practiceTaken},
    {u"FluencySeconds",
     [](QStringView text, StartChoices& choices) {
         choices.fluencySeconds = fluencySecondsNamed(text);
         return choices.fluencySeconds.has_value();
     },
     [](const StartChoices& choices) { return choices.fluencySeconds.has_value(); },
     [](const StartChoices& choices) {
         return QString::number(choices.fluencySeconds.value_or(defaultFluencySeconds));
     },
     "--fluency-seconds", fluencyTaken},
    {u"Tables",
     [](QStringView text, StartChoices& choices) {
         choices.tables = tablesNamed(text);
         return choices.tables.has_value();
     },
     [](const StartChoices& choices) { return choices.tables.has_value(); },
     [](const StartChoices& choices) {
         // With no choice an empty set is passed, which tablesWritten spells out as all the
         // tables.
         return tablesWritten(choices.tables.value_or(arithmetic::FactTables{}));
     },
     "--tables", tablesTaken},
    {u"Roster",
     [](QStringView text, StartChoices& choices) {
         choices.roster = absolutePathNamed(text);
         return choices.roster.has_value();
     },
     [](const StartChoices& choices) { return choices.roster.has_value(); },
     [](const StartChoices& choices) { return choices.roster.value_or(QString()); }, "--roster",
     [] { return QStringLiteral("the absolute path of a file"); },
     "no class list, the drill starts at once"},
}};

// Presence decides, not the value: a preferred false wins over a fallback of true, and only an
// empty optional gives way. The overload for whole StartChoices applies this field by field.
template <class Value>
std::optional<Value> firstOf(const std::optional<Value>& preferred,
                             const std::optional<Value>& fallback) {
    return preferred ? preferred : fallback;
}

QString keyName(const LabKey& key) {
    return QString::fromUtf16(key.key);
}

// Joins the names for a warning, with "and" before the last: "Language, Operation, ..., Tables and
// Roster". takeLast needs a list that is not empty, which the table ensures.
QString keyList() {
    QStringList names;
    for (const LabKey& key : labKeys) {
        names << keyName(key);
    }
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// A value or key as a warning quotes it: what cannot be seen (a control character, a byte
// order mark, a zero-width space, a change of direction), which would break the line or make a
// name another while looking the same, written out.
QString quoted(QStringView text) {
    return u'\'' + platform::shownText(text) + u'\'';
}

// Why the text is no value of the key, or nothing when it sets the choice.
std::optional<QString> refusal(const LabKey& key, const std::optional<QString>& text,
                               StartChoices& choices) {
    // Judging and setting happen in one call: when nothing is returned, key.read has already
    // stored the choice. The missing text is dealt with first because the tests after it
    // dereference the optional.
    const QString name = keyName(key);
    if (!text) {
        return name + QStringLiteral(" is not read: its value is longer than 1 KiB, not UTF-8 "
                                     "or a serialised one (it begins with @)");
    }
    // An empty value is told apart from a wrong one, and leaves the choice to the next source.
    if (text->isEmpty()) {
        return name + QStringLiteral(" has no value");
    }
    if (key.read(*text, choices)) {
        return std::nullopt;
    }
    // Asked only after the key has turned the text down, so that the message names the NUL instead
    // of listing what the key takes. An absolute path with a NUL in it would otherwise be answered
    // with "it takes the absolute path of a file".
    if (text->contains(QChar(0))) {
        return name + QStringLiteral(" does not take %1: a NUL character would cut it short")
                          .arg(quoted(*text));
    }
    return name + QStringLiteral(" does not take %1: it takes %2").arg(quoted(*text), key.takes());
}

// What one file's lab section chooses, with the line of each choice.
struct FileChoices {
    StartChoices choices;
    // Indexed like labKeys. It stays 0 for a key this file does not choose, including one whose
    // value was refused.
    std::array<qsizetype, labKeys.size()> lines{};
};

// Declared ahead because readFileInOrder, which callers use, stands before the definition.
FileChoices readFile(const SettingsStore::FileRead& read, const QString& path,
                     std::vector<LabWarning>& warnings);

// The same, its warnings in the order of the file's lines.
FileChoices readFileInOrder(const SettingsStore::FileRead& read, const QString& path,
                            std::vector<LabWarning>& warnings) {
    // Gathered apart from the caller's warnings, so the sort touches this file's only and those of
    // a file read earlier stay in front.
    std::vector<LabWarning> found;
    FileChoices made = readFile(read, path, found);
    std::ranges::stable_sort(found, {}, &LabWarning::line);
    warnings.insert(warnings.end(), found.begin(), found.end());
    return made;
}

FileChoices readFile(const SettingsStore::FileRead& read, const QString& path,
                     std::vector<LabWarning>& warnings) {
    FileChoices made;
    // A missing file is normal and gives no warning, a refused one gives a warning and no choices,
    // and one read in part is warned about and still used for what was read.
    switch (read.found) {
    case SettingsStore::Found::Absent:
        return made;
    case SettingsStore::Found::Refused:
        warnings.push_back({path, 0,
                            QStringLiteral("not read: it is no regular file of this user's (or, "
                                           "for the lab-wide file, root's), or it is in a folder "
                                           "that others may write into")});
        return made;
    case SettingsStore::Found::InPart:
        warnings.push_back({path, 0,
                            QStringLiteral("only its first %1 KiB are read")
                                .arg(SettingsFile::maxFileSize / 1024)});
        break;
    case SettingsStore::Found::Whole:
        break;
    }
    // Guards the dereferences below for a read that was not refused but brought no contents.
    if (!read.contents) {
        return made;
    }
    const QString section = QStringView(labSectionName).toString();
    for (const SettingsFile::Section& other : read.contents->sections()) {
        // Only a name that differs from the lab's section in case alone is told. Sections with
        // other names pass without a warning.
        if (other.name != section && other.name.compare(section, Qt::CaseInsensitive) == 0) {
            warnings.push_back({path, other.line,
                                QStringLiteral("[%1] is not read: the lab's section is [%2]")
                                    .arg(other.name, section)});
        }
    }
    const std::vector<SettingsFile::Entry> entries = read.contents->entries(labSectionName);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const SettingsFile::Entry& entry = entries[index];
        // The match is exact, so a key in the wrong case is not accepted; it goes on to the looser
        // search below, which serves the wording of the warning only.
        const auto key = std::ranges::find_if(
            labKeys, [&](const LabKey& known) { return entry.key == keyName(known); });
        if (key == labKeys.end()) {
            // Looks for a key that differs only in case: "keypad" is told that the key is written
            // Keypad, while "Speed" matches nothing and gets the whole list of keys.
            const auto nearly = std::ranges::find_if(labKeys, [&](const LabKey& known) {
                return entry.key.compare(keyName(known), Qt::CaseInsensitive) == 0;
            });
            warnings.push_back({path, entry.line,
                                nearly != labKeys.end()
                                    ? QStringLiteral("%1 is no key of [%2]: the key is written %3")
                                          .arg(quoted(entry.key), section, keyName(*nearly))
                                    : QStringLiteral("%1 is no key of [%2]: the keys are %3")
                                          .arg(quoted(entry.key), section, keyList())});
            continue;
        }
        // The last line of a key counts, as the store reads it.
        const auto later =
            std::find_if(entries.begin() + std::ptrdiff_t(index) + 1, entries.end(),
                         [&](const SettingsFile::Entry& next) { return next.key == entry.key; });
        if (later != entries.end()) {
            warnings.push_back(
                {path, entry.line,
                 QStringLiteral("%1 is given again on line %2, which counts instead of this one")
                     .arg(entry.key)
                     .arg(later->line)});
            continue;
        }
        if (const std::optional<QString> why = refusal(*key, entry.text, made.choices)) {
            warnings.push_back({path, entry.line, *why});
        } else {
            // The iterator's distance from the start of the table is the key's index, the same one
            // readLab uses to look the line up.
            made.lines[std::size_t(key - labKeys.begin())] = entry.line;
        }
    }
    return made;
}

} // namespace

// Merges key by key, so the result can mix sources: a first digit count from one and a second from
// the other. Each field has to be named here, since one left out would come back unchosen whatever
// the two sources say.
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
    choices.roster = firstOf(preferred.roster, fallback.roster);
    return choices;
}

// Asks the store for each key, so the store settles which file answers. An invalid value leaves
// its key unchosen without a warning and without a second look at another file; readLab is the one
// that does both.
StartChoices labSection(const platform::SettingsStore& store) {
    StartChoices choices;
    for (const LabKey& key : labKeys) {
        const QString text = store.read(QStringView(labSectionName).toString(), keyName(key), {});
        if (!text.isEmpty()) {
            key.read(text, choices);
        }
    }
    return choices;
}

// Takes the same path as readLab and drops its warnings and the source of each key.
StartChoices startChoices(const StartChoices& commandLine,
                          const platform::SettingsLocation& where) {
    return readLab(commandLine, where).choices;
}

LabReading readLab(const StartChoices& commandLine, const platform::SettingsLocation& where) {
    // The program's store answers a key from the user's file, else from the lab-wide one. Here
    // a value that is not valid must give way to the next file's, so each file is read by a
    // store of its own: the user's file alone, and a store with no user file of its own, which
    // reads the lab-wide file as any system file, owned by the user or by root.
    const SettingsStore user({where.userFile, QString(), where.homeFolder});
    const SettingsStore labWide({QString(), where.systemFile, where.homeFolder});
    LabReading reading;
    // The user's file is read first, which puts its warnings ahead of the lab-wide file's.
    const FileChoices fromUser =
        readFileInOrder(user.userFileRead(), where.userFile, reading.warnings);
    const FileChoices fromLab =
        readFileInOrder(labWide.systemFileRead(), where.systemFile, reading.warnings);
    // The command line comes first, then the user's file, then the lab-wide one. A value refused
    // in a file was never set there, so with an invalid Keypad in the user's file and true in the
    // lab-wide file, the result is true.
    reading.choices = firstOf(commandLine, firstOf(fromUser.choices, fromLab.choices));
    for (std::size_t index = 0; index < labKeys.size(); ++index) {
        const LabKey& key = labKeys[index];
        LabKeyChoice choice;
        choice.key = keyName(key);
        // Written from the merged choices, so a key that no source chooses shows the start's own
        // value, or an empty text for Record and Roster, whose unset words then tell what happens.
        choice.value = key.written(reading.choices);
        choice.unset = key.unset ? QString::fromLatin1(key.unset) : QString();
        // These tests must run in the same order as the merge above, or a key would be credited to
        // a source whose value did not win. When none matches, the source keeps the default of
        // LabKeyChoice.
        if (key.made(commandLine)) {
            choice.source = ChoiceSource::CommandLine;
            choice.option = QString::fromLatin1(key.option);
        } else if (key.made(fromUser.choices)) {
            choice.source = ChoiceSource::UserFile;
            choice.file = where.userFile;
            choice.line = fromUser.lines[index];
        } else if (key.made(fromLab.choices)) {
            choice.source = ChoiceSource::LabFile;
            choice.file = where.systemFile;
            choice.line = fromLab.lines[index];
        }
        // Every key is reported, chosen or not, in the order of labKeys.
        reading.keys.push_back(choice);
    }
    return reading;
}

// Takes exactly one ASCII digit: "7" gives 7, while "0", "12", " 7" and digits of other scripts
// give nothing. The difference of the two character codes is the digit's value.
std::optional<int> digitCountNamed(QStringView text) {
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'9') {
        return text[0].unicode() - u'0';
    }
    return std::nullopt;
}

// Splits at the first comma and leaves the rest to digitCountNamed: "3,2" gives 3 and 2, "3,2,1"
// fails because "2,1" is no single digit, and "3, 2" fails on the blank. A comma at the end leaves
// an empty second part, which is refused too.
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

// Only the two words count; "1", "yes" or a word with a blank beside it gives nothing, which
// callers can tell from a chosen false.
std::optional<bool> switchNamed(QStringView text) {
    if (text.compare(u"true", Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(u"false", Qt::CaseInsensitive) == 0) {
        return false;
    }
    return std::nullopt;
}

// Returns an empty optional for other words rather than falling back to Random, so that a misspelt
// value can be refused and the next source asked.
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
    // Cannot fail or overflow, since the text is one or two ASCII digits by now. A leading zero is
    // harmless: "05" is 5, and is then held to the bounds like any other number.
    const int seconds = text.toInt();
    if (seconds < fewestFluencySeconds || seconds > mostFluencySeconds) {
        return std::nullopt;
    }
    return seconds;
}

// Each piece must be one digit once the blanks around it are gone, so "2, 5,9" sets 2, 5 and 9. A
// table given twice sets the same bit again. Splitting keeps empty pieces, so "2,,5", a comma at
// the end and an empty text are all refused; a set that is returned therefore holds at least one
// table.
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

// Writes in rising order whatever order the tables were given in: "9,2" comes back as "2,9". The
// result can be read again by tablesNamed.
QString tablesWritten(const arithmetic::FactTables& tables) {
    QStringList written;
    for (std::size_t table = 0; table < tables.size(); ++table) {
        // An empty set stands for no restriction and is written as every table, so the text is not
        // empty for a start that chose none.
        if (tables.none() || tables.test(table)) {
            written << QString::number(table);
        }
    }
    return written.join(u',');
}

} // namespace lab
