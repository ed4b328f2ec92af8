#!/usr/bin/env bash
# Prints the benchmark figures; asserts nothing and is not one of the tests.
#   - start-up of Talvenor.exe until its window is visible, against two bare
#     Win32 programs that only open a window (one without a manifest, one with
#     the program's manifest and common controls 6), in the same run under
#     the same Wine (medians of RUNS starts each, and their ratios); beside
#     them three floors: the bare window holding as many plain controls as the
#     form, the program's own window alone with every tab's controls made, and
#     the same window as the program starts it, with only the first tab's (no
#     skin, no start-up steps), which the program's start is held against;
#   - a first start (the three carried files are written) against a later one;
#   - one lock plus unlock for folders of 0, 1,000, 10,000 and 100,000 files,
#     against making two new files in the same folder (what a checked lock
#     and unlock must pay under Wine: each new name reads the whole folder);
#   - the executable's size;
# and the machine it ran on. Builds what it measures (the executable, the
# probe and the yardsticks) and starts its own Xvfb.
# Usage: scripts/bench.sh [RUNS] [start|lock]   (RUNS default 15; "start":
# the start-up and the size alone, without the lock benchmark; "lock": the
# lock benchmark alone, RUNS unused)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$ROOT/scripts/xvfb.sh"

RUNS="${1:-15}"
ONLY="${2:-}"
case "$ONLY" in "" | start | lock) ;; *) die "usage: scripts/bench.sh [RUNS] [start|lock]" ;; esac
# BENCH_BEFORE=path/to/an/older/Talvenor.exe starts that one too, in the same
# interleaved rounds, so that a change is judged against the same yardsticks.
BEFORE="${BENCH_BEFORE:-}"
CM="$BUILD/cmake"
EXE="$CM/app/Talvenor.exe"
PROBE="$CM/tests/e2e/probe.exe"
MINIMAL="$CM/tests/bench/minimal_window.exe"
MINIMAL_CC="$CM/tests/bench/minimal_window_cc.exe"
MINIMAL_CONTROLS="$CM/tests/bench/minimal_window_controls.exe"
FORM_WINDOW="$CM/tests/bench/form_window.exe"
FIRST_PAGE="$CM/tests/bench/first_page_window.exe"
LOCK_BENCH="$CM/tests/bench/lock_bench.exe"
TITLE="OskaranTalvenor  [Power By Wendrith]"
# A build made by scripts/run.sh holds the executable and the probe alone.
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh" --target Talvenor probe minimal_window minimal_window_cc minimal_window_controls \
  form_window first_page_window lock_bench >&2
for f in "$EXE" "$PROBE" "$MINIMAL" "$MINIMAL_CC" "$MINIMAL_CONTROLS" "$FORM_WINDOW" "$FIRST_PAGE" "$LOCK_BENCH"; do
  [ -f "$f" ] || die "missing $f after the build"
done
[ -f "$WINE_TEMPLATE/.ready" ] || die "no template Wine prefix; run scripts/setup.sh"

work="$(mktemp -d "$BUILD/benchXXXXXX")"
export WINEPREFIX="$work/prefix"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap 'cleanup; kill ${XVFB_PID:-} 2>/dev/null || true' EXIT
cp -a "$WINE_TEMPLATE/." "$WINEPREFIX/"
start_xvfb
trap 'cleanup; kill ${XVFB_PID:-} 2>/dev/null || true' EXIT

