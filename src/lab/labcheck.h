// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The lab's check of its settings, for a teacher or an administrator setting up a lab:
// `orlimo --check-lab` prints every [Lab] key's value for the start and where it comes from,
// and each mistake in the settings files as a line naming the file and the line, which a normal
// start prints on standard error too.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {
struct SettingsLocation;
} // namespace platform

namespace lab {

struct LabReading;
struct LabWarning;

// "/etc/xdg/Orlimo/Orlimo.conf line 4: Language does not take 'Panjabi': it takes ..."
QString warningLine(const LabWarning& warning);

// The table --check-lab prints: the two files, then one line per key, "Language=Hindi" and
// where it comes from ("lab file /etc/xdg/Orlimo/Orlimo.conf, line 3", "command line
// (--language)", "default").
QString labCheckTable(const LabReading& reading, const platform::SettingsLocation& where);

// Prints each warning on standard error after "orlimo: ".
void printLabWarnings(const LabReading& reading);

} // namespace lab
