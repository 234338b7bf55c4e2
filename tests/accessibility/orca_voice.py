#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes Orca's preferences into a folder as a teacher leaves them who has set the voice to the
child's language in Orca's Preferences (Speech, Voice: the language and the person): Orca's own
defaults, saved by Orca's own settings code, with the default voice's family set.
Usage: orca_voice.py FOLDER PERSON LANGUAGE, for example orca_voice.py prefs Hindi hi"""

import sys

from orca import settings
from orca.backends import json_backend


def main():
    folder, person, language = sys.argv[1:4]
    backend = json_backend.Backend(folder)
    # What Orca writes at its first start: every setting a user can change, at its default.
    general = {
        key: getattr(settings, key)
        for key in settings.userCustomizableSettings
        if hasattr(settings, key)
    }
    backend.saveDefaultSettings(general, {}, {})
    # What the Preferences dialog then saves in the profile: the voices, the default one now
    # with the person and language chosen.
    voices = {kind: dict(voice) for kind, voice in settings.voices.items()}
    voices[settings.DEFAULT_VOICE]["family"] = {
        "name": person, "lang": language, "dialect": "", "variant": "none"}
    backend.saveProfileSettings("default", {"profile": settings.profile, "voices": voices}, {}, {})


if __name__ == "__main__":
    main()
