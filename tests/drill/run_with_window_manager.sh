#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a window test on X11 under a real window manager: a private virtual X server with openbox
# (scripts/desktop.sh). The test gets a home of its own, so the user's settings store is never
# touched.
# Usage: run_with_window_manager.sh TEST [TEST ARGUMENTS...]
# Exit 77 (skipped) when no X server can be started.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
source "$here/../../scripts/desktop.sh"
test_program=$1
shift

work=$(mktemp -d)
cleanup() {
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

skip_without_xvfb
if ! command -v openbox >/dev/null; then
    echo "SKIP: no window manager: openbox is not installed (Debian package openbox)"
    exit 77
fi
mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORMTHEME

start_desktop_or_skip "$work/desktop" --window-manager
"$test_program" "$@"
