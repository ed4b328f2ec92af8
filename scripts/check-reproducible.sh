#!/usr/bin/env bash
# Makes a trial release (scripts/release.sh), whose build is a second one of
# Talvenor.exe, from a copy of the source at another path and with the other
# CMake generator, and fails unless the executable and the skin engine it
# carries are byte-identical to those of build/cmake (which scripts/build.sh
# must have built) and the release holds what it should.
#
# usage: check-reproducible.sh [--first DIR] [--second DIR]
#   --first    the first build folder (build/cmake)
#   --second   a release's work folder already made (its cmake/ and dist/):
#              compared as it is, nothing is built (the checker's own test)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

first="$BUILD/cmake"
second="$BUILD/reproduce"
build_second=1
while [ $# -gt 0 ]; do
  case $1 in
    --first) first=$2; shift 2 ;;
    --second) second=$2; build_second=0; shift 2 ;;
    *) die "unknown argument: $1 (see the head of scripts/check-reproducible.sh)" ;;
  esac
done

[ -f "$first/app/Talvenor.exe" ] || die "no $first/app/Talvenor.exe: run scripts/build.sh first"
generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$first/CMakeCache.txt")
other="Unix Makefiles"
[ "$generator" = "Unix Makefiles" ] && command -v ninja >/dev/null && other=Ninja

if [ $build_second = 1 ]; then
  bash "$ROOT/scripts/release.sh" --allow-dirty --generator "$other" --work "$second" --dist "$second/dist"
fi

status=0
for f in app/Talvenor.exe resources/skin_engine/SkinH_EL.dll; do
  for b in "$first" "$second/cmake"; do
    printf '%8d  %s  %s\n' "$(stat -c %s "$b/$f")" "$(sha256sum < "$b/$f" | cut -d' ' -f1)" "$b/$f"
  done
  if ! cmp -s "$first/$f" "$second/cmake/$f"; then
    log "$f differs between the two builds in $(cmp -l "$first/$f" "$second/cmake/$f" | wc -l) bytes"
    status=1
  fi
done
[ $status = 0 ] && log "both builds are byte-identical ($generator and $other)"
python3 "$ROOT/scripts/check_release.py" "$second/dist" "$first/app/Talvenor.exe" || status=1
exit $status
