#!/usr/bin/env bash
# Runs quorvel.exe under Wine the way a player would, in one of its modes,
# and checks what it leaves behind. Every run gets a folder, a Wine prefix
# and a virtual X screen of its own, and each start of the game is bounded
# by a timeout: an error box would otherwise wait for ever.
#
#   exe_run.sh EXE WRITE_PACKAGES self-test   CMAKE CHECKER REPORTS PREVIEW
#   exe_run.sh EXE WRITE_PACKAGES capture     NATIVE_CAPTURE COUNT
#   exe_run.sh EXE WRITE_PACKAGES sound       OPTION DEVICE(null|none)
#   exe_run.sh EXE WRITE_PACKAGES scripted    OPTION SCRIPT_REPORT SOUND_REPORT DEVICE(null|none) OUTPUT(available|unavailable)
#   exe_run.sh EXE WRITE_PACKAGES interactive SCREEN_CHECK
set -euo pipefail

exe=$1 write_packages=$2 kind=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../../scripts/wine-run

if [ -z "${QUORVEL_EXE_RUN_SCREEN:-}" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir "$work/screen"
    QUORVEL_EXE_RUN_SCREEN=$work xvfb-run --auto-servernum \
        --server-args="-screen 0 1280x1024x24 -nocursor -fbdir $work/screen" "$0" "$exe" "$write_packages" "$kind" "$@"
    exit
fi
work=$QUORVEL_EXE_RUN_SCREEN
export QUORVEL_WINEPREFIX=$work/prefix
mkdir -p "$QUORVEL_WINEPREFIX"
trap 'WINEPREFIX=$QUORVEL_WINEPREFIX wineserver -k 2>/dev/null || true' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The game folder: the executable with the synthetic packages beside it.
game=$work/game
mkdir -p "$game"
cp "$exe" "$game/quorvel.exe"
"$wine_run" "$write_packages" "$game" >/dev/null

# A sound device that plays into nothing, or none at all.
sound_device() {
    case $1 in
        null)
            printf '</usr/share/alsa/alsa.conf>\npcm.!default { type null }\n' >"$work/alsa-null.conf"
            export ALSA_CONFIG_PATH=$work/alsa-null.conf
            unset WINEDLLOVERRIDES
            ;;
        none)
            export WINEDLLOVERRIDES="winealsa.drv,winepulse.drv,wineoss.drv=d"
            ;;
        *) fail "unknown sound device $1" ;;
    esac
}

run_game() {
    local status=0
    timeout 600 "$wine_run" "$game/quorvel.exe" "$@" || status=$?
    echo "$status"
}

last_line() { tail -n 1 "$1" | tr -d '\r'; }

expect_sound_report() {
    local report=$game/$1 expected=$2
    [ -f "$report" ] || fail "no $1"
    cat "$report"
    last_line "$report" | grep -q "^Windows output device: $expected; dropped buffers: [0-9]*$" ||
        fail "$1 does not say the device is $expected"
}

case $kind in
    self-test)
        # The reports are held to what the native run of every suite leaves.
        cmake=$1 checker=$2 reports=$3 preview=$4
        mkdir "$work/cwd"
        cd "$work/cwd"
        status=$(run_game --self-test)
        [ "$status" = 0 ] || fail "--self-test exited with $status"
        "$cmake" -DDIR="$work/cwd" -DREPORTS="$reports" -DPREVIEW="$preview" -P "$checker" ||
            fail "the reports in the working folder are not those of a passing run"
        ;;
    capture)
        native_capture=$1 count=$2
        status=$(run_game --capture)
        [ "$status" = 0 ] || fail "--capture exited with $status"
        "$native_capture" --data "$game" --out "$work/native" >/dev/null
        written=$(find "$game" -maxdepth 1 -name '*.bmp' | wc -l)
        [ "$written" = "$count" ] || fail "$written pictures written, not $count"
        for picture in "$work/native"/*.bmp; do
            cmp -s "$picture" "$game/$(basename "$picture")" || fail "$(basename "$picture") differs from the native capture"
        done
        echo "$count pictures, byte-identical to the native capture"
        ;;
    sound)
        option=$1 device=$2
        sound_device "$device"
        status=$(run_game "$option")
        [ "$status" = 0 ] || fail "$option exited with $status"
        expected=available
        [ "$device" = none ] && expected=unavailable
        expect_sound_report audio-output.txt "$expected"
        ;;
    scripted)
        option=$1 script_report=$2 sound_report=$3 device=$4 output=$5
        sound_device "$device"
        status=$(run_game "$option")
        [ -f "$game/$script_report" ] || fail "no $script_report"
        cat "$game/$script_report"
        [ "$status" = 0 ] || fail "$option exited with $status"
        if tr -d '\r' <"$game/$script_report" | grep -v '^PASS: '; then fail "$script_report has a line that is not PASS"; fi
        expect_sound_report "$sound_report" "$output"
        ;;
    interactive)
        screen_check=$1
        sound_device null
        (cd "$game" && timeout 120 "$wine_run" ./quorvel.exe >/dev/null 2>&1 &)
        # Boot and the title's opening take about six seconds of game time.
        sleep "${QUORVEL_INTERACTIVE_SECONDS:-12}"
        cp "$work/screen/Xvfb_screen0" "$work/screen.xwd"
        WINEPREFIX=$QUORVEL_WINEPREFIX wineserver -k 2>/dev/null || true
        [ -n "${QUORVEL_SCREENSHOT:-}" ] && cp "$work/screen.xwd" "$QUORVEL_SCREENSHOT"
        "$screen_check" "$work/screen.xwd"
        ;;
    *) fail "unknown run $kind" ;;
esac
