#!/usr/bin/env bash
# Runs the real game headless hundreds of times over one data folder: two copies quitting together, then a copy
# killed at random moments around its save. After every round each saved game must resume, its time file must
# hold its entry and the title show that time, the records file must read, and no temporary may outlive the
# next copy's start.
# Usage: scripts/stress_saves.sh [RACES] [KILLS]   (default 300 and 200; the game from $KESTRELON, else
# build/game/kestrelon)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
races="${1:-300}"
kills="${2:-200}"
game="${KESTRELON:-$root/build/game/kestrelon}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
folder="$data/kestrelon"
mkdir -p "$work/a" "$work/b" "$work/check" "$folder"

menu=$'frames 2\ntap 320 240\nframes 2\nexpect-state menu\n'
play=$'tap 117 336\nframes 2\nexpect-state game\n'
printf 'answer no\n%s%sframes 30\nquit\n' "$menu" "$play" >"$work/a/run.txt"
printf 'answer no\n%stap 462 333\n%sframes 40\nquit\n' "$menu" "$play" >"$work/b/run.txt"
printf 'answer yes\nframes 1\n' >"$work/check/run.txt"
# A records file near the reader's limit, which every round must leave readable.
python3 - "$folder/records" <<'PY'
import sys
lines = ["kestrelon records 1\n"]
size = len(lines[0])
i = 0
while True:
    line = "classic %d upright %d 0 /gone/%s%d.jpg\n" % (i + 1, 1000 + i, "p" * 200, i)
    if size + len(line) > (1 << 20):
        break
    lines.append(line)
    size += len(line)
    i += 1
open(sys.argv[1], "w").write("".join(lines))
PY

run() {  # run FOLDER: the game on FOLDER/run.txt, its output in FOLDER/out.txt
  (cd "$1" && XDG_DATA_HOME="$data" exec "$game" --headless --script run.txt >out.txt 2>&1)
}

# Checks the folder after a round; prints a line and counts a failure for anything broken.
failures=0
checked=0
check() {
  checked=$((checked + 1))
  local status=0
  run "$work/check" || status=$?
  if ! python3 - "$folder" "$work/check/out.txt" "$status" <<'PY'; then
import os, re, sys
folder, out, status = sys.argv[1], open(sys.argv[2]).read(), int(sys.argv[3])
def fail(why):
    print("broken:", why); sys.exit(1)
game_path = os.path.join(folder, "puzzle_game")
if not os.path.exists(game_path):
    sys.exit(0)
game = open(game_path, "rb").read()
if status != 0 or "load the current incomplete puzzle" not in out:
    fail("the saved game did not resume (%d): %s" % (status, out[-300:]))
h = 0xCBF29CE484222325
for b in game:
    h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
tie = "saved-game %016x %d\n" % (h, len(game))
text = open(os.path.join(folder, "puzzle_time")).read() if os.path.exists(os.path.join(folder, "puzzle_time")) else ""
m = re.search(re.escape(tie) + r"played-ms (\d+)\nhints \d+\n(time-unknown\n)?", text)
if not text.startswith("kestrelon puzzle time 1\n") or not m:
    fail("the time file holds no entry for the saved game")
ms = int(m.group(1))
shown = re.search(r"title: .* - (\d+):(\d\d)\n", out)
if not shown or int(shown.group(1)) * 60 + int(shown.group(2)) not in (ms // 1000, (ms + 50) // 1000):
    fail("the title shows another time than the file's %d ms: %s" % (ms, shown.group(0) if shown else out))
records = open(os.path.join(folder, "records"), "rb").read()
if len(records) > (1 << 20) or not records.startswith(b"kestrelon records 1\n") or not records.endswith(b"\n"):
    fail("the records file would not read")
if any(".tmp-" in name for name in os.listdir(folder)):
    fail("a temporary outlived the next start")
PY
    failures=$((failures + 1))
  fi
}

for ((round = 1; round <= races; round++)); do
  run "$work/a" & first=$!
  run "$work/b" & second=$!
  wait "$first" || true
  wait "$second" || true
  check
done
echo "races: $races rounds of two copies quitting together, $failures broken"
racefailures=$failures

# How long a run takes here, so that the kills land around its save at the end.
span=
for _ in 1 2 3; do  # the shortest of three runs, so that few kills come after a copy has ended
  start=$(date +%s%N)
  run "$work/a" || true
  took=$(( ($(date +%s%N) - start) / 1000000 ))
  [ -z "$span" ] || [ "$took" -lt "$span" ] && span=$took
done
killed=0
for ((round = 1; round <= kills; round++)); do
  dir="$work/a"
  [ $((round % 2)) -eq 0 ] && dir="$work/b"
  (cd "$dir" && XDG_DATA_HOME="$data" exec "$game" --headless --script run.txt >out.txt 2>&1) & pid=$!
  # Anywhere from 40 % to 100 % of the shortest run: from the play before the save to the save itself.
  delay=$(( span * (40 + RANDOM % 61) / 100 ))
  sleep "$(awk -v ms="$delay" 'BEGIN { printf "%.3f", ms / 1000 }')"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
  wait "$pid" 2>/dev/null || true
  check
done
echo "kills: $kills rounds, $killed copies killed before they ended (a run takes ${span} ms), $((failures - racefailures)) broken"
echo "checked $checked times; $failures broken in all"
[ "$failures" -eq 0 ]
