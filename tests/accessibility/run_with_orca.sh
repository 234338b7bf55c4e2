#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays Orlimo by ear: Debian's screen reader Orca on a virtual X server with a window manager,
# in a D-Bus session with the accessibility bus, speaking through speech-dispatcher into a file
# instead of a sound card; hear_orlimo.py presses the keys a child would and checks, step by
# step, what Orca said. Orca, speech-dispatcher and the program each get a home and settings of
# their own, so nothing of the user's is read or touched.
# Usage: run_with_orca.sh ORLIMO
# Exit 77 (skipped) when no X server can be started.
set -euo pipefail

orlimo=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
source "$here/../../scripts/desktop.sh"
python=/usr/bin/python3 # Debian's python: orca and its AT-SPI bindings are Debian's

# Orca refuses to start while any other Orca of the same user runs on the machine, and its
# --replace would kill those. A PID namespace of its own hides the others from it (and this one
# from them), and ends every process started here when the test ends, however it ends.
if [ -z "${ORLIMO_ORCA_NAMESPACE:-}" ]; then
    export ORLIMO_ORCA_NAMESPACE=1
    for isolate in "" "--user --map-root-user"; do
        # shellcheck disable=SC2086 # the options are words
        if unshare $isolate --pid --fork --mount-proc --kill-child true 2>/dev/null; then
            exec unshare $isolate --pid --fork --mount-proc --kill-child "$0" "$@"
        fi
    done
    echo "NOTE: no PID namespace can be made here; Orca runs beside any other Orca of this user"
fi

skip_without_xvfb
require_commands orca speech-dispatcher xdotool "$python"
speechd_modules=/usr/lib/speech-dispatcher-modules
if [ ! -x "$speechd_modules/sd_generic" ]; then
    echo "FAIL: speech-dispatcher's generic output module is missing" >&2
    exit 1
fi

work=$(mktemp -d)
pids=() # speech-dispatcher and Orca, which have nothing to keep: they are killed at once
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        end_process "$pid" 0
    done
    stop_desktop
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/home" "$work/config" "$work/data" "$work/runtime" "$work/orca" "$work/speechd/modules"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1
unset QT_SCALE_FACTOR QT_LINUX_ACCESSIBILITY_ALWAYS_ON SPEECHD_ADDRESS LANGUAGE LC_ALL
export LANG=C.UTF-8

# A window manager gives the window the focus as a desktop would.
start_desktop_or_skip "$work/desktop" --window-manager --accessibility

# speech-dispatcher with one output module: the generic module runs speech_to_file.sh for every
# utterance. It needs an audio output that opens even without a sound card: ALSA's null device.
# Splitting utterances at full stops is turned off, so one utterance is one line.
spoken=$work/spoken.txt
: >"$spoken"
cat >"$work/speechd/speechd.conf" <<CONF
LogLevel 3
LogDir "$work"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
DefaultLanguage "en"
CONF
cat >"$work/speechd/modules/file.conf" <<CONF
GenericExecuteSynth "printf %s \'\$DATA\' | '$here/speech_to_file.sh' '$spoken'"
GenericMaxChunkLength 100000
GenericDelimiters ""
GenericLanguage "en" "en" "utf-8"
GenericLanguage "hi" "hi" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "hi" "MALE1" "hi"
DefaultVoice "en"
CONF

speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" \
    --module-dir "$speechd_modules" --log-dir "$work" \
    --communication-method unix_socket --socket-path "$work/speechd.sock" \
    --pid-file "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$work/speechd.sock" ] && break
    sleep 0.1
done
if [ ! -S "$work/speechd.sock" ]; then
    echo "FAIL: speech-dispatcher did not start:" >&2
    cat "$work/speechd.out" "$work"/*.log >&2 || true
    exit 1
fi
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock

# Orca with its preferences in a folder of its own: its defaults, as a new user has them.
orca --user-prefs "$work/orca" --debug-file="$work/orca-debug.txt" >"$work/orca.out" 2>&1 &
pids+=($!)

status=0
"$python" -B "$here/hear_orlimo.py" "$orlimo" "$spoken" "${pids[1]}" "$work" </dev/null || status=$?

if [ "$status" -ne 0 ]; then
    for log in orca.out speechd.out orlimo.out; do
        if [ -s "$work/$log" ]; then
            echo "--- $log:" >&2
            tail -n 40 "$work/$log" >&2
        fi
    done
    if [ -n "${ORLIMO_KEEP_ORCA_LOG:-}" ] && [ -s "$work/orca-debug.txt" ]; then
        cp "$work/orca-debug.txt" "$ORLIMO_KEEP_ORCA_LOG"
    fi
fi
exit "$status"
