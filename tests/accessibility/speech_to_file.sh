#!/bin/sh

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The speech synthesizer of the screen-reader test: speech-dispatcher's generic output module runs
# it for every utterance with the text on standard input, and it appends to the file given, as
# one line, the language and the voice the utterance was to be spoken in and its text, separated
# by tabs, instead of sounding it.
# Usage: speech_to_file.sh FILE LANGUAGE VOICE
set -eu
text=$(tr '\n\r\t' '   ')
printf '%s\t%s\t%s\n' "$2" "$3" "$text" >>"$1"
