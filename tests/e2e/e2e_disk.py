"""The run folder and the carried files: a disk that runs out, a folder that
cannot be written and what an earlier start cut short. The engine is written
whole or not at all, a broken one is replaced, the per-user folder stands in
(for the carried files and the options), and when no folder can hold a
working engine the start says which were tried. The engine files a stranger
leaves are e2e_engine's."""
import glob
import hashlib
import os
import shutil
import subprocess
import time
import unittest

import harness
from e2e_startup import settings_bytes
from harness import Session, poll

NOWHERE = "程序无法写出运行所需的文件 SkinH_EL.dll,以下位置都不能写入:"
SKIN_BACKGROUND = (0xDD, 0xE5, 0xED)  # window.background of the carried skin
# Room for the program with 8 KiB to spare (the skin and the movie), not for
# the engine beside it: sized from the program under test, in whole pages.
SPARE = 8192


def disk_for(program):
    return (program + SPARE + 4095) // 4096 * 4096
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
        self.s = Session("disk")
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


def built(name):
    path = {"SkinH_EL.dll": harness.ARGS.skin_engine, "skin.she": harness.ARGS.skin, "gy.swf": harness.ARGS.movie}[name]
    with open(path, "rb") as f:
        return f.read()


class Disk(MountedSession):
    def user_folder(self):
        """%LOCALAPPDATA%\\Talvenor of the session's prefix, as a Unix path."""
        found = glob.glob(os.path.join(self.s.prefix, "drive_c", "users", "*", "AppData", "Local"))
        self.assertEqual(len(found), 1, found)
        return os.path.join(found[0], "Talvenor")

    def user_folder_windows(self):
        user = os.path.basename(os.path.dirname(os.path.dirname(os.path.dirname(self.user_folder()))))
        return "C:\\users\\%s\\AppData\\Local\\Talvenor" % user

    def start_skinned(self):
        """Starts the program; its window must appear, skinned, with no message."""
        self.s.start()
        w = self.s.wait_window()
        self.assertIsNotNone(w, "the window must appear")
        self.assertEqual(self.s.messages(timeout_ms=1000), [])
        shown = self.s.pixels(w["x"], w["y"], w["w"], w["h"])
        skinned = sum(1 for p in shown if p == SKIN_BACKGROUND)
        self.assertGreater(skinned, len(shown) // 10, "the skin's background must fill the window")
        self.assertTrue(self.s.close())
        self.assertEqual(self.s.exit_code(), 0)

    def start_without_message(self):
        self.s.start()
        self.assertIsNotNone(self.s.wait_window(), "the window must appear")
        self.assertEqual(self.s.messages(timeout_ms=1000), [])

    def no_temporaries(self, folder):
        self.assertEqual([n for n in os.listdir(folder) if n.endswith(".tmp")], [])

    def test_full_disk_at_first_start_then_space_freed(self):
        if not can_mount():
            self.skipTest("needs root to mount")
        program = os.path.getsize(harness.ARGS.exe)
        disk = disk_for(program)
        self.assertGreater(program + len(built("SkinH_EL.dll")), disk, "the engine must not fit")
        self.mount("-t", "tmpfs", "-o", "size=%d" % disk, "tmpfs")
        shutil.copy(harness.ARGS.exe, self.s.exe)

        self.start_skinned()
        self.assertNotIn("SkinH_EL.dll", os.listdir(self.s.run_dir), "nothing cut short beside the program")
        self.no_temporaries(self.s.run_dir)
        with open(harness.ARGS.exe, "rb") as f:
            self.assertEqual(tree(self.s.run_dir)["Talvenor.exe"], digest(f.read()), "the program unchanged")
        with open(os.path.join(self.user_folder(), "SkinH_EL.dll"), "rb") as f:
            self.assertEqual(f.read(), built("SkinH_EL.dll"))

        subprocess.run(["mount", "-o", "remount,size=1m", self.s.run_dir], check=True)
        self.start_skinned()
        self.assertEqual(self.s.run_file("SkinH_EL.dll"), built("SkinH_EL.dll"))
        self.no_temporaries(self.s.run_dir)

    def cut_short(self):
        with open(os.path.join(self.s.run_dir, "SkinH_EL.dll"), "wb") as f:
            f.write(built("SkinH_EL.dll")[:16 * 1024])
        with open(os.path.join(self.s.run_dir, "skin.she"), "wb"):
            pass

    def test_what_an_older_start_cut_short_is_written_again(self):
        self.cut_short()
        self.start_skinned()
        for name in ("SkinH_EL.dll", "skin.she"):
            self.assertEqual(self.s.run_file(name), built(name), name)
        self.no_temporaries(self.s.run_dir)
        self.assertFalse(os.path.exists(self.user_folder()))

    def test_cut_short_in_a_read_only_folder_the_user_copy_serves(self):
        self.cut_short()
        self.mount_read_only()
        before = tree(self.s.run_dir)
        self.start_skinned()
        self.assertEqual(tree(self.s.run_dir), before)
        for name in ("SkinH_EL.dll", "skin.she"):
            with open(os.path.join(self.user_folder(), name), "rb") as f:
                self.assertEqual(f.read(), built(name), name)

    def expect_nowhere_to_write(self, label):
        self.s.start()
        deadline = time.time() + 30
        while self.s.probe("rect", FATAL_TITLE, str(ICON_ID))[0] != 0:
            self.assertLess(time.time(), deadline, "no fatal message box")
            time.sleep(0.3)
        boxes = self.s.messages(close=False)
        self.s.screenshot("nowhere-" + label)
        self.assertEqual(len(boxes), 1, boxes)
        expected = "\r\n".join([NOWHERE, harness.winpath(self.s.run_dir), self.user_folder_windows()])
        self.assertEqual((boxes[0]["title"], boxes[0]["text"], boxes[0]["icon"]), (FATAL_TITLE, expected, "error"))
        # While the box shows, the window exists, hidden, without the later steps.
        self.assertFalse(self.s.wait_window(0)["visible"])
        self.assertIs(self.s.drop_target(), False)
        self.assertFalse(self.s.hotkey_held())
        self.s.messages(1000)
        self.assertEqual(self.s.exit_code(), EXIT_FATAL)
        self.assertIsNone(self.s.settings())
        self.assertIsNone(self.s.run_file("gy.swf"))

    def test_nowhere_to_write(self):
        for label in ("user-path-a-file", "user-folder-read-only"):
            with self.subTest(label):
                self.cut_short()
                self.mount_read_only()
                before = tree(self.s.run_dir)
                user = self.user_folder()
                if label == "user-path-a-file":
                    with open(user, "wb") as f:
                        f.write(b"in the way")
                else:
                    os.makedirs(user)
                    subprocess.run(["mount", "--bind", user, user], check=True)
                    self.mounts.append(user)
                    subprocess.run(["mount", "-o", "remount,bind,ro", user], check=True)
                self.expect_nowhere_to_write(label)
                self.assertEqual(tree(self.s.run_dir), before)
                if label == "user-path-a-file":
                    with open(user, "rb") as f:
                        self.assertEqual(f.read(), b"in the way")
                else:
                    self.assertEqual(os.listdir(user), [])
                self.tearDown()
                self.setUp()

    def test_read_only_folder_keeps_the_options_in_the_user_folder(self):
        s = self.s
        self.mount_read_only()
        before = tree(s.run_dir)
        self.start_without_message()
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

        self.start_without_message()
        self.assertTrue(s.checked("选择框2"))
        self.assertTrue(s.topmost())
        self.assertEqual(tree(s.run_dir), before)


if __name__ == "__main__":
    harness.main()
