#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orlimo developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays one game of Orlimo by ear in one language: Debian's screen reader Orca on a virtual X
# server with a window manager, in a D-Bus session with the accessibility bus, speaking through
# speech-dispatcher into a file instead of a sound card; hear_orlimo.py presses the keys a child
# would and checks, step by step, what Orca said. speech-dispatcher runs on Debian's own
# configuration, its symbol and punctuation settings included, with only the output module
# changed for one that writes each utterance, with its language and voice, to the file.
# Orca runs with a new user's defaults (VOICE "default") or with the voice set to the child's
# language as the README tells a teacher to (VOICE "teacher"). Orca, speech-dispatcher and the
# program each get a home and settings of their own, so nothing of the user's is read or touched.
# Usage: run_with_orca.sh ORLIMO LANGUAGE VOICE
#   LANGUAGE: english, hindi, marathi, gujarati or gurmukhi; VOICE: default or teacher
#        run_with_orca.sh --can-isolate
#   exits 0 when the games can each have a PID namespace of their own here, 1 when they cannot
#   (CMake asks, and then has ctest run them one at a time).
# Environment: ORLIMO_TRANSCRIPT=FILE writes the game, utterance by utterance with what the
# screen showed, into FILE as a Markdown table.
# Exit 77 (skipped) when Orca is not installed or no X server can be started.
set -euo pipefail

# The ways a PID namespace may be made: as root, or as a user in a user namespace of its own.
isolations=("" "--user --map-root-user")
can_isolate() {
    local isolate
    for isolate in "${isolations[@]}"; do
        # shellcheck disable=SC2086 # the options are words
        if unshare $isolate --pid --fork --mount-proc --kill-child true 2>/dev/null; then
            echo "$isolate"
            return 0
        fi
    done
    return 1
}
if [ "${1:-}" = --can-isolate ]; then
    can_isolate >/dev/null
    exit
fi

orlimo=$1 language=$2 voice=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/common.sh"
source "$here/../../scripts/desktop.sh"
python=/usr/bin/python3 # Debian's python: orca and its AT-SPI bindings are Debian's
debian_speechd=/etc/speech-dispatcher
speechd_modules=/usr/lib/speech-dispatcher-modules

# The person and language a teacher chooses in Orca's Preferences: espeak-ng's voice of the
# language, as speech-dispatcher's espeak-ng module lists it.
case $language:$voice in
english:default | hindi:default | marathi:default | gujarati:default | gurmukhi:default) ;;
hindi:teacher) person=Hindi code=hi ;;
marathi:teacher) person=Marathi code=mr ;;
gujarati:teacher) person=Gujarati code=gu ;;
gurmukhi:teacher) person=Punjabi code=pa ;;
*)
    echo "usage: $(basename "$0") ORLIMO english|hindi|marathi|gujarati|gurmukhi default|teacher" >&2
    echo "(English has no voice to set: its teacher's set-up is the default)" >&2
    exit 1
    ;;
esac

if ! command -v orca >/dev/null; then
    echo "SKIP: Orca is not installed (Debian package orca)"
    exit 77
fi

# Orca refuses to start while any other Orca of the same user runs on the machine (it asks
# pgrep), and its --replace would kill those. A PID namespace of its own hides the others from it
# (and this one from them), and ends every process started here when the test ends, however it
# ends.
if [ -z "${ORLIMO_ORCA_NAMESPACE:-}" ]; then
    if isolate=$(can_isolate); then
        export ORLIMO_ORCA_NAMESPACE=own
        # shellcheck disable=SC2086 # the options are words
        exec unshare $isolate --pid --fork --mount-proc --kill-child "$0" "$@"
    fi
    # Without one (a root without PID namespaces, such as a chroot) the games take turns: ctest
    # runs them one at a time where CMake found no namespace (RESOURCE_LOCK orca), and this lock
    # keeps apart any that meet all the same (two build trees tested at once). flock runs the
    # game with the lock's descriptor closed, so nothing the game leaves running keeps it; a
    # game that waits longer than the bound is skipped, well within ctest's timeout.
    export ORLIMO_ORCA_NAMESPACE=shared
    require_commands flock
    lock=${XDG_RUNTIME_DIR:-/tmp}/orlimo-orca-$(id -u).lock
    echo "NOTE: no PID namespace can be made here: one Orca game of this user at a time"
    status=0
    flock --close --wait 120 --conflict-exit-code 75 "$lock" "$0" "$@" || status=$?
    if [ "$status" -eq 75 ]; then
        echo "SKIP: another Orca game of this user kept $lock for 120 s, and without a PID" \
            "namespace two cannot run at once"
        exit 77
    fi
    exit "$status"
