#!/usr/bin/env bash
# The CPU share of the desktop game sitting idle in a real X window (a virtual X server): the main menu and a
# game screen of 256 pieces, each over 10 seconds, then a piece dragged for as long, which must still show every
# frame, in the window at twice the view's size and again with the window filling the screen, as a maximised
# one, where the view is smoothed to 1440 x 1080; then the same for a large puzzle of 1,000 pieces on the table.
#
#   bash bench/idle_cpu.sh [PROGRAM]     (default build-rel/game/kestrelon; IDLE_SECONDS=10 to change)
#
# Needs xvfb and xdotool (scripts/install-deps.sh installs them). Not a test: the figures depend on the machine.
set -euo pipefail

program=$(realpath "${1:-build-rel/game/kestrelon}")
seconds=${IDLE_SECONDS:-10}
[ -x "$program" ] || { echo "no program at $program: build it first (see README, Benchmarks)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A desktop of its own: a full-HD screen, so the window opens at twice the view's size.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# The player's files, lock and settings stay in the work folder, away from any game already running.
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME XDG_CONFIG_HOME

clock_ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks (fields 14 and 15 of its stat line, counted after the name).
cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }
  read -r -a fields <<<"$stat"
  echo $((fields[11] + fields[12]))
}

# Prints the share of one core the game used while COMMAND (or, without one, nothing) ran for $seconds.
measure() {
  local label=$1
  shift
  local t0 t1 w0 w1
  t0=$(cpu_ticks "$game_pid")
  w0=$(date +%s.%N)
  if [ $# -gt 0 ]; then "$@"; else sleep "$seconds"; fi
  t1=$(cpu_ticks "$game_pid")
  w1=$(date +%s.%N)
  awk -v label="$label" -v t="$((t1 - t0))" -v hz="$clock_ticks" -v w0="$w0" -v w1="$w1" \
    'BEGIN { printf "%-32s %5.1f%% of a core\n", label, 100 * t / hz / (w1 - w0) }'
}

start_game() {
  "$program" "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
}

stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

# The game's window once it is mapped and stays; SDL may map and drop a window of the same name on the way.
game_window() {
  local window
  for _ in $(seq 50); do
    sleep 0.2
    window=$(xdotool search --onlyvisible --name '^kestrelon' 2>/dev/null | tail -n 1) || continue
    sleep 0.2
    [ -n "$window" ] && xdotool getwindowgeometry "$window" >/dev/null 2>&1 && { echo "$window"; return; }
  done
  echo "the game's window did not appear:" >&2
  cat "$work/game.log" >&2
  exit 1
}

# The window point showing view point (X, Y): the view keeps its shape, as large as the window allows and
# centred between bars, whatever size the window has.
view_point() {
  local window=$1 x=$2 y=$3 width height
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if ((WIDTH * 480 >= HEIGHT * 640)); then
    height=$HEIGHT width=$((HEIGHT * 640 / 480))
  else
    width=$WIDTH height=$((WIDTH * 480 / 640))
  fi
  echo "$(((WIDTH - width) / 2 + x * width / 640)) $(((HEIGHT - height) / 2 + y * height / 480))"
}

click_view() {
  local window=$1
  read -r x y < <(view_point "$@")
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

# Holds what lies at window point (X, Y) and moves it back and forth, one step each 20 ms (a frame), for
# $seconds: whole half-second rounds, so what was held is let go where it was picked up, for the next drag.
drag_at() {
  local window=$1 x=$2 y=$3 steps=$((seconds * 50)) moves=()
  for ((i = 0; i < steps; ++i)); do
    if (((i / 25) % 2 == 0)); then moves+=(mousemove_relative -- 4 2); else moves+=(mousemove_relative -- -4 -2); fi
    moves+=(sleep 0.02)
  done
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1 "${moves[@]}" mouseup 1
}

# Drags the piece at view point (160, 180), amid a place of the spread grid, so a piece lies there however the
# pieces were shuffled.
drag_piece() {
  local window=$1
  drag_at "$window" $(view_point "$window" 160 180)
}

# The window over the whole screen, as a window manager maximises it; the game redraws at the new size.
fill_screen() {
  local window=$1
  xdotool windowmove "$window" 0 0 windowsize "$window" 1920 1080
  sleep 1
}

echo "kestrelon idle CPU, $seconds s each, $(basename "$program") on an Xvfb display"

# The main menu: the intro is skipped with a click, then the game is left alone.
start_game
window=$(game_window)
sleep 1
click_view "$window" 320 240
sleep 2
measure "main menu, idle"
stop_game

# A puzzle of 256 pieces (classic style, 16 x 16), made with clicks on the main menu.
start_game
window=$(game_window)
sleep 1
click_view "$window" 320 240   # skips the intro
sleep 1
click_view "$window" 512 333   # classic pieces
for _ in $(seq 25); do click_view "$window" 615 388; done   # more pieces, up to 16 x 16
sleep 0.5
click_view "$window" 117 336   # PLAY
sleep 3
measure "game of 256 pieces, idle"
measure "game of 256 pieces, a drag at 2x" drag_piece "$window"
fill_screen "$window"
measure "game of 256 pieces, maximised drag" drag_piece "$window"
stop_game

# A large puzzle of 1,000 pieces of the cats' large drawing, opened from the command line. The drag holds what
# lies at 200/640 of the window's width and 200/480 of its height: a piece, or the table, which it then pans;
# both draw every frame.
start_game --pieces 1000 "$(dirname "$program")/large/cats.png"
window=$(game_window)
sleep 4
measure "large puzzle of 1000, idle"
eval "$(xdotool getwindowgeometry --shell "$window")"
measure "large puzzle of 1000, a drag" drag_at "$window" $((200 * WIDTH / 640)) $((200 * HEIGHT / 480))
stop_game
