#!/usr/bin/env bash
# Builds Talvenor.exe and starts it under Wine from build/run. With DISPLAY
# set it opens on that display and waits until it is closed; without one it
# runs on a private Xvfb, saves a screenshot, closes it again and prints the
# screenshot's path.
# Usage: scripts/run.sh [FOLDER]   (FOLDER is passed on as the first argument)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$ROOT/scripts/xvfb.sh"

bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh" --target Talvenor probe

RUN_DIR="$BUILD/run"
mkdir -p "$RUN_DIR"
cp "$BUILD/cmake/app/Talvenor.exe" "$RUN_DIR/Talvenor.exe"
export WINEPREFIX="$BUILD/wine/user"
# A prefix made from an older template is made anew (it carries the
# template's version in .ready).
if [ "$(cat "$WINEPREFIX/.ready" 2>/dev/null)" != "$(cat "$WINE_TEMPLATE/.ready")" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  cp -a "$WINE_TEMPLATE/." "$WINEPREFIX/"
fi

args=()
if [ $# -gt 0 ]; then
  # A Unix path becomes the Windows path Wine gives it (drive Z: is /).
  case "$1" in
    /*) args=("$(winepath -w "$1" 2>/dev/null)") ;;
    *)  args=("$1") ;;
  esac
fi

if [ -n "${DISPLAY:-}" ]; then
  log "starting Talvenor.exe on $DISPLAY"
  exec wine "$RUN_DIR/Talvenor.exe" "${args[@]}"
fi

start_xvfb
title="OskaranTalvenor  [Power By Wendrith]"
wine "$RUN_DIR/Talvenor.exe" "${args[@]}" &
app=$!
probe="$BUILD/cmake/tests/e2e/probe.exe"
if ! wine "$probe" wait-window "$title" 30000 >/dev/null; then
  kill "$app" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  die "the window did not appear"
fi
sleep 1
mkdir -p "$BUILD/screenshots"
shot="$BUILD/screenshots/run.png"
import -window root "$shot"
wine "$probe" close "$title" >/dev/null || true
# Only the program is waited for, never the Xvfb (which the exit trap ends),
# and not for ever: a window that will not close is ended with its server.
for _ in $(seq 50); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.2
done
wineserver -k 2>/dev/null || true
wait "$app" 2>/dev/null || true
log "screenshot of the window: $shot"
echo "$shot"
