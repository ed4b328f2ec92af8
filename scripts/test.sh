#!/usr/bin/env bash
# Builds everything and runs every test: the in-process tests under Wine, the
# end-to-end tests of the real executable, and the host-side checks and
# fuzzers of the pure text code; that the build is reproducible; and the
# static analysis of the program's sources.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$ROOT/scripts/xvfb.sh"

bash "$ROOT/scripts/setup.sh"
bash "$ROOT/scripts/build.sh"
status=0
# A second build of the executable elsewhere, with the other generator, must
# give the same bytes.
bash "$ROOT/scripts/check-reproducible.sh" || status=1
# clang-tidy's bugprone and performance checks (.clang-tidy): any finding fails.
python3 "$ROOT/scripts/tidy.py" || status=1
# The two release checkers, each handed a release with one fault it must name.
python3 "$ROOT/tests/release/checkers_test.py" || status=1
start_xvfb
( cd "$BUILD/cmake" && ctest --output-on-failure --no-tests=error -j 2 "$@" ) || status=1
# The README's first command as on a machine without a display: it returns,
# and its screenshot shows the window.
python3 "$ROOT/tests/e2e/readme_run.py" || status=1
# The pure text code, natively under ASan/UBSan, then each fuzzer for a bounded time.
bash "$ROOT/scripts/fuzz.sh" || status=1
exit $status
