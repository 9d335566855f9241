#!/usr/bin/env bash
# Runs every test through ctest; real-window tests get a private Xvfb display when none is set.
set -euo pipefail
build=${1:-build/release}
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then disp=":$n"; break; fi
  done
  # Tall enough for the portrait window at 2x (640 x 1136) with room to spare.
  Xvfb "$disp" -screen 0 1600x1600x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  trap 'kill $xpid 2>/dev/null || true' EXIT
  export DISPLAY=$disp
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${disp#:}" ] && break; sleep 0.1; done
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 900
