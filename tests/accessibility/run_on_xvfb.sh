#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs Orlimo as a screen reader meets it: on a virtual X server, in a D-Bus session with the
# accessibility bus, driven by an AT-SPI client; then the alert checks of tst_accessibility,
# which need a platform with an accessibility bridge. The user's own settings store is never
# touched: the program gets a home of its own.
# Usage: run_on_xvfb.sh ORLIMO TST_ACCESSIBILITY
# Exit 77 (skipped) when no X server can be started.
set -euo pipefail

orlimo=$1
tst_accessibility=$2
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3 # Debian's python: pyatspi comes from python3-pyatspi
source "$here/../../scripts/common.sh"
source "$here/../../scripts/desktop.sh"

work=$(mktemp -d)
orlimo_pid=''
cleanup() {
    end_process "$orlimo_pid"
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

skip_without_xvfb
require_commands timeout "$python"
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "FAIL: $python cannot import pyatspi (Debian package python3-pyatspi)" >&2
    exit 1
fi

mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_SCALE_FACTOR

start_desktop_or_skip "$work/desktop" --accessibility

# The client and the alert checks each get a bound well above what they need.
"$orlimo" >"$work/orlimo.log" 2>&1 &
orlimo_pid=$!
status=0
timeout 120 "$python" -B "$here/drive_orlimo.py" || status=$?
end_process "$orlimo_pid"
orlimo_pid=''
if [ "$status" -ne 0 ]; then
    echo "--- the program's output:" >&2
    cat "$work/orlimo.log" >&2
    exit "$status"
fi
# Here the alerts reach the test, so none of its rows may be skipped.
timeout 120 "$tst_accessibility" appearingResultsRaiseAlerts | tee "$work/alerts.log"
if grep -q '^SKIP' "$work/alerts.log"; then
    echo "FAIL: the alert checks were skipped on X11" >&2
    exit 1
fi
