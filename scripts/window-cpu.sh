#!/usr/bin/env bash
# Measures the CPU the real game window takes in one state (the main menu at rest, level 1 under
# its tutorial card, a cube rolling to and fro) at a given pixel scale.
set -u

usage() {
  cat <<'EOF'
usage: scripts/window-cpu.sh STATE [--scale N] [--seconds S] [--binary PATH]

STATE is menu (the main menu at rest), card (campaign level 1 with its tutorial card) or
rolling (builtin level 30 with its cube rolling down and up again without end). Starts tirvo in
a fresh data folder on $DISPLAY, sizes its window to 320N x 568N (N = 1, 2 or 3; default 2),
brings it to STATE, then reads the process's user and system time from /proc over S seconds
(default 10) and prints one line:

  cpu STATE SCALE PERCENT_OF_ONE_CORE

Exits 1 with a one-line reason when the game or its window cannot be found, 2 on a bad
command line. Needs xdotool.
EOF
}

[ $# -ge 1 ] || { usage >&2; exit 2; }
case "$1" in
  -h|--help) usage; exit 0 ;;
  menu|card|rolling) STATE="$1"; shift ;;
  *) echo "unknown state '$1': menu, card or rolling" >&2; exit 2 ;;
esac
SCALE=2 SECONDS_=10
BINARY="$(dirname "$0")/../build/release/tirvo"
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || { echo "$1 needs a value" >&2; exit 2; }
  case "$1" in
    --scale) SCALE="$2" ;; --seconds) SECONDS_="$2" ;; --binary) BINARY="$2" ;;
    *) echo "unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift 2
done
[[ "$SCALE" =~ ^[123]$ ]] || { echo "--scale must be 1, 2 or 3, not '$SCALE'" >&2; exit 2; }
[[ "$SECONDS_" =~ ^[0-9]+$ ]] && [ "$SECONDS_" -gt 0 ] || { echo "--seconds must be a whole number above 0" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: start an X server (e.g. Xvfb) and set DISPLAY" >&2; exit 1; }
[ -x "$BINARY" ] || { echo "no game binary at $BINARY" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }

DATA="$(mktemp -d)"
ARGS=(--data-dir "$DATA")
[ "$STATE" = rolling ] && ARGS+=(--level builtin:30)
SDL_AUDIODRIVER=dummy "$BINARY" "${ARGS[@]}" >/dev/null 2>&1 &
GAME=$!
finish() {
  kill "$GAME" 2>/dev/null && wait "$GAME" 2>/dev/null
  rm -rf "$DATA"
}
trap finish EXIT
trap "exit 1" INT TERM

# shellcheck source=scripts/game-window.sh
. "$(dirname "$0")/game-window.sh"
wait_for_game_window "$GAME"
xdotool windowsize "$WINDOW" $((320 * SCALE)) $((568 * SCALE))
sleep 1
click() { xdotool mousemove --window "$WINDOW" $(($1 * SCALE)) $(($2 * SCALE)) click 1; }

case "$STATE" in
  menu)
    sleep 6; click 160 364        # "not now" on the sign-in window
    sleep 5 ;;
  card)
    sleep 6; click 160 364
    sleep 3; click 160 272        # levels
    sleep 3; click 70 167         # level 1
    sleep 9 ;;                    # its intro, then play under the card
  rolling)
    sleep 5
    ( while kill -0 "$GAME" 2>/dev/null; do
        xdotool key --window "$WINDOW" s; sleep 2
        xdotool key --window "$WINDOW" w; sleep 2
      done ) &
    ROLLER=$!
    sleep 2 ;;
esac

ticks() { awk '{ print $14 + $15 }' "/proc/$GAME/stat" 2>/dev/null; }
t0=$(ticks) s0=$(date +%s.%N)
sleep "$SECONDS_"
t1=$(ticks) s1=$(date +%s.%N)
[ -n "$t0" ] && [ -n "$t1" ] || { echo "the game ended on its own" >&2; exit 1; }
[ "$STATE" = rolling ] && kill "$ROLLER" 2>/dev/null
awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$(getconf CLK_TCK)" -v st="$STATE" -v sc="$SCALE" \
  'BEGIN { printf "cpu %s %dx %.1f\n", st, sc, 100 * (b - a) / hz / (e - s) }'
