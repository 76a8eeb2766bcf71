#!/usr/bin/env bash
# Kills the app with SIGKILL at random moments, as a crash or a phone's out-of-memory kill
# does, and checks what the next start finds. Half the rounds play (the auto-player), half
# take the day's prize on a new day; after each kill a check run starts from the record.
#   tools/kill_probe.sh BINARY [ROUNDS] [SEED]
# Fails on: a record the next start cannot read or sets aside, a saved game dropped, the
# day's prize paid twice or lost (after the check run, each new day has paid exactly 1 gold).
set -euo pipefail
binary=${1:?usage: kill_probe.sh BINARY [ROUNDS] [SEED]}
rounds=${2:-100}
RANDOM=${3:-1}
dir=$(mktemp -d "${TMPDIR:-/tmp}/spider-kill-probe-XXXXXX")
trap 'rm -rf "$dir"' EXIT
# Play and prizes keep records of their own: a game in progress opens the game, not the menu.
play="$dir/play" prizes="$dir/prizes"
mkdir -p "$play" "$prizes"
fail() { echo "kill_probe: round $round: $*" >&2; echo "kept in $dir" >&2; trap - EXIT; exit 1; }
day() { date -u -d "2026-12-27 10:00:00 UTC + $1 days" +%Y-%m-%dT%H:%M:%S; }
gold() { python3 -c 'import json,sys
d=json.load(open(sys.argv[1]))
print(next(c["PlayerGold"] for o in d["objects"] for c in o["components"] if "PlayerGold" in c))' "$1"; }

echo 'wait 1.2
quit' > "$dir/first.txt"
"$binary" --headless --data-dir "$prizes" --clock "$(day 0)" --seed 7 --lang en-US --script "$dir/first.txt" > /dev/null 2>&1
printf 'wait 1.5\ndump %s/check.json\nquit\n' "$dir" > "$dir/check.txt"
printf 'wait 1.2\ntap-object ClaimNoExtra\nwait 600\nquit\n' > "$dir/claim.txt"
kills=0 plays=0 claims=0
today=0
"$binary" --headless --data-dir "$prizes" --clock "$(day 0)" --lang en-US --script "$dir/check.txt" > /dev/null 2>&1
last_gold=$(gold "$dir/check.json")
for ((round = 1; round <= rounds; ++round)); do
    delay=$(printf '0.%03d' $((RANDOM % 1000)))
    delay=$(echo "$delay + $((RANDOM % 4))" | bc)
    if ((round % 2)); then
        data=$play
        "$binary" --headless --data-dir "$data" --clock "$(day $today)" --autoplay 1000 --seed "$round" > "$dir/run.txt" 2>&1 &
        plays=$((plays + 1))
    else
        data=$prizes
        today=$((today + 1))
        "$binary" --headless --data-dir "$data" --clock "$(day $today)" --lang en-US --script "$dir/claim.txt" > "$dir/run.txt" 2>&1 &
        claims=$((claims + 1))
    fi
    pid=$!
    sleep "$delay"
    if kill -KILL "$pid" 2> /dev/null; then
        kills=$((kills + 1))
        wait "$pid" 2> /dev/null || true
    else
        rc=0
        wait "$pid" 2> /dev/null || rc=$?
        ((rc == 0)) || fail "the run ended by itself with exit code $rc: $(grep -v '^\[' "$dir/run.txt" | tail -2)"
    fi
    : > "$data/logs/debug.log" 2> /dev/null || true
    "$binary" --headless --data-dir "$data" --clock "$(day $today)" --lang en-US --script "$dir/check.txt" > "$dir/out.txt" 2>&1 ||
        fail "the check run failed: $(tail -3 "$dir/out.txt")"
    if compgen -G "$data/ss.dat.bad*" > /dev/null; then fail "the record was set aside"; fi
    if grep -qE "damaged|malformed|cannot be continued|could not be read" "$data/logs/debug.log"; then
        fail "$(grep -E "damaged|malformed|cannot be continued|could not be read" "$data/logs/debug.log" | head -2)"
    fi
    if ((round % 2 == 0)); then
        now_gold=$(gold "$dir/check.json")
        ((now_gold == last_gold + 1)) || fail "day $today paid $((now_gold - last_gold)) gold, not 1"
        last_gold=$now_gold
    fi
done
echo "kill_probe: $kills kills in $rounds rounds ($plays playing, $claims taking the day's prize): nothing lost, nothing doubled"
