#!/usr/bin/env bash
# Measures the CPU the game window uses while nobody touches it: starts the game (on a private virtual
# display when there is none), optionally presses keys to reach a screen, waits for it to settle, then
# reads the process's CPU time over a window of seconds and prints it as a share of one core.
#
#   scripts/idle-cpu.sh [-g GAME] [-w SECONDS] [-k "KEYS"] [-s PICTURE] [-- GAME ARGUMENTS...]
#
#   -g GAME      the program (default build/release/diceworlds)
#   -w SECONDS   how long to measure (default 20)
#   -k KEYS      X key names pressed one by one, 3 s apart, before measuring (e.g. "Return Return" goes
#                from the splash to the first stage's board page)
#   -s PICTURE   also saves what the window showed while measured (a PNG; needs imagemagick)
# Needs xdotool, and Xvfb when no display is set (scripts/install-deps.sh installs both).
set -eu
game=build/release/diceworlds
seconds=20
keys=""
picture=""
while [ $# -gt 0 ]; do
  case "$1" in
    -g) game=$2; shift 2 ;;
    -w) seconds=$2; shift 2 ;;
    -k) keys=$2; shift 2 ;;
    -s) picture=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: scripts/idle-cpu.sh [-g GAME] [-w SECONDS] [-k KEYS] [-- GAME ARGUMENTS...]" >&2; exit 2 ;;
  esac
done
command -v xdotool >/dev/null || { echo "idle-cpu: xdotool is missing (scripts/install-deps.sh)" >&2; exit 2; }
data=$(mktemp -d)
cleanup() { [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null; rm -rf "$data"; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "idle-cpu: no display and no Xvfb" >&2; exit 2; }
  for n in $(seq 150 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { export DISPLAY=":$n"; break; }
  done
  Xvfb "$DISPLAY" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  ready=""
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && { ready=1; break; }; sleep 0.1; done
  [ -n "$ready" ] || { echo "idle-cpu: the virtual display $DISPLAY did not start" >&2; exit 1; }
fi
"$game" --data-dir "$data" "$@" >"$data/game.log" 2>&1 &
pid=$!
win=""
for _ in $(seq 100); do
  win=$(xdotool search --pid "$pid" 2>/dev/null | tail -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "idle-cpu: the game opened no window" >&2; cat "$data/game.log" >&2; exit 1; }
# The game pauses while its window is not focused; it must have the focus to be measured running.
xdotool windowfocus --sync "$win" 2>/dev/null || true
sleep 4
for key in $keys; do xdotool key --window "$win" "$key"; sleep 3; done
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
[ -z "$picture" ] || import -window "$win" "$picture"
awk -v a="$before" -v b="$after" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle CPU: %.1f%% of one core over %d s\n", (b - a) / hz / s * 100, s }'
