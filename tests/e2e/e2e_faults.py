"""The real program when its skin engine is no library: a junk SkinH_EL.dll
in the run directory and a library without SkinH_AttachEx are written whole
again, and a disk that fills up while the engine is written leaves nothing
of it beside the program. And a run directory it cannot write, which the
per-user folder stands in for."""
import glob
import hashlib
import os
import shutil
import subprocess
import unittest

import harness
from e2e_startup import settings_bytes
from harness import Session, poll

FATAL_TITLE = "错误"
ICON_ID = 0x440  # the icon's Static in a message box
EXIT_FATAL = 0xFFFFFFFF


def tree(path):
    """Relative name -> sha256 of the content ("<dir>" for a folder)."""
    out = {}
    for dirpath, dirnames, filenames in os.walk(path):
        rel = os.path.relpath(dirpath, path)
        for d in dirnames:
            out[os.path.normpath(os.path.join(rel, d)) + "/"] = "<dir>"
        for f in filenames:
            with open(os.path.join(dirpath, f), "rb") as fh:
                out[os.path.normpath(os.path.join(rel, f))] = hashlib.sha256(fh.read()).hexdigest()
    return out


def digest(data):
    return hashlib.sha256(data).hexdigest()


def can_mount():
    return os.geteuid() == 0 and shutil.which("mount") is not None


class MountedSession(unittest.TestCase):
    def setUp(self):
        self.s = Session("faults")
        self.mounts = []

    def tearDown(self):
        # The program runs from the mount: end Wine before taking it away.
        subprocess.run(["wineserver", "-k"], env=self.s.env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.s.env, stderr=subprocess.DEVNULL)
        for m in reversed(self.mounts):
            if subprocess.run(["umount", m], stderr=subprocess.DEVNULL).returncode != 0:
                subprocess.run(["umount", "-l", m], stderr=subprocess.DEVNULL)
        self.s.cleanup()

    def mount(self, *args):
        r = subprocess.run(["mount"] + list(args) + [self.s.run_dir], stderr=subprocess.PIPE)
        if r.returncode != 0:
            self.skipTest("cannot mount here: %s" % r.stderr.decode(errors="replace").strip())
        self.mounts.append(self.s.run_dir)

    def mount_read_only(self):
        """The run directory as a read-only bind mount of itself."""
        # Wine as root ignores the read-only attribute; a read-only mount
        # refuses for real.
        if not can_mount():
            self.skipTest("needs root to mount")
        self.mount("--bind", self.s.run_dir)
        if subprocess.run(["mount", "-o", "remount,bind,ro", self.s.run_dir]).returncode != 0:
            self.skipTest("cannot make a read-only mount here")


class BrokenEngine(MountedSession):
    def start_and_expect_replaced(self):
        """Starts the program: the engine is written whole beside it, the window appears."""
        self.s.start()
        self.assertIsNotNone(self.s.wait_window(), "the window must appear")
        self.assertEqual(self.s.messages(timeout_ms=1000), [])
        self.assertTrue(self.s.close())
        self.assertEqual(self.s.exit_code(), 0)
        with open(harness.ARGS.skin_engine, "rb") as f:
            self.assertEqual(tree(self.s.run_dir)["SkinH_EL.dll"], digest(f.read()))

    def test_junk_library(self):
        # What an older start cut short, or anyone left: no engine, replaced.
        with open(os.path.join(self.s.run_dir, "SkinH_EL.dll"), "wb") as f:
            f.write(b"this is no library\r\n" * 100)
        self.start_and_expect_replaced()

    def test_library_without_the_entry(self):
        # A real library, loadable, that exports no SkinH_AttachEx.
        stand_in = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(harness.ARGS.probe))),
                                "win", "skin_probe_noattach.dll")
        if not os.path.exists(stand_in):
            self.skipTest("skin_probe_noattach.dll is not built")
        shutil.copy(stand_in, os.path.join(self.s.run_dir, "SkinH_EL.dll"))
        self.start_and_expect_replaced()

    def test_disk_full_while_extracting(self):
        # Room for the executable and two pages more: the engine does not
        # fit, nothing of it is left beside the program, the per-user folder
        # takes it and the start goes on.
        if not can_mount():
            self.skipTest("needs root to mount")
        size = os.path.getsize(self.s.exe)
        pages = (size + 4095) // 4096 + 2
        with open(self.s.exe, "rb") as f:
            program = f.read()
        self.mount("-t", "tmpfs", "-o", "size=%d" % (pages * 4096), "tmpfs")
        shutil.copy(harness.ARGS.exe, self.s.exe)
        self.s.start()
        self.assertIsNotNone(self.s.wait_window(), "the window must appear")
        self.assertTrue(self.s.close())
        self.assertEqual(self.s.exit_code(), 0)
        after = tree(self.s.run_dir)
        self.assertNotIn("SkinH_EL.dll", after)
        self.assertFalse([n for n in after if n.endswith(".tmp")])
        self.assertEqual(after["Talvenor.exe"], digest(program))


class ReadOnlyStart(MountedSession):
    def user_folder(self):
        """%LOCALAPPDATA%\\Talvenor of the session's prefix, as a Unix path."""
        found = glob.glob(os.path.join(self.s.prefix, "drive_c", "users", "*", "AppData", "Local"))
        self.assertEqual(len(found), 1, found)
        return os.path.join(found[0], "Talvenor")

    def start(self):
        self.s.start()
        self.assertIsNotNone(self.s.wait_window(), "the window must appear")
        self.assertEqual(self.s.messages(timeout_ms=1000), [])

    def test_starts_and_keeps_its_options_in_the_user_folder(self):
        s = self.s
        self.mount_read_only()
        before = tree(s.run_dir)
        self.start()
        user = self.user_folder()
        built = {"SkinH_EL.dll": harness.ARGS.skin_engine, "skin.she": harness.ARGS.skin,
                 "gy.swf": harness.ARGS.movie}
        after = tree(user)
        for name, path in built.items():
            with open(path, "rb") as f:
                self.assertEqual(after.get(name), digest(f.read()), name)

        def settings():
            with open(os.path.join(user, s.SETTINGS), "rb") as f:
                return f.read()
        self.assertEqual(settings(), settings_bytes(False, True, False))

        s.click_tab(4)
        s.click("选择框2")
        self.assertTrue(poll(lambda: settings() == settings_bytes(True, True, False), 5), settings())
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)

        self.start()
        self.assertTrue(s.checked("选择框2"))
        self.assertTrue(s.topmost())
        self.assertEqual(tree(s.run_dir), before)


if __name__ == "__main__":
    harness.main()
