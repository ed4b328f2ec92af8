#!/usr/bin/env python3
"""Checks the direction of the parts' includes against what the compiler
really included, and that every file of the program has its row.

The build's dependency output (Ninja's log, or the .d files a Makefile build
leaves) lists every header each object was compiled with, system headers
included and however indirectly reached. For each object of a part's target
(parts.json, written by cmake/parts.cmake):
- a project header must belong to the object's own target or to one its
  target links (or be allowed to that target by name); a header of no row is
  refused;
- in a Windows-free folder, no Windows header may be among them, except for
  the folder's door to Windows.
Every C and C++ file in the source tree outside the folders of no part must
belong to a row, and every source must lie in its row's folder.

  check_includes.py --build DIR --source DIR
      the whole build; exit 1 and a line per fault when one is found.
  check_includes.py --build DIR --source DIR --self-test
      compiles some files as they are and some with an include planted that
      must be refused, takes rows out of the table, and fails unless the
      checker passes the first, refuses every planted include and names each
      file left without a row.
"""
import argparse
import copy
import glob
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

# The C and C++ run-time's own headers in the mingw-w64 folder that also holds
# the Windows headers: reached through <string> and its kind, they are no
# Windows header.
RUNTIME_HEADER = re.compile(
    r"^(_mingw.*|_timeval|corecrt.*|crtdefs|vadefs|swprintf\.inl|pthread.*|sched|"
    r"sec_api/.*|sys/.*|sdks/_mingw_ddk|assert|ctype|errno|float|limits|locale|math|"
    r"setjmp|signal|stdarg|stddef|stdint|stdio|stdlib|string|strings|time|wchar|"
    r"wctype|malloc|process|inttypes|stdbool|fenv|uchar|io|direct|fcntl|unistd|"
    r"memory|search|excpt)(\.h)?$")


# The files of the program: every C and C++ file belongs to a row.
PROGRAM_FILE = re.compile(r"\.(c|cc|cpp|cxx|h|hh|hpp|inl)$")
HEADER = re.compile(r"\.(h|hh|hpp|inl)$")


class Parts:
    def __init__(self, path, source):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        self.source = os.path.realpath(source)
        self.windows_free = set(data["windows_free"])
        self.windows_doors = set(data.get("windows_doors", []))
        self.not_parts = set(data.get("not_parts", []))
        also = data.get("also_allowed", [])
        self.also_allowed = {}
        for target, header in zip(also[0::2], also[1::2]):
            self.also_allowed.setdefault(target, set()).add(header)
        self.targets = data["targets"]
        self.index()

    def index(self):
        self.by_source = {}
        self.by_stem = {}
        self.by_folder = {}
        for name, t in self.targets.items():
            self.by_folder.setdefault(t["folder"], set()).add(name)
            for s in t["sources"]:
                self.by_source.setdefault(s, name)
                stem = os.path.splitext(s)[0]
                # x.h declares what x.cpp, or its Windows half x_win.cpp, defines.
                for key in {stem, stem[:-4] if stem.endswith("_win") else stem}:
                    self.by_stem.setdefault(key, set()).add(name)

    def without(self, target):
        """The same table with one row taken out."""
        other = copy.copy(self)
        other.targets = {n: t for n, t in self.targets.items() if n != target}
        other.index()
        return other

    def relative(self, path):
        """The path relative to the source folder, or None outside it."""
        real = os.path.normpath(os.path.join(self.source, path))
        if real.startswith(self.source + os.sep):
            return os.path.relpath(real, self.source).replace(os.sep, "/")
        return None

    def owners(self, header):
        """The targets a project header belongs to: the one compiling its
        source, else every target of its folder; empty for a header of no
        row (a test's, a tool's), which no part may include."""
        stem = os.path.splitext(header)[0]
        if stem in self.by_stem:
            return self.by_stem[stem]
        return self.by_folder.get(os.path.dirname(header), set())

    def windows_free_file(self, source_rel):
        t = self.targets[self.by_source[source_rel]]
        return t["folder"] in self.windows_free and source_rel not in self.windows_doors


