#!/usr/bin/env bash
# Runs every test through ctest; real-window tests get a private Xvfb display when none is set.
set -euo pipefail
build=${1:-build/release}
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  # Xvfb picks a free display itself (-displayfd), so runs started at the same moment never
  # share one. Tall enough for the portrait window at 2x (640 x 1136) with room to spare.
  dispfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1600x24 -nolisten tcp 3>"$dispfile" >/dev/null 2>&1 &
  xpid=$!
  trap 'kill $xpid 2>/dev/null || true; rm -f "$dispfile"' EXIT
  for _ in $(seq 100); do [ -s "$dispfile" ] && break; sleep 0.1; done
  n=$(tr -dc '0-9' <"$dispfile")
  if [ -z "$n" ]; then echo "run-tests: Xvfb did not start" >&2; exit 1; fi
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 900
