#!/usr/bin/env bash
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

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb dbus-run-session "$python"; do
    if ! command -v "$tool" >/dev/null; then
        if [ "$tool" = Xvfb ]; then
            echo "SKIP: no X server can be started: Xvfb is not installed (Debian package xvfb)"
            exit 77
        fi
        echo "FAIL: $tool is missing" >&2
        exit 1
    fi
done
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "FAIL: $python cannot import pyatspi (Debian package python3-pyatspi)" >&2
    exit 1
fi

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "SKIP: no X server can be started:"
    cat "$work/xvfb.log"
    exit 77
fi
display=:$(head -n1 "$work/display")

mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export DISPLAY=$display HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_SCALE_FACTOR

# Inside one D-Bus session: the accessibility bus is started on demand by its launcher.
dbus-run-session -- bash -s "$orlimo" "$tst_accessibility" "$python" "$here" <<'SESSION'
set -euo pipefail
orlimo=$1 tst_accessibility=$2 python=$3 here=$4
"$orlimo" >"$XDG_RUNTIME_DIR/orlimo.log" 2>&1 &
orlimo_pid=$!
status=0
"$python" "$here/drive_orlimo.py" || status=$?
kill "$orlimo_pid" 2>/dev/null || true
wait "$orlimo_pid" 2>/dev/null || true
if [ "$status" -ne 0 ]; then
    echo "--- the program's output:" >&2
    cat "$XDG_RUNTIME_DIR/orlimo.log" >&2
    exit "$status"
fi
# Here the alerts reach the test, so none of its rows may be skipped.
"$tst_accessibility" appearingResultsRaiseAlerts | tee "$XDG_RUNTIME_DIR/alerts.log"
if grep -q '^SKIP' "$XDG_RUNTIME_DIR/alerts.log"; then
    echo "FAIL: the alert checks were skipped on X11" >&2
    exit 1
fi
SESSION