def ninja_deps(build):
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True,
                         capture_output=True, text=True).stdout
    deps, current = {}, None
    for line in out.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = line.split(":")[0]
            deps[current] = []
        elif current is not None:
            # Relative to the build folder where the compiler was given
            # relative paths (ccache with a base folder rewrites them so).
            deps[current].append(os.path.normpath(os.path.join(os.path.abspath(build), line.strip())))
    return deps


def make_depfile(path):
    """The inputs of a make-syntax dependency file's first rule, as the
    compiler writes it: target, colon, inputs, lines continued by a
    backslash, blanks in names escaped."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read().replace("\\\n", " ")
    rule = text.split("\n", 1)[0]
    match = re.search(r":(\s|$)", rule)
    if not match:
        return []
    rest = rule[match.end():]
    return [p.replace("\\ ", " ") for p in re.findall(r"(?:\\ |\S)+", rest)]


def build_deps(build):
    if os.path.exists(os.path.join(build, "build.ninja")):
        return ninja_deps(build)
    deps = {}
    for d in glob.glob(os.path.join(build, "**", "*.d"), recursive=True):
        deps[d] = make_depfile(d)
    return deps


def sdk_folder(deps):
    """The folder of windows.h, which also holds the other Windows headers."""
    for inputs in deps.values():
        for p in inputs:
            if os.path.basename(p) == "windows.h":
                return os.path.dirname(os.path.normpath(p))
    return None


def faults_of(parts, source_rel, inputs, sdk, build, tree=None):
    """The faults of one object, given the headers it was compiled with.
    Windows headers in a Windows-free file are told one line per project
    header that brought them in (or per the file itself, where it includes
    one), named first, with the chain of includes from `tree` (the
    compiler's -H output) and a count, not a line each."""
    target = parts.by_source.get(source_rel)
    if target is None:
        return []
    t = parts.targets[target]
    links = set(t["links"])
    also = parts.also_allowed.get(target, set())
    faults, windows = [], []
    build_real = os.path.realpath(build)
    for p in inputs:
        real = os.path.normpath(os.path.join(parts.source, p))
        if real.startswith(build_real + os.sep):
            continue  # generated
        header = parts.relative(p)
        if header is not None:
            if header == source_rel or header in also:
                continue
            owners = parts.owners(header)
            if not owners:
                faults.append(f"{source_rel}: {header} (no row of cmake/parts.cmake owns it)")
            elif not owners & links:
                faults.append(f"{source_rel}: {header} ({target} links none of {', '.join(sorted(owners))})")
            continue
        if parts.windows_free_file(source_rel) and sdk and real.startswith(sdk + os.sep):
            if not RUNTIME_HEADER.match(os.path.relpath(real, sdk).replace(os.sep, "/")):
                windows.append(real)
    if windows:
        faults += windows_faults(parts, source_rel, t["folder"], windows, sdk, build_real, tree)
    return faults


def include_chains(tree_text):
    """Each file of the compiler's -H output (a line of dots, one per level,
    and a path) -> the first chain of includes that reached it, outermost
    first, as real paths."""
    chains, stack = {}, []
    for line in tree_text.splitlines():
        match = re.match(r"^(\.+) (.+)$", line)
        if not match:
            continue
        depth = len(match.group(1))
        stack = stack[:depth - 1] + [os.path.realpath(match.group(2).strip())]
        chains.setdefault(stack[-1], list(stack))
    return chains


def windows_faults(parts, source_rel, folder, windows, sdk, build_real, tree):
    """One line per way Windows headers came in: the project header that
    brought them (the last one on the chain before the first Windows header),
    or the file itself."""
    source_real = os.path.realpath(os.path.join(parts.source, source_rel))
    chains = include_chains(tree) if tree else {}

    def shown(path):
        rel = parts.relative(path)
        if rel is not None and not path.startswith(build_real + os.sep):
            return rel
        return "<" + os.path.relpath(path, sdk).replace(os.sep, "/") + ">"

    groups = {}  # culprit -> (chain shown, Windows headers)
    for real in windows:
        chain = [p for p in chains.get(os.path.realpath(real), []) if p != source_real]
        door = next((i for i, p in enumerate(chain) if p.startswith(sdk + os.sep)), None)
        if door is None:
            culprit, way = None, []
        else:
            way = [p for p in chain[:door] if parts.relative(p) is not None
                   and not p.startswith(build_real + os.sep)] + [chain[door]]
            culprit = shown(way[-2]) if len(way) > 1 else source_rel
        groups.setdefault(culprit, (way, []))[1].append(real)
    lines = []
    for culprit, (way, headers) in groups.items():
        names = [shown(h) for h in headers]
        some = ", ".join(names[:3]) + (", ..." if len(names) > 3 else "")
        count = f"{len(names)} Windows header{'s' if len(names) > 1 else ''}: {some}"
        if culprit is None:
            lines.append(f"{source_rel}: {count} (Windows headers; {folder}/ is Windows-free; "
                         f"no include chain: recompile with -H to see which header brings them)")
        elif culprit == source_rel:
            lines.append(f"{source_rel}: {shown(way[-1])} (a Windows header; {folder}/ is Windows-free; "
                         f"{count})")
        else:
            lines.append(f"{source_rel}: {culprit} brings Windows headers into {folder}/, which is Windows-free "
                         f"({' > '.join([source_rel] + [shown(p) for p in way])}; {count})")
    return lines


def program_files(parts):
    """Every C and C++ file of the source tree outside the folders of no
    part, hidden folders and build output (a folder holding a CMake cache,
    and build/, build-*/ and dist/ at the top, as .gitignore has them)."""
    found = []
    for folder, dirs, files in os.walk(parts.source):
        rel = os.path.relpath(folder, parts.source).replace(os.sep, "/")
        top = "" if rel == "." else rel.split("/")[0]
        if "CMakeCache.txt" in files or top.startswith(".") or top in parts.not_parts \
                or top in ("build", "dist") or top.startswith("build-"):
            dirs[:] = []
            continue
        dirs.sort()
        for name in sorted(files):
            if PROGRAM_FILE.search(name):
                found.append(name if rel == "." else f"{rel}/{name}")
    return found


def table_faults(parts):
    """Files of the program that no row holds, and rows that say what is not
    so: a source outside its row's folder, a name that is no row's."""
    faults = []
    for f in program_files(parts):
        held = parts.owners(f) if HEADER.search(f) else f in parts.by_source
        if not held:
            faults.append(f"{f}: no row of cmake/parts.cmake holds it")
    for name, t in parts.targets.items():
        for s in t["sources"]:
            if PROGRAM_FILE.search(s) and os.path.dirname(s) != t["folder"]:
                faults.append(f"{s}: a source of {name}, outside its row's folder {t['folder']}/")
    folders = {t["folder"] for t in parts.targets.values()}
    for folder in sorted(parts.windows_free - folders):
        faults.append(f"Windows-free folder {folder}/ is no row's")
    for door in sorted(parts.windows_doors):
        if door not in parts.by_source or parts.targets[parts.by_source[door]]["folder"] not in parts.windows_free:
            faults.append(f"Windows door {door} is no source of a Windows-free folder")
    for target, headers in sorted(parts.also_allowed.items()):
        for h in sorted(headers):
            if target not in parts.targets or not parts.owners(h) \
                    or not os.path.isfile(os.path.join(parts.source, h)):
                faults.append(f"allowed include {target} -> {h}: no such row or header")
    return faults


def check_build(parts, build):
    deps = build_deps(build)
    sdk = sdk_folder(deps)
    faults, checked = table_faults(parts), set()
    for inputs in deps.values():
        if not inputs:
            continue
        source = parts.relative(inputs[0])
        if source is None or source not in parts.by_source:
            continue
        checked.add(source)
        found = faults_of(parts, source, inputs[1:], sdk, build)
        if any("Windows header" in f for f in found):
            # Only where Windows came in: compile once more for the chain.
            found = faults_of(parts, source, inputs[1:], sdk, build, include_tree(parts, build, source))
        for f in found:
            if f not in faults:
                faults.append(f)
    missing = sorted(s for s in parts.by_source if s.endswith(".cpp") and s not in checked)
    return faults, missing, sdk


def compile_command(parts, build, source_rel):
    """The build's compile command for source_rel, without its input, its
    output and its dependency options, and the folder it runs in."""
    return command_for(build, os.path.join(parts.source, source_rel))


def command_for(build, src):
    """The same for a source named by its full path."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    entry = next(c for c in commands if os.path.realpath(c["file"]) == os.path.realpath(src))
    args = entry.get("arguments") or shlex.split(entry["command"])
    kept, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ", "-c"):
            skip = True
            continue
        if a in ("-MD", "-MMD") or os.path.realpath(os.path.join(entry["directory"], a)) == os.path.realpath(src):
            continue
        kept.append(a)
    return kept, entry["directory"]


def include_tree(parts, build, source_rel):
    """The compiler's -H output for source_rel (None when it cannot say)."""
    try:
        kept, cwd = compile_command(parts, build, source_rel)
    except (OSError, StopIteration, ValueError):
        return None
    src = os.path.join(parts.source, source_rel)
    result = subprocess.run(kept + ["-E", "-H", "-o", os.devnull, src], cwd=cwd, capture_output=True, text=True)
    return result.stderr if result.returncode == 0 else None


def probe(parts, build, source_rel, extra):
    """The faults of source_rel compiled with `#include extra` before its own
    text, by the compile command the build used for it."""
    kept, cwd = compile_command(parts, build, source_rel)
    src = os.path.join(parts.source, source_rel)
    with tempfile.TemporaryDirectory() as tmp:
        probe_cpp = os.path.join(tmp, "probe.cpp")
        with open(probe_cpp, "w", encoding="utf-8") as f:
            if extra:
                f.write(f"#include {extra}\n")
            f.write(f'#include "{src}"\n')
        depfile = os.path.join(tmp, "probe.d")
        # Quoted includes resolve from the source's own folder, as in the file.
        cmd = kept + ["-iquote", os.path.dirname(src), "-M", "-MF", depfile, "-H", probe_cpp]
        result = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True)
        if result.returncode != 0:
            return None, result.stderr
        inputs = make_depfile(depfile)[1:]
    deps = {"probe": inputs}
    sdk = sdk_folder(deps) or sdk_folder(build_deps(build))
    return faults_of(parts, source_rel, inputs, sdk, build, result.stderr), ""


