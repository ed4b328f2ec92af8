#!/usr/bin/env bash
# Builds Talvenor.exe from a clean copy of the source in a fresh build folder
# and writes the release: dist/Talvenor-VERSION.zip (Talvenor.exe and
# README.txt, entries dated at the commit's time) and dist/SHA256SUMS, which
# names the zip alone: a user downloads the zip and SHA256SUMS, and
# `sha256sum -c SHA256SUMS` beside them checks every file it names. VERSION is
# TALVENOR_VERSION_TEXT of app/version.h.
#
# usage: release.sh [--allow-dirty] [--generator NAME] [--work DIR] [--dist DIR]
#   --allow-dirty   build the working tree as it is, uncommitted changes too
#   --generator     CMake generator (Ninja when installed, else Unix Makefiles)
#   --work          where the source copy and the build go (build/release)
#   --dist          where the release is written (dist)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

allow_dirty=0
generator="Unix Makefiles"
command -v ninja >/dev/null && generator=Ninja
work="$BUILD/release"
dist="$ROOT/dist"
while [ $# -gt 0 ]; do
  case $1 in
    --allow-dirty) allow_dirty=1; shift ;;
    --generator) generator=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --dist) dist=$2; shift 2 ;;
    *) die "unknown argument: $1 (see the head of scripts/release.sh)" ;;
  esac
done

version=$(sed -n 's/^#define TALVENOR_VERSION_TEXT "\([0-9.]*\)"$/\1/p' "$ROOT/app/version.h")
[ -n "$version" ] || die "no TALVENOR_VERSION_TEXT in app/version.h"

# The entries' time: SOURCE_DATE_EPOCH when given, else the commit's time.
epoch=${SOURCE_DATE_EPOCH:-}
if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  if [ $allow_dirty = 0 ] && [ -n "$(git -C "$ROOT" status --porcelain)" ]; then
    die "the tree has uncommitted changes: commit them, or pass --allow-dirty for a trial release"
  fi
  epoch=${epoch:-$(git -C "$ROOT" log -1 --format=%ct)}
fi
[ -n "$epoch" ] || die "not a git checkout: set SOURCE_DATE_EPOCH to the source's time"

rm -rf "$work"
copy_source "$work/source"
log "building Talvenor $version ($generator, in $work)"
build_exe "$work/source" "$work/cmake" "$generator"

stage="$work/stage"
mkdir -p "$stage" "$dist"
cp "$work/cmake/app/Talvenor.exe" "$work/source/docs/README.txt" "$stage/"
zip="Talvenor-$version.zip"
rm -f "$dist/$zip" "$dist/SHA256SUMS"
python3 "$ROOT/tools/release/make_zip.py" "$dist/$zip" "$epoch" "$stage/Talvenor.exe" "$stage/README.txt"
( cd "$dist" && sha256sum "$zip" ) > "$dist/SHA256SUMS"
log "wrote $dist/$zip and $dist/SHA256SUMS:"
cat "$dist/SHA256SUMS" >&2
