// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own fontconfig world: the system's rules (its configuration less the folders it
// scans, with conf.d and the user's rules), the system's faces for the few families the
// program's captions name, and nothing else, so that matching a font looks at a handful of
// faces rather than every face on the system. The bundled typefaces join it as the toolkit
// registers them. It is kept in a cache folder of its own (fontcache.h), which nobody but the
// user may change and in which nothing is followed.
#pragma once

#include <QList>
#include <QString>

namespace platform {

struct WantedFamily {
    QString family;
    // Only where the system has a face of that very name; otherwise what fontconfig gives for it
    // (for a desktop's default font, say, which names an alias).
    bool onlyUnderItsName = false;
};

// What came of setting the world up.
struct FontWorldOutcome {
    bool used = false; // fontconfig's current configuration is the program's own world
    // Why the cache could not be used, for the user (a folder another account could change, a
    // record that could not be written); empty when it was used, or when the world could not
    // be set up for a reason that is no fault of the cache (no configuration file, a family
    // not found).
    QString problem;
};

// The world's cache folder: orlimo in $XDG_CACHE_HOME, or in ~/.cache where that is unset,
// empty or relative (the XDG rules say to ignore a relative path); empty when the home folder
// is not an absolute path either.
QString fontCachePath();

// Makes the program's own world fontconfig's current configuration. It is built in the folder
// on first use and again when anything it was built from has changed (the system's and the
// user's configuration files, the system's font and cache folders, the faces it offers, the
// families asked for, the account), or when what the folder holds is not what the program
// left there; otherwise a look at those files' times and sizes and at the folder's links is
// all it costs. When it cannot be set up, fontconfig is left as it was.
FontWorldOutcome useOwnFontWorld(const QString& folder, const QList<WantedFamily>& families);

} // namespace platform