fi
if [ "$ORLIMO_ORCA_NAMESPACE" = shared ] && others=$(pgrep -u "$(id -u)" -x orca); then
    echo "SKIP: Orca already runs for this user (process ${others//$'\n'/ }); without a PID" \
        "namespace the test's Orca would refuse to start beside it"
    exit 77
fi

require_commands speech-dispatcher spd-say xdotool "$python"
for needed in "$speechd_modules/sd_generic" "$debian_speechd/speechd.conf"; do
    if [ ! -e "$needed" ]; then
        echo "FAIL: speech-dispatcher's $needed is missing" >&2
        exit 1
    fi
done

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

mkdir -p "$work/home" "$work/config" "$work/data" "$work/runtime" "$work/orca"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1
unset QT_SCALE_FACTOR QT_LINUX_ACCESSIBILITY_ALWAYS_ON SPEECHD_ADDRESS LANGUAGE LC_ALL
export LANG=C.UTF-8

# A window manager gives the window the focus as a desktop would.
start_desktop_or_skip "$work/desktop" --window-manager --accessibility

# Debian's configuration as installed, with the clients' settings it includes. The output
# module is all that is added: the generic module running speech_to_file.sh for every utterance,
# with a voice for each of the window's languages under the names espeak-ng's module gives them,
# and ALSA's null device, an audio output that opens without a sound card. Splitting utterances
# at full stops is turned off, so one utterance is one line.
spoken=$work/spoken.txt
: >"$spoken"
cp -r "$debian_speechd" "$work/speechd"
rm -rf "$work/speechd/modules"
mkdir "$work/speechd/modules"
cat >>"$work/speechd/speechd.conf" <<CONF

# The screen-reader test's output module.
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
CONF
cat >"$work/speechd/modules/file.conf" <<CONF
GenericExecuteSynth "printf %s \'\$DATA\' | '$here/speech_to_file.sh' '$spoken' '\$LANGUAGE' '\$VOICE'"
GenericMaxChunkLength 100000
GenericDelimiters ""
GenericLanguage "en" "en" "utf-8"
GenericLanguage "hi" "hi" "utf-8"
GenericLanguage "mr" "mr" "utf-8"
GenericLanguage "gu" "gu" "utf-8"
GenericLanguage "pa" "pa" "utf-8"
AddVoice "en" "MALE1" "English (America)"
AddVoice "hi" "MALE1" "Hindi"
AddVoice "mr" "MALE1" "Marathi"
AddVoice "gu" "MALE1" "Gujarati"
AddVoice "pa" "MALE1" "Punjabi"
DefaultVoice "English (America)"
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

# Debian's symbol pre-processing is in force: a negative number's sign is said "minus" at every
# punctuation level, before the text reaches the output module.
timeout 20 spd-say --wait --language en "Fell to -5" >/dev/null 2>&1 || true
if ! grep -Eq "Fell to +minus 5" "$spoken"; then
    echo "FAIL: speech-dispatcher does not pre-process symbols as Debian sets it up; it wrote:" >&2
    cat "$spoken" >&2
    exit 1
fi
: >"$spoken"

# Orca with its preferences in a folder of its own: its defaults, as a new user has them, or
# with the teacher's voice.
if [ "$voice" = teacher ]; then
    "$python" -B "$here/orca_voice.py" "$work/orca" "$person" "$code"
fi
orca --user-prefs "$work/orca" --debug-file="$work/orca-debug.txt" >"$work/orca.out" 2>&1 &
pids+=($!)

status=0
"$python" -B "$here/hear_orlimo.py" "$orlimo" "$spoken" "${pids[1]}" "$work" "$language" "$voice" \
    "${ORLIMO_TRANSCRIPT:-}" </dev/null || status=$?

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
