#!/usr/bin/env python3
"""Checks that every function of ours compiled into Talvenor.exe's objects is
called by the program itself, not only by the tests.

The executable is linked with -ffunction-sections and --gc-sections, so each
function is a section of its own and the linker drops every one that nothing
in the program reaches. The link map (app/Talvenor.map) lists the dropped
sections first, each at address zero, then the kept ones. A function of one
of our namespaces that is dropped, and kept under the same section name from
no other object (an inline function's copies are folded, not dropped), is
reached by nothing in the program: a seam for the tests that belongs in the
tests, or dead code.

A function the compiler inlined into every caller in its own file is dropped
too, although the program calls it: a name that a line of the product's own
sources calls (not a line that declares or defines it) is taken as called.

What this cannot see: functions defined in headers that no object of the
program instantiates, virtual functions (their table keeps them), and files
of which the program uses no function at all (the linker never reads them).

  check_product_calls.py --map FILE --source DIR
      exit 1 and a line per function when one is found (beyond the seams
      listed in STILL_TO_MOVE, each still to go).
  check_product_calls.py --self-test
      a small map with one dropped function of ours, one dropped library
      function and one folded copy: only the first must be named.
"""
import argparse
import glob
import os
import re
import subprocess
import sys

# The program's own namespaces; the standard library's instantiations for our
# types and the run-time's functions are not ours to remove.
OURS = re.compile(r"^(platform|lock|settings|resources|about|app|engine)::")

ENTRY = re.compile(r"^ (\.text\$\S+)(?:\s+(0x[0-9a-f]+)\s+(0x[0-9a-f]+)\s+(\S.*))?$")
PLACE = re.compile(r"^\s+(0x[0-9a-f]+)\s+(0x[0-9a-f]+)\s+(\S.*)$")


def sections(lines):
    """(section, address, object) for each code section of the map."""
    pending = None
    for line in lines:
        m = ENTRY.match(line)
        if m and m.group(2):
            yield m.group(1), int(m.group(2), 16), m.group(4)
            pending = None
        elif m:
            pending = m.group(1)
        elif pending:
            p = PLACE.match(line)
            if p:
                yield pending, int(p.group(1), 16), p.group(3)
            pending = None


def demangle(symbols):
    if not symbols:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(symbols), capture_output=True, text=True, check=True)
    return out.stdout.split("\n")[: len(symbols)]


# Seams that tests in other folders still call, each to move into test code
# with those tests; any other function found fails the check, and one of
# these that the program calls again, or that goes, is taken off this list.
STILL_TO_MOVE = ()

PRODUCT_FOLDERS = ("about", "app", "lock", "platform", "resources", "settings")
# A line that declares or defines the function: a return type before the
# name, or a constructor's class.
DECLARES = r"^\s*(?!return\b)(?:(?:static|virtual|inline|constexpr|explicit)\s+)*[A-Za-z_][\w:<>,*&\s]*[\s*&:]"


def product_lines(source):
    for folder in PRODUCT_FOLDERS:
        for path in glob.glob(os.path.join(source, folder, "**", "*.*"), recursive=True):
            if path.endswith((".h", ".cpp")):
                with open(path, encoding="utf-8", errors="replace") as f:
                    yield from f


def called_in_product(name, lines):
    short = re.sub(r"\(.*", "", name).split("::")[-1].split("[")[0]
    call = re.compile(r"\b" + re.escape(short) + r"\s*\(")
    declares = re.compile(DECLARES + r"(?:\w+::)*" + re.escape(short) + r"\s*\(")
    return any(call.search(line) and not declares.search(line) for line in lines)


def uncalled(lines, source=None):
    dropped, kept = {}, set()
    for section, address, obj in sections(lines):
        if address:
            kept.add(section)
        else:
            dropped.setdefault(section, obj)
    candidates = sorted(s for s in dropped if s not in kept)
    # A section's name is ".text$" and the symbol, with the leading
    # underscore of the 32-bit mangling left off.
    names = demangle([s[len(".text$"):] for s in candidates])
    ours = [(s, name) for s, name in zip(candidates, names) if OURS.match(name)]
    if source:
        product = list(product_lines(source))
        ours = [(s, name) for s, name in ours if not called_in_product(name, product)]
    return sorted(f"{name}  ({dropped[s]})" for s, name in ours)


SELF_TEST_MAP = """\
 .text$_ZN8platform5shell17DropTargetFailureB5cxx11Ev
                0x00000000       0x1c platform/shell/libtalvenor_platform_shell.a(drop_target_win.cpp.obj)
 .text$_ZNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEE7_S_copyEPcPKcj
                0x00000000       0x28 platform/shell/libtalvenor_platform_shell.a(drop_target_win.cpp.obj)
 .text$_ZN8platform4text5JoinEv 0x00000000 0x10 app/libtalvenor_app.a(form.cpp.obj)
 .text$_ZN8platform4text5JoinEv
                0x00401000       0x10 app/libtalvenor_app.a(wiring.cpp.obj)
"""


def self_test():
    found = uncalled(SELF_TEST_MAP.splitlines())
    expected = ["platform::shell::DropTargetFailure[abi:cxx11]()  "
                "(platform/shell/libtalvenor_platform_shell.a(drop_target_win.cpp.obj))"]
    if found != expected:
        print("self-test: expected", expected, "got", found)
        return 1
    print("self-test passed")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--map")
    parser.add_argument("--source")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    with open(args.map, encoding="utf-8", errors="replace") as f:
        found = uncalled(f.read().splitlines(), args.source)
    gone = [s for s in STILL_TO_MOVE if not any(line.startswith(s) for line in found)]
    for s in gone:
        print(f"{s}...) is no longer found: take it off STILL_TO_MOVE")
    found = [line for line in found if not line.startswith(STILL_TO_MOVE)]
    for line in found:
        print(f"only the tests call {line}")
    if found or gone:
        print(f"{len(found)} function(s) of the product that the program never calls: "
              "give the tests their seam in test code")
        return 1
    print("every function of ours in the program's objects is called by the program")
    return 0


if __name__ == "__main__":
    sys.exit(main())
