#!/bin/bash
# What the game costs in a real window without a GPU: resident memory, a still table, a drag,
# the opening deal, the last set flying to its pile, and the clock over an idle wait.
# Needs Xvfb, xdotool, bc and python3 (not needed to build or play): apt-get install xvfb xdotool bc python3
# usage: tools/measure_window.sh [BINARY] [DISPLAY]     e.g. tools/measure_window.sh build/rel/spider :93
# CPU is utime+stime from /proc/PID/stat over each interval; memory is VmRSS from /proc/PID/status.
set -u
HERE=$(cd "$(dirname "$0")/.." && pwd)
BIN=$(realpath "${1:-$HERE/build/rel/spider}")
export DISPLAY=${2:-:93}
DATA=$HERE/bench/data
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
TK=$(getconf CLK_TCK)
if ! xdpyinfo >/dev/null 2>&1 && ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 2200x1300x24 >/dev/null 2>&1 &
    sleep 1
fi

# Starts the game on a copy of a record, its window at the screen's corner; sets PID.
start() {
    rm -rf "$WORK/run" && mkdir -p "$WORK/run" && cp "$1" "$WORK/run/ss.dat"
    "$BIN" --data-dir "$WORK/run" --size 1920x1080 >"$WORK/run.log" 2>&1 &
    PID=$!
    local wid=""
    for _ in $(seq 1 60); do wid=$(xdotool search --pid "$PID" 2>/dev/null | head -1); [ -n "$wid" ] && break; sleep 0.05; done
    xdotool windowmove "$wid" 0 0
}
stop() { kill -TERM "$PID"; wait "$PID" 2>/dev/null; }
cpu() { awk '{print $14+$15}' "/proc/$PID/stat"; }
# Percent of one core used while the command runs.
busy() {
    local c0 t0 c1 t1
    c0=$(cpu); t0=$(date +%s.%N); "$@"; c1=$(cpu); t1=$(date +%s.%N)
    echo "scale=1; ($c1-$c0)*100/$TK/($t1-$t0)" | bc
}
continue_game() { sleep 2; xdotool mousemove 1180 710 click 1; }  # the continue panel's Continue
drag() {
    xdotool mousemove 130 330 mousedown 1
    for i in $(seq 1 300); do xdotool mousemove $((130 + (i % 100) * 6)) $((330 + (i % 50) * 4)); sleep 0.012; done
    xdotool mouseup 1
}
# The HUD clock of the record the last run left, read by a headless run, in seconds.
clock() {
    rm -rf "$WORK/h" && mkdir -p "$WORK/h" && cp "$1" "$WORK/h/ss.dat"
    printf 'wait 1.5\ntap-object SavedGameContinue\nwait 0.05\ndump %s\nkill\n' "$WORK/h/d.json" >"$WORK/h/s.txt"
    "$BIN" --headless --data-dir "$WORK/h" --script "$WORK/h/s.txt" >/dev/null 2>&1
    python3 -c '
import json, sys
for o in json.load(open(sys.argv[1]))["objects"]:
    if o["path"] == "GameHud/TopBar/Time/Value":
        h, m, s = map(int, [c["text"] for c in o["components"] if "text" in c][0].split(":"))
        print(h * 3600 + m * 60 + s)' "$WORK/h/d.json"
}

start "$DATA/continued-one-suit.dat"
continue_game; sleep 1
echo "resident after 3 s (continued game): $(awk '/VmRSS/ {print $2}' "/proc/$PID/status") kB"
echo "still table over 10 s: $(busy sleep 10) % of a core"
echo "drag: $(busy drag) % of a core"
stop

start "$DATA/continued-one-suit.dat"
continue_game; sleep 1.5
xdotool mousemove 370 1006 click 1; sleep 1    # Menu
xdotool mousemove 960 398 click 1              # Restart: a new deal flies out
echo "opening deal, 3 s: $(busy sleep 3) % of a core"
stop

start "$DATA/last-set.dat"
continue_game; sleep 1.5
xdotool mousemove 289 69 mousedown 1           # the ace onto the two: the last set completes
for i in $(seq 1 20); do xdotool mousemove $((289 - i * 191 / 20)) $((69 + i * 531 / 20)); sleep 0.02; done
xdotool mouseup 1
echo "a set flying to the pile, 1 s: $(busy sleep 1) % of a core"
stop

before=$(clock "$DATA/continued-one-suit.dat")
start "$DATA/continued-one-suit.dat"
continue_game; t0=$(date +%s.%N); sleep 20; stop; t1=$(date +%s.%N)
after=$(clock "$WORK/run/ss.dat")
echo "clock over $(echo "$t1-$t0" | bc | cut -c1-5) s idle, closed with SIGTERM: ${before} s -> ${after} s"
