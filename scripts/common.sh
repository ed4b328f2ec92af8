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
