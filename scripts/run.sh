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

# The display comes first: the first Wine program of a session (winepath
# too) starts the prefix's desktop on the display it finds, and a desktop
# started without one never shows a window.
headless=0
if [ -z "${DISPLAY:-}" ]; then
  headless=1
  start_xvfb
fi

# A Unix path in the Windows form Wine gives it (drive Z: is /), each name
# kept as given: winepath normalises a name's trailing dots and blanks away,
# and a locked folder's name ends in a dot. The part before the first such
# name goes through winepath, the names from there on are appended as they are.
windows_path() {
  local unix head="" name win
  local -a names=() rest=()
  unix=$(realpath -m -s -- "$1")
  IFS=/ read -r -a names <<<"${unix#/}"
  for name in "${names[@]}"; do
    if [ ${#rest[@]} -gt 0 ] || [[ $name == *[.\ ] ]]; then rest+=("$name"); else head+="/$name"; fi
  done
  win=$(winepath -w "${head:-/}" 2>/dev/null)
  for name in "${rest[@]}"; do win="${win%\\}\\$name"; done
  printf '%s' "$win"
}

args=()
if [ $# -gt 0 ]; then
  case "$1" in
    /*) args=("$(windows_path "$1")") ;;
    *)  args=("$1") ;;
  esac
fi

if [ $headless = 0 ]; then
  log "starting Talvenor.exe on $DISPLAY"
  exec wine "$RUN_DIR/Talvenor.exe" "${args[@]}"
fi

# Waits up to 10 s for the lock or the unlock tab and tells which, with the
# path it shows.
folder_tab() {
  local probe=$1 title=$2 tab="" box id
  for _ in $(seq 50); do
    tab=$(wine "$probe" tab "$title" 2>/dev/null | tr -d '\r') || true
    case $tab in 1|2) break ;; esac
    sleep 0.2
  done
  case $tab in
    1) box=加密_路径 ;;
    2) box=解密_路径 ;;
    *) echo "the window shows tab ${tab:-?}, not the lock or the unlock tab"; return ;;
  esac
  id=$(wine "$probe" form 2>/dev/null | tr -d '\r' | awk -F'|' -v name="$box" '$1 == name { print $2 }')
  echo "the window shows tab $tab with the path $(wine "$probe" text-id "$title" "$id" 2>/dev/null | tr -d '\r')"
}

title="OskaranTalvenor  [Power By Wendrith]"
wine "$RUN_DIR/Talvenor.exe" "${args[@]}" &
app=$!
probe="$BUILD/cmake/tests/e2e/probe.exe"
if ! wine "$probe" wait-window "$title" 30000 >/dev/null; then
  kill "$app" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  die "the window did not appear"
fi
# A folder opens the lock tab (the unlock tab for a locked one) once the
# window is up: the screenshot waits for that, and says what it shows.
if [ ${#args[@]} -gt 0 ]; then log "$(folder_tab "$probe" "$title")"; fi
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
