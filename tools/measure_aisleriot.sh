#!/bin/bash
# The peer's figures for tools/measure_window.sh, taken the same way: GNOME aisleriot's Spider
# in a window of the same size at the screen's corner, its opening deal (3 s after New game),
# a row from its stock (2 s) and a still table (20 s), with what its X server spent meanwhile
# (aisleriot draws through the server, so its share is part of the cost).
# Needs aisleriot, Xvfb, xdotool, bc: apt-get install aisleriot xvfb xdotool bc
# usage: tools/measure_aisleriot.sh [DISPLAY] [WxH]
set -u
export DISPLAY=${1:-:94}
SIZE=${2:-1920x1080}
W=${SIZE%x*}
H=${SIZE#*x}
WORK=$(mktemp -d)
Xvfb "$DISPLAY" -screen 0 2800x1600x24 >/dev/null 2>&1 &
XPID=$!
trap 'kill "$PID" "$XPID" 2>/dev/null; rm -rf "$WORK"' EXIT
sleep 1
# A fresh home, so that no saved game or earlier window size is taken up.
HOME=$WORK /usr/games/sol --variation spider >/dev/null 2>&1 &
PID=$!
wid=""
for _ in $(seq 1 100); do wid=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | head -1); [ -n "$wid" ] && break; sleep 0.1; done
sleep 2
xdotool windowsize "$wid" "$W" "$H" windowmove "$wid" 0 0
sleep 2
case "$(xdotool getwindowgeometry "$wid")" in
    *"Geometry: ${W}x${H}"*) ;;
    *) echo "aisleriot's window did not take the size $SIZE"; exit 1 ;;
esac
runNs() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
# Percent of one core the game and the server used while sleeping the given seconds.
busyFine() {
    local a0 x0 t0 a1 x1 t1 d
    a0=$(runNs "$PID"); x0=$(runNs "$XPID"); t0=$(date +%s.%N); sleep "$1"
    a1=$(runNs "$PID"); x1=$(runNs "$XPID"); t1=$(date +%s.%N); d=$(echo "$t1-$t0" | bc)
    echo "$(echo "scale=3; ($a1-$a0)/10000000/$d" | bc) % of a core (X server $(echo "scale=3; ($x1-$x0)/10000000/$d" | bc) %)"
}
xdotool mousemove 25 45 click 1    # the toolbar's New game
echo "opening deal, 3 s: $(busyFine 3)"
sleep 1
xdotool mousemove $((95 * W / 1920)) $((187 * W / 1920)) click 1    # the stock
echo "a row from the stock, 2 s: $(busyFine 2)"
sleep 1
echo "still table over 20 s: $(busyFine 20)"
