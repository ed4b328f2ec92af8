#!/usr/bin/env bash
# Builds Talvenor.exe and starts it under Wine from build/run. With DISPLAY
# set it opens on that display and waits until it is closed; without one it
# runs on a private Xvfb, saves a screenshot, closes it again and prints the
# screenshot's path.
# A message box the program shows at start (a file given for a folder) is
# read out, shown in the screenshot and answered.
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

# The message box showing, if any, as "a message box (TITLE): TEXT"; it is
# left open.
message_box() {
  local out box_title box_text
  out=$(wine "$1" messages 0 keep 2>/dev/null | tr -d '\r') || return 1
  box_title=$(sed -n 's/^title=//p' <<<"$out" | head -n 1)
  box_text=$(sed -n 's/^text=//p' <<<"$out" | head -n 1 | sed 's/\\r\\n/ /g; s/\\\\/\\/g')
  printf 'a message box (%s): %s' "$box_title" "$box_text"
}

# The tabs by the names their captions show.
TAB_NAMES=(开始 加密 解密 改密 设置 关于)
tab_name() { case $1 in [0-5]) printf '%s' "${TAB_NAMES[$1]}" ;; *) printf '%s' "$1" ;; esac; }

# Waits up to 10 s for the lock or the unlock tab, or for a message box (a
# file, not a folder, was given), and says which, with the path the tab shows
# or the message's title and text. A message box is left open for the
# screenshot.
folder_tab() {
  local probe=$1 title=$2 tab="" box id out until=$((SECONDS + 10))
  while [ $SECONDS -lt $until ]; do
    if out=$(message_box "$probe"); then echo "the window shows $out"; return; fi
    tab=$(wine "$probe" tab "$title" 2>/dev/null | tr -d '\r') || true
    case $tab in 1|2) break ;; esac
    sleep 0.2
  done
  case $tab in
    1) box=加密_路径 ;;
    2) box=解密_路径 ;;
    '') echo "the window shows no tab"; return ;;
    *) echo "the window shows the tab $(tab_name "$tab"), not $(tab_name 1) or $(tab_name 2)"; return ;;
  esac
  id=$(wine "$probe" form 2>/dev/null | tr -d '\r' | awk -F'|' -v name="$box" '$1 == name { print $2 }')
  echo "the window shows the tab $(tab_name "$tab") with the path $(wine "$probe" text-id "$title" "$id" 2>/dev/null | tr -d '\r')"
}

title="OskaranTalvenor  [Power By Wendrith]"
wine "$RUN_DIR/Talvenor.exe" "${args[@]}" &
app=$!
probe="$BUILD/cmake/tests/e2e/probe.exe"
# The first argument is routed before the window shows: a message box about
# it comes first, and the window stays hidden until it is answered.
appeared=0 until=$((SECONDS + 30))
while [ $SECONDS -lt $until ]; do
  if wine "$probe" wait-window "$title" 1000 2>/dev/null | grep -q ' visible'; then appeared=1; break; fi
  if wine "$probe" messages 0 keep >/dev/null 2>&1; then appeared=1; break; fi
done
if [ $appeared = 0 ]; then
  kill "$app" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  die "the window did not appear"
fi
# A folder opens the lock tab (the unlock tab for a locked one) once the
# window is up: the screenshot waits for that, and says what it shows.
if [ ${#args[@]} -gt 0 ]; then
  log "$(folder_tab "$probe" "$title")"
elif shown=$(message_box "$probe"); then
  log "the program shows $shown"
fi
sleep 1
mkdir -p "$BUILD/screenshots"
shot="$BUILD/screenshots/run.png"
import -window root "$shot"
# A message box holds the window's thread in its own loop: OK first, then
# the window can be closed.
wine "$probe" messages 0 >/dev/null 2>&1 || true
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
