#!/usr/bin/env bash
# Plays the real game in an X window for a while (menus, campaign levels, random levels) and
# samples its resident memory, so a long session's growth can be read off one table.
set -u

usage() {
  cat <<'EOF'
usage: scripts/scripted-play.sh [--minutes N] [--every-s S] [--binary PATH] [--data-dir DIR]
                                [--levels K]

Starts tirvo in a fresh data folder on $DISPLAY (an X server the caller started, e.g. Xvfb),
then until N minutes (default 30) have passed: rests on the main menu, plays the next K
campaign levels (default 15, a multiple of 3; from level 1 again after the last) in a row by
their known solutions, and plays five random levels with
random rolls, each with a new level, then goes back to the menu. Every S seconds (default 120)
and at the end it prints one line:

  sample SECONDS RSS_MB PHASE

and a last line "levels N random M" (campaign levels solved, random levels played). Exits 1
with a one-line reason when the game or its window cannot be found, 2 on a bad command line.
Needs xdotool and ImageMagick's import.
EOF
}

MINUTES=30 EVERY=120 LEVELS=15 FIRST=1
BINARY="$(dirname "$0")/../build/release/tirvo"
DATA=""
while [ $# -gt 0 ]; do
  case "$1" in
    -h|--help) usage; exit 0 ;;
    --minutes|--every-s|--levels|--binary|--data-dir)
      [ $# -ge 2 ] || { echo "$1 needs a value" >&2; exit 2; }
      case "$1" in
        --minutes) MINUTES="$2" ;; --every-s) EVERY="$2" ;; --levels) LEVELS="$2" ;;
        --binary) BINARY="$2" ;; --data-dir) DATA="$2" ;;
      esac
      shift 2 ;;
    *) echo "unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done
for n in "$MINUTES" "$EVERY" "$LEVELS"; do
  [[ "$n" =~ ^[0-9]+$ ]] && [ "$n" -gt 0 ] || { echo "'$n' is not a whole number above 0" >&2; exit 2; }
