#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a window test on a Wayland desktop of its own: weston's headless back end on a 1920 x 1080
# output, with Qt's Wayland platform. The test gets a home and a runtime folder of its own, so
# neither the user's settings store nor a compositor of the session is touched.
# Usage: run_on_weston.sh TEST [TEST ARGUMENTS...]
# Exit 77 (skipped) when weston is not installed; the test skips itself (77 too) when Qt's
# Wayland platform is not.
set -euo pipefail

source "$(dirname "$0")/../../scripts/common.sh"
test_program=$1
shift

if ! command -v weston >/dev/null; then
    echo "SKIP: no Wayland compositor: weston is not installed (Debian package weston)"
    exit 77
fi
work=$(mktemp -d)
weston_pid=
cleanup() {
    end_process "$weston_pid"
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
unset DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORMTHEME WAYLAND_SOCKET

# The socket is named after this run, so it never meets another compositor on the machine.
socket=orlimo-test-$$
weston --backend=headless-backend.so --socket="$socket" --width=1920 --height=1080 \
    --idle-time=0 --log="$work/weston.log" >"$work/weston.out" 2>&1 &
weston_pid=$!
for ((tick = 0; tick < 100; ++tick)); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "$(basename "$0"): weston did not start:" >&2
    cat "$work/weston.out" "$work/weston.log" >&2 || true
    exit 1
fi

export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
"$test_program" "$@"
