#!/usr/bin/env bash
# A long soak: the soak test (tests/win/window/soak.cpp) for CYCLES lock,
# change-password and unlock cycles (default 1000) with a fresh random seed,
# or SEED to repeat a run. The test command runs the same test for its
# bounded 300 cycles with a fixed seed.
# Usage: scripts/soak.sh [CYCLES] [SEED]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$ROOT/scripts/xvfb.sh"

cycles="${1:-1000}"
seed="${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}"
bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh" --target soak_test >/dev/null
start_xvfb
log "soak: $cycles cycles, seed $seed (repeat with: scripts/soak.sh $cycles $seed)"
TALVENOR_SOAK_CYCLES="$cycles" TALVENOR_SOAK_SEED="$seed" \
  bash "$ROOT/scripts/wine-run.sh" "$BUILD/cmake/tests/win/soak_test.exe" --gtest_color=no
