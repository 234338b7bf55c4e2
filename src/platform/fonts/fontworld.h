// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own fontconfig world: the system's rules (its configuration less the folders it
// scans, with conf.d and the user's rules), the system's faces for the few families the
// program's captions name, and nothing else, so that matching a font looks at a handful of
// faces rather than every face on the system. The bundled typefaces join it as the toolkit
// registers them. It is kept in a cache folder of its own.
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

// Makes the program's own world fontconfig's current configuration. It is built in the folder
// on first use and again when anything it was built from has changed (the system's and the
// user's configuration files, the system's font and cache folders, the faces it offers, the
// families asked for); otherwise a look at those files' times and sizes is all it costs.
// Returns false, leaving fontconfig as it was, when it cannot be set up: no configuration
// file, a folder that cannot be written when the world must be built, a family not found.
bool useOwnFontWorld(const QString& folder, const QList<WantedFamily>& families);

} // namespace platform
