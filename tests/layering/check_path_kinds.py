#!/usr/bin/env python3
"""An unlocked folder's path and a locked one's are types of their own
(lock/locked_path.h): handing one where the other is wanted, or a bare text
where either is, must not compile.

Compiles small sources by the build's own command for lock/locked_path.cpp:
one that uses each kind where it belongs, which must compile, and one per
mix-up, each of which must fail with an error that names the kind it wanted.

  check_path_kinds.py --build DIR --source DIR
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

HEADER = '#include <string>\n#include "lock/locked_path.h"\n'
DECLS = ("void Probe(const lock::UnlockedPath& unlocked, const lock::LockedPath& locked, "
         "const std::string& text) {\n  (void)unlocked; (void)locked; (void)text;\n")

# Each kind where it belongs.
RIGHT = """  (void)lock::LockTarget(unlocked);
  (void)lock::LockedPasswordFile(unlocked);
  (void)lock::LockedFolder(locked);
  (void)lock::PasswordFileOfLocked(locked);
  (void)lock::RestoredPath(locked);
  (void)lock::UnlockedPath(text);
  (void)lock::LockedPath(text);
"""

# label, the statement, the kind the error must name.
MIXED = [
    ("an unlocked path for the locked one's password file", "(void)lock::PasswordFileOfLocked(unlocked);",
     "LockedPath"),
    ("a locked path for the unlocked one's password file", "(void)lock::LockedPasswordFile(locked);",
     "UnlockedPath"),
    ("an unlocked path for the locked folder", "(void)lock::LockedFolder(unlocked);", "LockedPath"),
    ("an unlocked path restored", "(void)lock::RestoredPath(unlocked);", "LockedPath"),
    ("a locked path locked again", "(void)lock::LockTarget(locked);", "UnlockedPath"),
    ("a bare text for a locked path", "(void)lock::PasswordFileOfLocked(text);", "LockedPath"),
    ("a bare text for an unlocked path", "(void)lock::LockTarget(text);", "UnlockedPath"),
    ("one kind made into the other", "const lock::LockedPath l = unlocked; (void)l;", "LockedPath"),
]


def compile_command(build, source):
    """The build's command for the source, as check_includes takes it, with
    warnings no longer errors: only a mix-up of kinds must fail."""
    kept, cwd = check_includes.command_for(build, source)
    return [a for a in kept if a != "-Werror"], cwd


def compiles(command, cwd, body):
    with tempfile.TemporaryDirectory() as tmp:
        probe = os.path.join(tmp, "probe.cpp")
        with open(probe, "w", encoding="utf-8") as f:
            f.write(HEADER + DECLS + body + "}\n")
        result = subprocess.run(command + ["-fsyntax-only", probe], cwd=cwd, capture_output=True, text=True)
    return result.returncode == 0, result.stderr


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--source", required=True)
    args = ap.parse_args()
    command, cwd = compile_command(args.build, os.path.join(args.source, "lock", "locked_path.cpp"))
    failed = 0
    ok, err = compiles(command, cwd, RIGHT)
    if ok:
        print("ok   each kind where it belongs compiles")
    else:
        print(f"FAIL each kind where it belongs does not compile:\n{err}")
        failed += 1
    for label, statement, wanted in MIXED:
        ok, err = compiles(command, cwd, RIGHT + "  " + statement + "\n")
        errors = [line for line in err.splitlines() if "error" in line]
        if ok:
            print(f"FAIL {label}: `{statement}` compiles")
            failed += 1
        elif not any(re.search(r"\b" + wanted + r"\b", line) for line in errors):
            print(f"FAIL {label}: `{statement}` refused, but no error names {wanted}:\n{err}")
            failed += 1
        else:
            print(f"ok   {label}: refused ({errors[0].split('error:', 1)[-1].strip()})")
    print(f"{1 + len(MIXED) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
