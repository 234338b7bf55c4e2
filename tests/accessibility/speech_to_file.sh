#!/bin/sh

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The speech synthesizer of the screen-reader test: speech-dispatcher's generic output module runs
# it for every utterance with the text on standard input, and it appends that text to the file
# given, as one line, instead of sounding it.
# Usage: speech_to_file.sh FILE
set -eu
text=$(tr '\n\r' '  ')
printf '%s\n' "$text" >>"$1"
