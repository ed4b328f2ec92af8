# Shared by the scripts: where things live and how Wine is run.
# Sourced, not executed.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TALVENOR_BUILD:-$ROOT/build}"

# Code page 936 under Wine needs the glibc locale itself, not just the name:
# without it GetACP() still says 936 but every non-ASCII file name fails.
export LOCPATH="$BUILD/locale"
# Exported only once the locale exists, so that the shell itself does not
# complain about a missing locale before set-up has generated it.
# TALVENOR_LOCALE runs Wine under another system code page (en_US.UTF-8: 1252).
wine_locale() {
  local name="${TALVENOR_LOCALE:-zh_CN.UTF-8}"
  { export LC_ALL="$name" LANG="$name"; } 2>/dev/null
}
[ -d "$LOCPATH/zh_CN.UTF-8" ] && wine_locale
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko: there is nothing to download them from.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

WINE_TEMPLATE="$BUILD/wine/template"

log() { printf '[talvenor] %s\n' "$*" >&2; }
die() { printf '[talvenor] error: %s\n' "$*" >&2; exit 1; }

# Copies the source tree (what git tracks or would track, or everything but
# build and release output where there is no git) to $1, which must not exist.
copy_source() {
  local dest=$1
  mkdir -p "$dest"
  if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    ( cd "$ROOT" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf - ) | tar -xf - -C "$dest"
  else
    tar -C "$ROOT" --exclude=./build --exclude='./build-*' --exclude=./dist -cf - . | tar -xf - -C "$dest"
  fi
}

# Configures a Release build of $1 in $2 with generator $3 and builds the
# executable alone (with the files it carries).
build_exe() {
  local src=$1 out=$2 gen=$3
  cmake -S "$src" -B "$out" -G "$gen" -DTALVENOR_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchain-i686-w64-mingw32.cmake" >/dev/null
  cmake --build "$out" --parallel "$(nproc)" --target Talvenor >/dev/null
}
