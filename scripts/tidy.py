#!/usr/bin/env python3
"""clang-tidy over the program's own sources, with the checks of .clang-tidy
at the top, as the mingw build compiles them: fails on any finding.

The build's compile_commands.json names the mingw GCC; clang is given the
same defines and flags for the same target, with GCC's own library headers
(libstdc++ and the mingw-w64 headers) and its own compiler headers, less the
flags only GCC knows. Every finding is printed once (a header's finding
comes from each file that includes it), then one summary line.

  tidy.py [--build DIR] [--jobs N] [FILE...]
      FILE: only these sources (paths from the top), e.g. while fixing.
"""
import argparse
import json
import os
import re
import shlex
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# The rooms of the program; tests and tools are no part of it.
ROOMS = ("app", "lock", "settings", "resources", "about", "platform")
TARGET = "i686-w64-mingw32"
# Flags of the build that clang does not know, or that would turn clang's own
# warnings (other than GCC's) into errors.
DROPPED = {"-fno-ipa-sra", "-fno-declone-ctor-dtor", "-Werror"}
FINDING = re.compile(r"^(/[^:]+):(\d+):(\d+): (warning|error): (.*) \[([\w.,-]+)\]$")


def gcc_search_path(gcc):
    """The <...> include folders of the mingw GCC, in its order, less its own
    compiler headers (clang brings its own intrinsics)."""
    out = subprocess.run([gcc, "-E", "-x", "c++", "-", "-v"], stdin=subprocess.DEVNULL,
                         capture_output=True, text=True).stderr
    lines = out.split("#include <...> search starts here:", 1)[1].split("End of search list.", 1)[0]
    folders = [os.path.normpath(line.strip()) for line in lines.splitlines() if line.strip()]
    return [f for f in folders if not re.search(r"/gcc/[^/]+/[^/]+/include(-fixed)?$", f)]


def product_commands(build, only):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    chosen, seen = [], set()
    for e in entries:
        path = os.path.realpath(os.path.join(e["directory"], e["file"]))
        rel = os.path.relpath(path, ROOT)
        if rel.split(os.sep)[0] not in ROOMS or not rel.endswith((".cpp", ".c")) or rel in seen \
                or (only and rel not in only):
            continue
        seen.add(rel)
        args = e.get("arguments") or shlex.split(e["command"])
        chosen.append((rel, e["directory"], args))
    return chosen


def clang_args(args, search):
    """The compile arguments of one file for clang: compiler, input and
    output left to clang-tidy."""
    kept, skip = [], False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a in ("-o", "-c"):
            skip = a == "-o"
            continue
        if a in DROPPED:
            continue
        kept.append(a)
    kept = [a for a in kept if not a.endswith((".cpp", ".c", ".cc"))]
    return [f"--target={TARGET}", "-nostdlibinc"] + [x for f in search for x in ("-isystem", f)] + kept


def tidy_one(rel, directory, args, search):
    cmd = ["clang-tidy", "--quiet", f"--header-filter=^{re.escape(ROOT)}/({'|'.join(ROOMS)})/",
           os.path.join(ROOT, rel), "--"] + clang_args(args, search)
    result = subprocess.run(cmd, cwd=directory, capture_output=True, text=True)
    return rel, result.returncode, result.stdout, result.stderr


def findings_of(text):
    """Each finding with its notes and source excerpt, keyed by its first
    line so that a header's finding counts once."""
    found, current = {}, None
    for line in text.splitlines():
        match = FINDING.match(line)
        if match and match.group(4) in ("warning", "error"):
            current = line
            found.setdefault(current, [])
        elif current is not None and not line.startswith(("Suppressed ", "Use -header-filter")):
            found[current].append(line)
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(os.environ.get("TALVENOR_BUILD", os.path.join(ROOT, "build")),
                                                   "cmake"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("files", nargs="*")
    args = ap.parse_args()
    started = time.monotonic()
    commands = product_commands(args.build, set(os.path.normpath(f) for f in args.files))
    if not commands:
        print("tidy: no source of the program in the build's compile_commands.json (build first)")
        return 1
    gcc = commands[0][2][0]
    search = gcc_search_path(gcc)
    findings, broken = {}, []
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = pool.map(lambda c: tidy_one(c[0], c[1], c[2], search), commands)
        for rel, code, out, err in runs:
            found = findings_of(out)
            for first, rest in found.items():
                findings.setdefault(first, rest)
            if code != 0 and not found:
                broken.append(f"{rel}: clang-tidy exited {code}\n{err.strip()}")
    for first, rest in sorted(findings.items()):
        print("\n".join([first] + rest))
    for b in broken:
        print(b)
    checks = sorted({FINDING.match(f).group(6) for f in findings})
    seconds = time.monotonic() - started
    print(f"tidy: {len(findings)} finding{'s' if len(findings) != 1 else ''} in {len(commands)} sources of the "
          f"program ({', '.join(checks) or 'bugprone-*, performance-*'}), {seconds:.0f} s on {args.jobs} jobs"
          + (f"; {len(broken)} not checked" if broken else ""))
    return 1 if findings or broken else 0


if __name__ == "__main__":
    sys.exit(main())
