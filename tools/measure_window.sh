#!/bin/bash
# What the game costs in a real window without a GPU: resident memory, the first frame, a still
# table, a drag, the opening deal, a row from the stock, the win's celebration, and the clock
# over an idle wait.
# Needs Xvfb, xdotool, bc and python3 (not needed to build or play): apt-get install xvfb xdotool bc python3
# usage: tools/measure_window.sh [BINARY] [DISPLAY] [WxH] [extra game options...]
#        e.g. tools/measure_window.sh build/rel/spider :93 2560x1440 --renderer gpu
# CPU is utime+stime from /proc/PID/stat over each interval (the still table: the threads' own
# run time from /proc/PID/task/*/schedstat, finer than a clock tick); memory is VmRSS. Each CPU
# figure also gives what the X server spent in the same interval (its threads' run time): the
# cost of drawing is the program's own plus what it asks the server to do.
set -u
HERE=$(cd "$(dirname "$0")/.." && pwd)
BIN=$(realpath "${1:-$HERE/build/rel/spider}")
export DISPLAY=${2:-:93}
SIZE=${3:-1920x1080}
shift $(($# < 3 ? $# : 3))
EXTRA=("$@")
W=${SIZE%x*}
DATA=$HERE/bench/data
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
TK=$(getconf CLK_TCK)
XPID=""
if ! xdpyinfo >/dev/null 2>&1 && ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 2800x1600x24 >/dev/null 2>&1 &
    XPID=$!
    trap 'kill "$XPID" 2>/dev/null; rm -rf "$WORK"' EXIT
    sleep 1
else
    XPID=$(pgrep -f "^Xvfb $DISPLAY( |\$)" | head -1)
fi
# A point of the 1920x1080 layout on this window (the layout scales with the window).
at() { echo "$(($1 * W / 1920)) $(($2 * W / 1920))"; }

# Starts the game on a copy of a record, its window at the screen's corner; sets PID.
start() {
    rm -rf "$WORK/run" && mkdir -p "$WORK/run" && cp "$1" "$WORK/run/ss.dat"
    "$BIN" --data-dir "$WORK/run" --size "$SIZE" "${EXTRA[@]}" >"$WORK/run.log" 2>&1 &
    PID=$!
    local wid=""
    for _ in $(seq 1 60); do wid=$(xdotool search --pid "$PID" 2>/dev/null | head -1); [ -n "$wid" ] && break; sleep 0.05; done
    xdotool windowmove "$wid" 0 0
}
stop() { kill -TERM "$PID"; wait "$PID" 2>/dev/null; }
cpu() { awk '{print $14+$15}' "/proc/$PID/stat"; }
runNs() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
xNs() { if [ -n "$XPID" ]; then runNs "$XPID"; else echo 0; fi; }
xShare() { # X server run time between two readings over an interval, as "(X server N %)"
    [ -n "$XPID" ] && echo " (X server $(echo "scale=3; ($2-$1)/10000000/$3" | bc) %)"
}
# Percent of one core used while the command runs.
busy() {
    local c0 t0 c1 t1 x0 x1
    c0=$(cpu); x0=$(xNs); t0=$(date +%s.%N); "$@"; c1=$(cpu); x1=$(xNs); t1=$(date +%s.%N)
    echo "$(echo "scale=2; ($c1-$c0)*100/$TK/($t1-$t0)" | bc) % of a core$(xShare "$x0" "$x1" "$(echo "$t1-$t0" | bc)")"
}
# The same, from the run time the threads alive throughout report, in nanoseconds.
busyFine() {
    local c0 t0 c1 t1 x0 x1
    c0=$(runNs "$PID"); x0=$(xNs); t0=$(date +%s.%N); "$@"; c1=$(runNs "$PID"); x1=$(xNs); t1=$(date +%s.%N)
    echo "$(echo "scale=3; ($c1-$c0)/10000000/($t1-$t0)" | bc) % of a core$(xShare "$x0" "$x1" "$(echo "$t1-$t0" | bc)")"
}
click() { xdotool mousemove $(at "$1" "$2") click 1; }
continue_game() { sleep 2; click 1180 710; }  # the continue panel's Continue
drag() {
    xdotool mousemove $(at 130 330) mousedown 1
    for i in $(seq 1 300); do xdotool mousemove $(at $((130 + (i % 100) * 6)) $((330 + (i % 50) * 4))); sleep 0.012; done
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
echo "first frame: $(grep -o 'scene 0 drawn [0-9]* ms' "$WORK/run/logs/debug.log" | grep -o '[0-9]* ms')"
echo "still table over 20 s: $(busyFine sleep 20)"
echo "drag: $(busy drag)"
stop

start "$DATA/continued-one-suit.dat"
continue_game; sleep 1.5
click 370 1006; sleep 1    # Menu
click 960 398              # Restart: a new deal flies out
echo "opening deal, 3 s: $(busy sleep 3)"
sleep 1
click 1825 930             # the stock: a row flies out
echo "a row from the stock, 2 s: $(busy sleep 2)"
stop

start "$DATA/last-set.dat"
continue_game; sleep 1.5
xdotool mousemove $(at 289 69) mousedown 1           # the ace onto the two: the last set completes
for i in $(seq 1 20); do xdotool mousemove $(at $((289 - i * 191 / 20)) $((69 + i * 531 / 20))); sleep 0.02; done
xdotool mouseup 1
echo "the win, 6 s: $(busy sleep 6)"
stop

if [ -z "${SKIP_CLOCK:-}" ]; then
    before=$(clock "$DATA/continued-one-suit.dat")
    start "$DATA/continued-one-suit.dat"
    continue_game; t0=$(date +%s.%N); sleep 20; stop; t1=$(date +%s.%N)
    after=$(clock "$WORK/run/ss.dat")
    echo "clock over $(echo "$t1-$t0" | bc | cut -c1-5) s idle, closed with SIGTERM: ${before} s -> ${after} s"
fi