winpath() { local p="${1//\//\\}"; printf 'Z:%s' "$p"; }
median() { sort -n | awk '{v[NR]=$1} END {if (NR) printf "%.1f", (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
lowest() { sort -n | head -n 1; }

app="$work/app" minimal="$work/minimal" form="$work/form"
mkdir -p "$app" "$minimal" "$form"
cp "$EXE" "$app/Talvenor.exe"
if [ -n "$BEFORE" ]; then
  [ -f "$BEFORE" ] || die "missing $BEFORE"
  mkdir -p "$work/before"
  cp "$BEFORE" "$work/before/Talvenor.exe"
fi
cp "$MINIMAL" "$minimal/minimal_window.exe"
cp "$MINIMAL_CC" "$minimal/minimal_window_cc.exe"
cp "$MINIMAL_CONTROLS" "$minimal/minimal_window_controls.exe"
cp "$FORM_WINDOW" "$form/form_window.exe"
cp "$FIRST_PAGE" "$form/first_page_window.exe"
carried=(SkinH_EL.dll skin.she gy.swf 配置文件.ini)

# One wineserver for the whole run, so that no start pays for launching it.
wineserver -p
time_start() {  # TITLE EXE: milliseconds until the window is visible
  wine "$PROBE" time-start "$1" "$(winpath "$2")" 2>/dev/null | tr -d '\r' | awk '/^ms /{print $2}'
}
startup() {
  # Warm up Wine's own start-up (fonts, registry, the desktop) once for both.
  time_start Minimal "$minimal/minimal_window.exe" >/dev/null
  time_start Minimal "$minimal/minimal_window_cc.exe" >/dev/null
  time_start Minimal "$minimal/minimal_window_controls.exe" >/dev/null
  time_start "$TITLE" "$form/form_window.exe" >/dev/null
  time_start "$TITLE" "$form/first_page_window.exe" >/dev/null
  time_start "$TITLE" "$app/Talvenor.exe" >/dev/null
  [ -n "$BEFORE" ] && time_start "$TITLE" "$work/before/Talvenor.exe" >/dev/null

  : >"$work/minimal.ms"; : >"$work/minimal_cc.ms"; : >"$work/controls.ms"; : >"$work/form.ms"; : >"$work/page.ms"; : >"$work/first.ms"; : >"$work/later.ms"
  : >"$work/before_first.ms"; : >"$work/before_later.ms"
  for ((i = 0; i < RUNS; i++)); do
    time_start Minimal "$minimal/minimal_window.exe" >>"$work/minimal.ms"
    time_start Minimal "$minimal/minimal_window_cc.exe" >>"$work/minimal_cc.ms"
    time_start Minimal "$minimal/minimal_window_controls.exe" >>"$work/controls.ms"
    time_start "$TITLE" "$form/form_window.exe" >>"$work/form.ms"
    time_start "$TITLE" "$form/first_page_window.exe" >>"$work/page.ms"
    (cd "$app" && rm -f "${carried[@]}")
    time_start "$TITLE" "$app/Talvenor.exe" >>"$work/first.ms"
    time_start "$TITLE" "$app/Talvenor.exe" >>"$work/later.ms"
    if [ -n "$BEFORE" ]; then
      (cd "$work/before" && rm -f "${carried[@]}")
      time_start "$TITLE" "$work/before/Talvenor.exe" >>"$work/before_first.ms"
      time_start "$TITLE" "$work/before/Talvenor.exe" >>"$work/before_later.ms"
    fi
  done
  m_min="$(median <"$work/minimal.ms")"
  m_cc="$(median <"$work/minimal_cc.ms")"
  m_controls="$(median <"$work/controls.ms")"
  m_form="$(median <"$work/form.ms")"
  m_page="$(median <"$work/page.ms")"
  m_first="$(median <"$work/first.ms")"
  m_later="$(median <"$work/later.ms")"
  [ "$(wc -l <"$work/later.ms")" = "$RUNS" ] || die "some starts gave no time"
}
[ "$ONLY" = lock ] || startup

# Folders for the lock benchmark, made from the Unix side (fast); no dot in
# any path, which would send it to the unlock tab.
lockargs=()
lock_sizes=(0 1000 10000 100000)
[ "$ONLY" = start ] && lock_sizes=()
for n in "${lock_sizes[@]}"; do
  d="$work/files$n"
  mkdir -p "$d"
  python3 - "$d" "$n" <<'EOF'
import os, sys
d, n = sys.argv[1], int(sys.argv[2])
for i in range(n):
    with open(os.path.join(d, "file%d.txt" % i), "wb") as f:
        f.write(b"some content\r\n")
EOF
  lockargs+=("$n=$(winpath "$d")")
done
lock_out="(not run: start-up alone was asked for)"
[ "$ONLY" = start ] || lock_out="$(wine "$LOCK_BENCH" "${lockargs[@]}" 2>/dev/null | tr -d '\r')"

size="$(stat -c %s "$EXE")"
echo "machine:    $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "wine:       $(wine --version)"
echo "os:         $(. /etc/os-release && echo "$PRETTY_NAME"), $(uname -r)"
echo
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "x%.2f", a / b}'; }
startup_figures() {
  echo "start-up until the window is visible ($RUNS runs each, interleaved; ms)"
  echo "  ratios against the bare window with the manifest (limit x1.25 later, x1.35 first), against the"
  echo "  program's window as it starts (first tab only; target x1.10 first and later) and without a manifest"
  printf '  %-34s %8s %8s %8s %8s %8s\n' "" median ratio "page" "no-mft" lowest
  row() {  # LABEL FILE: median, ratio to the manifest's bare window, to the first-page window, to the bare window, lowest
    local m
    m="$(median <"$2")"
    printf '  %-34s %8s %8s %8s %8s %8s\n' "$1" "$m" "$(ratio "$m" "$m_cc")" "$(ratio "$m" "$m_page")" \
      "$(ratio "$m" "$m_min")" "$(lowest <"$2")"
  }
  row "bare window, no manifest" "$work/minimal.ms"
  row "bare window, manifest + comctl 6" "$work/minimal_cc.ms"
  row "  + plain controls as the form's" "$work/controls.ms"
  row "the program's window, every tab" "$work/form.ms"
  row "the program's window, first tab" "$work/page.ms"
  row "Talvenor.exe, later start" "$work/later.ms"
  row "Talvenor.exe, first start" "$work/first.ms"
  if [ -n "$BEFORE" ]; then
    row "before: later start" "$work/before_later.ms"
    row "before: first start" "$work/before_first.ms"
  fi
  echo "  all runs: bare     $(paste -sd' ' "$work/minimal.ms")"
  echo "            bare+cc  $(paste -sd' ' "$work/minimal_cc.ms")"
  echo "            controls $(paste -sd' ' "$work/controls.ms")"
  echo "            window   $(paste -sd' ' "$work/form.ms")"
  echo "            page     $(paste -sd' ' "$work/page.ms")"
  echo "            later    $(paste -sd' ' "$work/later.ms")"
  echo "            first    $(paste -sd' ' "$work/first.ms")"
  echo
}
[ "$ONLY" = lock ] || startup_figures
echo "lock plus unlock, against making two new files in the same folder (target x1.15 at 100,000)"
echo "$lock_out" | sed 's/^/  /'
echo
echo "Talvenor.exe: $size bytes, $(ratio "$size" 163840) of the 160 KB (163,840-byte) limit"