# Files that pass as they are: among them the text room's door to Windows
# and the skin DLL with the two headers of platform/base allowed to it.
AS_IS = ["lock/route.cpp", "lock/lock.cpp", "platform/text/ini_text.cpp", "platform/text/system_text_win.cpp",
         "platform/base/entry_win.cpp", "resources/skin_engine/paint.cpp"]

# Includes planted into a file, each refused for its own reason; the first
# line of the verdict must name what was planted.
PLANTED = [
    ("lock/route.cpp", "a part above lock/", '"../app/wiring.h"'),
    ("lock/route.cpp", "a Windows header", "<shobjidl.h>"),
    ("lock/route.cpp", "a platform header that brings windows.h", '"platform/base/owners_win.h"'),
    ("lock/route.cpp", "a part lock/ does not link", '"about/browser_box.h"'),
    ("platform/text/ini_text.cpp", "Windows beside the text room's one door", "<windows.h>"),
    ("app/main.cpp", "Windows through a header the room may include", '"platform/base/owners_win.h"'),
    ("lock/lock.cpp", "the skin DLL's header", '"resources/skin_engine/skin_values.h"'),
    ("lock/lock.cpp", "a header of no row", '"tests/pure/properties.h"'),
    ("platform/base/entry_win.cpp", "the entry point reaching above platform/", '"app/main_window.h"'),
    ("resources/skin_engine/engine.cpp", "the skin DLL reaching into the program", '"lock/lock.h"'),
    ("resources/skin_engine/paint.cpp", "the skin DLL reaching a room it does not link", '"platform/system/files.h"'),
    ("resources/skin_engine/paint.cpp", "the skin DLL past the platform headers allowed to it",
     '"platform/base/owners_win.h"'),
]

