#!/usr/bin/env python3
"""The release checkers catch what they are there for: each is handed a small
made-up release that is right but for one fault, and must name that fault
(and find nothing in the same release without it). Run by scripts/test.sh;
needs no build and no Wine."""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.path.insert(0, os.path.join(ROOT, "tools", "release"))
import check_release  # noqa: E402
import make_zip  # noqa: E402

GUIDE = os.path.join(ROOT, "docs", "README.txt")
EXE = b"MZ" + bytes(range(256)) * 4
ENGINE = b"MZ engine" + bytes(200)
EPOCH = 1700000000


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(content)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def zip_name():
    return f"Talvenor-{check_release.version()}.zip"


def make_release(work, guide=None, exe=EXE, sums_also_exe=False):
    """A release's work folder as scripts/release.sh leaves it: cmake/ with
    the build's two files, dist/ with the zip and SHA256SUMS."""
    write(os.path.join(work, "cmake", "app", "Talvenor.exe"), exe)
    write(os.path.join(work, "cmake", "resources", "skin_engine", "SkinH_EL.dll"), ENGINE)
    write(os.path.join(work, "cmake", "CMakeCache.txt"), b"CMAKE_GENERATOR:INTERNAL=Ninja\n")
    stage = os.path.join(work, "stage")
    write(os.path.join(stage, "Talvenor.exe"), exe)
    write(os.path.join(stage, "README.txt"), read(GUIDE) if guide is None else guide)
    dist = os.path.join(work, "dist")
    os.makedirs(dist, exist_ok=True)
    zip_path = os.path.join(dist, zip_name())
    make_zip.write_zip(zip_path, EPOCH, [os.path.join(stage, "Talvenor.exe"), os.path.join(stage, "README.txt")])
    sums = f"{hashlib.sha256(read(zip_path)).hexdigest()}  {zip_name()}\n"
    if sums_also_exe:
        sums += f"{hashlib.sha256(exe).hexdigest()}  Talvenor.exe\n"
    write(os.path.join(dist, "SHA256SUMS"), sums.encode("ascii"))
    return work


class CheckRelease(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="talvenor-release-")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def faults(self, name, guide=None, **kwargs):
        work = make_release(os.path.join(self.tmp, name), guide=guide, **kwargs)
        guide_source = os.path.join(work, "stage", "README.txt")
        return check_release.check(os.path.join(work, "dist"), os.path.join(work, "cmake", "app", "Talvenor.exe"),
                                   guide_source)

    def test_each_fault_is_named(self):
        guide = read(GUIDE)
        at = guide.index(b"\r\n", len(guide) // 2)
        step = f"certutil -hashfile {zip_name()} SHA256".encode("ascii")
        rows = [
            # label, the release's guide, other faults, what the checker must say
            ("the release as made", None, {}, None),
            ("one bare LF in the guide", guide[:at] + guide[at + 1:], {}, "CRLF line ends"),
            ("no byte-order mark", guide[3:], {}, "byte-order mark"),
            ("SHA256SUMS names the executable too", None, {"sums_also_exe": True}, "sha256sum -c SHA256SUMS"),
            ("the certutil step checks the executable", guide.replace(step, b"certutil -hashfile Talvenor.exe SHA256"),
             {}, "certutil step"),
        ]
        for label, changed, kwargs, expected in rows:
            with self.subTest(label):
                if changed is not None:
                    self.assertTrue(changed != guide, "the row changes nothing")
                found = self.faults(label.replace(" ", "_"), changed, **kwargs)
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(any(expected in f for f in found), found)


class CheckReproducible(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="talvenor-reproduce-")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def run_checker(self, first, second):
        r = subprocess.run(["bash", os.path.join(ROOT, "scripts", "check-reproducible.sh"),
                            "--first", os.path.join(first, "cmake"), "--second", second],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
        return r.returncode, r.stderr.decode(errors="replace")

    def test_two_builds_that_differ_in_one_byte_fail(self):
        one_byte = bytearray(EXE)
        one_byte[100] ^= 1
        rows = [
            # label, the second build's executable, its skin engine, the fault named (None: passes)
            ("the same bytes", EXE, ENGINE, None),
            ("the executable differs in one byte", bytes(one_byte), ENGINE,
             "app/Talvenor.exe differs between the two builds in 1 bytes"),
            ("the skin engine differs in one byte", EXE, ENGINE[:-1] + b"\x01",
             "resources/skin_engine/SkinH_EL.dll differs between the two builds in 1 bytes"),
        ]
        first = make_release(os.path.join(self.tmp, "first"))
        for label, exe, engine, expected in rows:
            with self.subTest(label):
                second = make_release(os.path.join(self.tmp, label.replace(" ", "_")), exe=exe)
                write(os.path.join(second, "cmake", "resources", "skin_engine", "SkinH_EL.dll"), engine)
                rc, err = self.run_checker(first, second)
                if expected is None:
                    self.assertEqual(rc, 0, err)
                    self.assertIn("both builds are byte-identical", err)
                else:
                    self.assertNotEqual(rc, 0, err)
                    self.assertIn(expected, err)


if __name__ == "__main__":
    unittest.main(verbosity=2)
