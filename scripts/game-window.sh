# Sourced by the scripts that drive the game's real window (scripted-play.sh, window-cpu.sh).
# Waits up to 20 s for the window of the game with pid $1 and puts its id in WINDOW.
wait_for_game_window() {
  WINDOW=""
  for _ in $(seq 100); do
    WINDOW="$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1)"
    [ -n "$WINDOW" ] && return 0
    sleep 0.2
  done
  echo "the game's window never appeared" >&2
  exit 1
}
