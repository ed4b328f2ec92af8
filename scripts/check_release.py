#!/usr/bin/env python3
"""Checks a release made by scripts/release.sh against a separate build:
the zip holds exactly Talvenor.exe and README.txt, its executable is the
reference build's byte for byte, its guide is docs/README.txt (with a
byte-order mark and CRLF line ends), SHA256SUMS
gives the right hashes, and the zip made again from its contents (as files
of other times) is the same bytes.

usage: check_release.py DIST_DIR REFERENCE_EXE
"""
import calendar
import hashlib
import os
import sys
import tempfile
import zipfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "release"))
import make_zip  # noqa: E402


def read(path):
    with open(path, "rb") as f:
        return f.read()


def version():
    with open(os.path.join(ROOT, "app", "version.h"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#define TALVENOR_VERSION_TEXT "):
                return line.split('"')[1]
    raise SystemExit("no TALVENOR_VERSION_TEXT in app/version.h")


def check(dist, reference_exe):
    faults = []
    zip_name = f"Talvenor-{version()}.zip"
    zip_bytes = read(os.path.join(dist, zip_name))
    with zipfile.ZipFile(os.path.join(dist, zip_name)) as z:
        names = z.namelist()
        if names != ["Talvenor.exe", "README.txt"]:
            faults.append(f"the zip holds {names}, not Talvenor.exe and README.txt")
            return faults
        exe, guide = z.read("Talvenor.exe"), z.read("README.txt")
        times = {i.date_time for i in z.infolist()}
    if exe != read(reference_exe):
        faults.append(f"the zip's Talvenor.exe differs from {reference_exe}")
    if guide != read(os.path.join(ROOT, "docs", "README.txt")):
        faults.append("the zip's README.txt differs from docs/README.txt")
    # Notepad on Windows 7 needs both to show the guide as written.
    if not guide.startswith(b"\xef\xbb\xbf") or guide.count(b"\n") != guide.count(b"\r\n"):
        faults.append("README.txt must be UTF-8 with a byte-order mark and CRLF line ends")

    sums = {}
    for line in read(os.path.join(dist, "SHA256SUMS")).decode("ascii").splitlines():
        digest, name = line.split("  ", 1)
        sums[name] = digest
    expected = {zip_name: hashlib.sha256(zip_bytes).hexdigest(),
                "Talvenor.exe": hashlib.sha256(exe).hexdigest()}
    if sums != expected:
        faults.append(f"SHA256SUMS says {sums}, the files are {expected}")

    if len(times) != 1:
        faults.append(f"the entries carry different times: {sorted(times)}")
    else:
        epoch = calendar.timegm(next(iter(times)) + (0, 0, 0))
        with tempfile.TemporaryDirectory() as tmp:
            files = []
            for name, content in (("Talvenor.exe", exe), ("README.txt", guide)):
                files.append(os.path.join(tmp, name))
                with open(files[-1], "wb") as f:
                    f.write(content)
                os.utime(files[-1], (1, 1))
            make_zip.write_zip(os.path.join(tmp, "again.zip"), epoch, files)
            if read(os.path.join(tmp, "again.zip")) != zip_bytes:
                faults.append("the zip made again from its own contents differs")
    return faults


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    found = check(sys.argv[1], sys.argv[2])
    for fault in found:
        print(f"[talvenor] release: {fault}", file=sys.stderr)
    sys.exit(1 if found else 0)
