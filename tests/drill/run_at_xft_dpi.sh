#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the scale tests on X11 as a desktop set to 144 dots per inch (Xft.dpi) has them: Qt then
# draws at 1.5 through the screen's own pixel ratio rather than QT_SCALE_FACTOR. The program gets
# a home of its own, so the user's settings store is never touched.
# Usage: run_at_xft_dpi.sh TST_SCALEDWINDOW
# Exit 77 (skipped) when no X server can be started.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
source "$here/../../scripts/desktop.sh"
tst_scaledwindow=$1
dpi=144
scale=1.5

work=$(mktemp -d)
cleanup() {
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

skip_without_xvfb
require_commands xrdb

mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORMTHEME

# In a D-Bus session, as on a desktop: without one, libdbus leaks its failed connection. The
# server must not reset when xrdb, its only client so far, disconnects: that would drop the
# resources.
start_desktop_or_skip "$work/desktop" --session-bus -noreset
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
"$tst_scaledwindow" | tee "$work/run.log"
if ! grep -q "drawn at scale $scale " "$work/run.log"; then
    echo "FAIL: Xft.dpi $dpi did not draw the window at $scale" >&2
    exit 1
fi