# Rows taken out of the table, and files each leaves without a row.
UNROWED = [
    ("talvenor_platform_entry", ["platform/base/entry_win.cpp"]),
    ("talvenor_skin_engine", ["resources/skin_engine/engine.cpp", "resources/skin_engine/owners.h"]),
]


def planted_name(parts, source, extra):
    """A planted include as the verdict names it: a project header by its
    path in the source tree (a quoted name is looked for beside the file
    first), a system header in angle brackets."""
    if extra.startswith("<"):
        return extra
    name = extra.strip('"')
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
    return parts.relative(beside) if os.path.isfile(os.path.join(parts.source, beside)) else name


def self_test(parts, build):
    failed = 0
    for source in AS_IS:
        faults, err = probe(parts, build, source, None)
        if faults is None or faults:
            print(f"FAIL as it is: {source} should pass, got {faults or err}")
            failed += 1
        else:
            print(f"ok   as it is: {source} passes")
    for source, label, extra in PLANTED:
        faults, err = probe(parts, build, source, extra)
        named = f"{source}: {planted_name(parts, source, extra)}"
        if faults is None:
            print(f"FAIL {label}: {extra} in {source} did not compile:\n{err}")
            failed += 1
        elif not faults:
            print(f"FAIL {label}: {extra} in {source} was not refused")
            failed += 1
        elif not faults[0].startswith(named + " "):
            print(f"FAIL {label}: {extra} in {source} refused, but the first line does not begin with "
                  f"{named!r}:\n" + "\n".join(faults))
            failed += 1
        else:
            print(f"ok   {label}: {extra} in {source} refused: {faults[0]}")
    for target, files in UNROWED:
        faults = table_faults(parts.without(target))
        named = [f for f in files if f"{f}: no row of cmake/parts.cmake holds it" in faults]
        if named != files:
            print(f"FAIL without the row of {target}: {sorted(set(files) - set(named))} not named, got {faults}")
            failed += 1
        else:
            print(f"ok   without the row of {target}: {', '.join(files)} refused as holding no row")
    return failed


def self_test_count():
    return len(AS_IS) + len(PLANTED) + len(UNROWED)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--source", required=True)
    ap.add_argument("--self-test", action="store_true")
    args = ap.parse_args()
    parts = Parts(os.path.join(args.build, "parts.json"), args.source)
    if args.self_test:
        failed = self_test(parts, args.build)
        print(f"{self_test_count() - failed} passed, {failed} failed")
        return 1 if failed else 0
    faults, missing, sdk = check_build(parts, args.build)
    for f in faults:
        print(f)
    if missing:
        print("no dependency record (build everything first): " + ", ".join(missing))
    if not sdk:
        print("no object reached windows.h: the Windows header folder is unknown")
    if faults or missing or not sdk:
        return 1
    print(f"includes of {len(parts.by_source)} part sources point the right way; "
          f"every file of the program has its row")
    return 0


if __name__ == "__main__":
    sys.exit(main())
