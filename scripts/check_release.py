#!/usr/bin/env python3
"""Checks a release made by scripts/release.sh against a separate build:
the zip holds exactly Talvenor.exe and README.txt, its executable is the
reference build's byte for byte, its guide is docs/README.txt (with a
byte-order mark and CRLF line ends, and a certutil step naming the zip),
SHA256SUMS names the zip alone with its hash and `sha256sum -c SHA256SUMS`
passes where only the two downloaded files are, and the zip made again from
its contents (as files of other times) is the same bytes.

usage: check_release.py DIST_DIR REFERENCE_EXE
"""
import calendar
import hashlib
import os
import shutil
import subprocess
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


def guide_faults(guide, zip_name):
    faults = []
    # Notepad on Windows 7 needs both to show the guide as written.
    if not guide.startswith(b"\xef\xbb\xbf") or guide.count(b"\n") != guide.count(b"\r\n"):
        faults.append("README.txt must be UTF-8 with a byte-order mark and CRLF line ends")
    steps = [line.strip() for line in guide.decode("utf-8", errors="replace").splitlines()
             if "certutil -hashfile" in line]
    if steps != [f"certutil -hashfile {zip_name} SHA256"]:
        faults.append(f"the guide's certutil step must be `certutil -hashfile {zip_name} SHA256`, not {steps}")
    return faults


def sums_faults(dist, zip_name, zip_bytes):
    """SHA256SUMS as a user checks it after the download: beside the zip and
    nothing else."""
    faults = []
    lines = read(os.path.join(dist, "SHA256SUMS")).decode("ascii").splitlines()
    expected = [f"{hashlib.sha256(zip_bytes).hexdigest()}  {zip_name}"]
    if lines != expected:
        faults.append(f"SHA256SUMS says {lines}, not {expected}")
    with tempfile.TemporaryDirectory() as downloads:
        for name in (zip_name, "SHA256SUMS"):
            shutil.copyfile(os.path.join(dist, name), os.path.join(downloads, name))
        r = subprocess.run(["sha256sum", "-c", "SHA256SUMS"], cwd=downloads, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT)
        if r.returncode != 0:
            faults.append("`sha256sum -c SHA256SUMS` beside the zip fails: "
                          + r.stdout.decode(errors="replace").strip())
    return faults


def zip_again_faults(zip_bytes, contents, times):
    if len(times) != 1:
        return [f"the entries carry different times: {sorted(times)}"]
    epoch = calendar.timegm(next(iter(times)) + (0, 0, 0))
    with tempfile.TemporaryDirectory() as tmp:
        files = []
        for name, content in contents:
            files.append(os.path.join(tmp, name))
            with open(files[-1], "wb") as f:
                f.write(content)
            os.utime(files[-1], (1, 1))
        make_zip.write_zip(os.path.join(tmp, "again.zip"), epoch, files)
        if read(os.path.join(tmp, "again.zip")) != zip_bytes:
            return ["the zip made again from its own contents differs"]
    return []


def check(dist, reference_exe, guide_source=os.path.join(ROOT, "docs", "README.txt")):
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
    if guide != read(guide_source):
        faults.append(f"the zip's README.txt differs from {guide_source}")
    faults += guide_faults(guide, zip_name)
    faults += sums_faults(dist, zip_name, zip_bytes)
    faults += zip_again_faults(zip_bytes, (("Talvenor.exe", exe), ("README.txt", guide)), times)
    return faults


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    found = check(sys.argv[1], sys.argv[2])
    for fault in found:
        print(f"[talvenor] release: {fault}", file=sys.stderr)
    sys.exit(1 if found else 0)