done
[ $((LEVELS % 3)) = 0 ] || { echo "--levels must be a multiple of 3, not $LEVELS" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: start an X server (e.g. Xvfb :83) and set DISPLAY" >&2; exit 1; }
[ -x "$BINARY" ] || { echo "no game binary at $BINARY" >&2; exit 1; }
for t in xdotool import; do
  command -v "$t" >/dev/null || { echo "$t is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

OWN_DATA=0
if [ -z "$DATA" ]; then DATA="$(mktemp -d)"; OWN_DATA=1; fi
mapfile -t SOLUTIONS < <("$BINARY" level list | awk '{print $NF}')
# The list can scroll no further than this level's row to its top.
LAST_ON_TOP=$(( ${#SOLUTIONS[@]} - 18 )) SCROLLED=0

SDL_AUDIODRIVER=dummy "$BINARY" --data-dir "$DATA" >/dev/null 2>&1 &
GAME=$!
finish() {
  kill "$GAME" 2>/dev/null && wait "$GAME" 2>/dev/null
  [ "$OWN_DATA" = 1 ] && rm -rf "$DATA"
}
trap finish EXIT
trap "exit 1" INT TERM

# shellcheck source=scripts/game-window.sh
. "$(dirname "$0")/game-window.sh"
wait_for_game_window "$GAME"

# The 320 x 568 view lies letterboxed and centred in the window.
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
SCALE=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 320; if (h / 568 < s) s = h / 568; print s }')
LEFT=$(awk -v w="$WIDTH" -v s="$SCALE" 'BEGIN { print (w - 320 * s) / 2 }')
TOP=$(awk -v h="$HEIGHT" -v s="$SCALE" 'BEGIN { print (h - 568 * s) / 2 }')
wx() { awk -v x="$1" -v s="$SCALE" -v l="$LEFT" 'BEGIN { printf "%d", l + x * s }'; }
wy() { awk -v y="$1" -v s="$SCALE" -v t="$TOP" 'BEGIN { printf "%d", t + y * s }'; }

click() { xdotool mousemove --window "$WINDOW" "$(wx "$1")" "$(wy "$2")" click 1; }
key() { xdotool key --window "$WINDOW" "$1"; }
# "R G B" of the view point (x, y).
pixel() {
  timeout -k 1 5 import -window "$WINDOW" -crop "1x1+$(wx "$1")+$(wy "$2")" -depth 8 txt:- 2>/dev/null |
    sed -n 's/^0,0: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}
red() {
  read -r r g b <<<"$(pixel "$1" "$2")"
  [ -n "${r:-}" ] && [ "$r" -gt 192 ] && [ "$g" -lt 128 ] && [ "$b" -lt 128 ]
}
# Play has begun once a direction indicator's dark arrow shows in its disc.
playing() {
  local p
  for p in "44 88" "160 120" "276 88" "294 546" "100 546" "36 520"; do
    read -r r g _ <<<"$(pixel $p)"
    [ -n "${r:-}" ] && [ "$r" -lt 144 ] && [ "$g" -lt 144 ] && return 0
  done
  return 1
}
wait_playing() {
  local i
  for i in $(seq "${1:-60}"); do playing && return 0; sleep 0.25; done
  return 1
}

START=$(date +%s) PHASE=start NEXT_SAMPLE=$((MINUTES * 60)) SOLVED=0 RANDOM_PLAYED=0
sample() {
  local now rss
  now=$(( $(date +%s) - START ))
  rss=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$GAME/status" 2>/dev/null)
  [ -n "$rss" ] || { echo "the game ended on its own" >&2; exit 1; }
  echo "sample $now $rss $PHASE"
  NEXT_SAMPLE=$(( now + EVERY ))
}
due() { [ $(( $(date +%s) - START )) -ge "$NEXT_SAMPLE" ] && sample; true; }
over() { [ $(( $(date +%s) - START )) -ge $(( MINUTES * 60 )) ]; }
pause() { sleep "$1"; due; }

# Drags the level list up by n rows of 80 (down when n < 0), slowly and held still before the
# release so it does not fling on.
scroll_rows() {
  local n=$1 step from
  while [ "$n" -ne 0 ]; do
    step=$(( n > 3 ? 3 : (n < -3 ? -3 : n) ))
    from=$(( step > 0 ? 470 : 230 ))
    xdotool mousemove --window "$WINDOW" "$(wx 160)" "$(wy $from)" mousedown 1
    for k in 1 2 3 4 5 6 7 8; do
      xdotool mousemove --window "$WINDOW" "$(wx 160)" "$(wy $(( from - step * 10 * k )))"
      sleep 0.05
    done
    sleep 0.4
    xdotool mouseup 1
    sleep 0.3
    n=$(( n - step ))
  done
  sleep 1
}

# Letters of a solution as the game's keys.
declare -A KEY_OF=([L]=q [U]=w [B]=e [F]=a [D]=s [R]=d)
ROLLS=(q w e a s d)

# The sign-in window at the first start (after the loading picture): "not now".
for _ in $(seq 120); do red 56 308 && break; sleep 0.25; done
red 56 308 || { echo "the sign-in window never showed" >&2; exit 1; }
sleep 0.5
click 160 364
sleep 2
sample

while ! over; do
  PHASE=menu; pause 10
  over && break

  PHASE=campaign
  # The list keeps its scroll, so it is dragged from where it was left to put the row of the
  # first level to play on top (K a multiple of three keeps that level in the first column).
  last=$((FIRST + LEVELS - 1))
  [ "$last" -le "$LAST_ON_TOP" ] || { FIRST=1; last=$LEVELS; }
  click 160 272            # levels
  pause 2.5
  scroll_rows $(( (FIRST - 1) / 3 - SCROLLED ))
  SCROLLED=$(( (FIRST - 1) / 3 ))
  click 70 167             # the top row's first tile
  for ((level = FIRST; level <= last; ++level)); do
    wait_playing 80 || break
    sleep 1                # the indicators settle before the stage takes keys
    solution="${SOLUTIONS[level - 1]}"
    # A key during a roll goes unheard: each waits out its run's rolls (ten frames at 30 Hz).
    mapfile -t rolls < <("$BINARY" level play "builtin:$level" --swipes "$solution" | grep -o '"rolls":[0-9]*' | cut -d: -f2)
    for ((i = 0; i < ${#solution}; ++i)); do
      key "${KEY_OF[${solution:i:1}]}"
      sleep "$(awk -v n="${rolls[i]:-6}" 'BEGIN { print n / 3 + 0.5 }')"
    done
    # Solved, the indicators go with the closing animation; still there, the roll went astray.
    for _ in $(seq 40); do playing || break; sleep 0.25; done
    playing && break
    SOLVED=$((SOLVED + 1))
    pause 1
    over && break
  done
  FIRST=$((level > last ? last + 1 : level))
  key Escape; pause 2       # to the list
  key Escape; pause 2       # to the menu
  over && break

  PHASE=random
  for _ in 1 2 3; do
    click 100 356          # random
    pause 6
    red 100 434 && break
  done
  for _ in 1 2 3 4 5; do
    red 100 434 || break   # the random menu's play button, unless a solve moved us on
    click 160 434
    wait_playing 60 || break
    sleep 1
    for _ in $(seq 24); do key "${ROLLS[RANDOM % 6]}"; sleep 0.4; done
    RANDOM_PLAYED=$((RANDOM_PLAYED + 1))
    pause 1
    key Escape; pause 2     # back to the random menu (or on, when the level was solved)
    click 160 494          # new level
    pause 3
    over && break
  done
  click 32 38; pause 2     # back to the main menu
done

PHASE=end
sample
echo "levels $SOLVED random $RANDOM_PLAYED"
