#!/usr/bin/env bash
# Takes the README's pictures of the real window under a private Xvfb (small
# PNG files, cropped to the window). They go to build/pictures/new/, out of
# the tree: the about tab's movie starts from a random frame, so no two runs
# give the same bytes. `--docs` writes them over docs/pictures/ instead, for a
# commit that retakes the README's pictures.
# `bash scripts/pictures.sh --dpi 144` takes them at 150 % (*-150.png).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$ROOT/scripts/xvfb.sh"

out="$BUILD/pictures/new"
args=()
for arg in "$@"; do
  case $arg in
    --docs) out="$ROOT/docs/pictures" ;;
    *) args+=("$arg") ;;
  esac
done

bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh" --target Talvenor probe
start_xvfb
python3 "$ROOT/scripts/pictures.py" --out "$out" \
  --exe "$BUILD/cmake/app/Talvenor.exe" --probe "$BUILD/cmake/tests/e2e/probe.exe" \
  --artifacts "$BUILD/pictures/raw" "${args[@]}"
log "pictures written to $out"
