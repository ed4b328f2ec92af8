"""The settings file at its edges, with the real program: options chosen
while the program's folder is a read-only mount stay as chosen once it is
writable again; a settings file of 30 MiB, and files whose bytes are not what
their byte-order mark says, are read as unreadable: the options are off, the
memory stays as for a normal start, and the file is never written."""
import glob
import ntpath
import os
import subprocess
import sys
import unittest

import harness
from e2e_hostile import peak_memory_kib
from e2e_startup import settings_bytes
from harness import Session, poll

BOXES = ("选择框2", "选择框3", "选择框4")  # on top, context menu, exit after success
HUGE = b"[\xc5\xe4\xd6\xc3]\r\n\xd6\xc3\xc7\xb0=\xd5\xe6\r\n" + b"\n" * (30 << 20)  # [配置] 置前=真 in 936
FEW_MB = 8 << 10  # KiB


def report(line):
    """Figures for the record, beside the test's own output."""
    sys.stderr.write("    " + line + "\n")


def utf32(text, big):
    return text.encode("utf-32-be" if big else "utf-32-le")


TEXT = "[配置]\r\n置前=真\r\n右键菜单=真\r\n"
LYING = [
    ("a UTF-8 mark before code page 936", b"\xef\xbb\xbf" + TEXT.encode("gbk")),
    ("two UTF-8 marks", b"\xef\xbb\xbf\xef\xbb\xbf" + TEXT.encode("utf-8")),
    ("UTF-32 LE", b"\xff\xfe\x00\x00" + utf32(TEXT, False)),
    ("UTF-32 BE", b"\x00\x00\xfe\xff" + utf32(TEXT, True)),
]


class SettingsEdges(unittest.TestCase):
    def setUp(self):
        self.s = Session("settings-edges")
        self.mounted = False

    def tearDown(self):
        if self.mounted:
            subprocess.run(["wineserver", "-k"], env=self.s.env, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.s.env, stderr=subprocess.DEVNULL)
            self.unmount()
        self.s.cleanup()

    def start(self):
        self.s.start()
        self.assertIsNotNone(self.s.wait_window(), "the window must appear")

    def close(self):
        self.assertTrue(self.s.close())
        self.assertEqual(self.s.exit_code(), 0)

    def assertNotSaved(self):
        """A click on a file that is not written: the message names the file,
        and the box goes back to what the file holds."""
        s = self.s
        box = s.message()
        path = ntpath.join(ntpath.dirname(harness.winpath(s.exe)), s.SETTINGS)
        self.assertEqual(box["title"], "提示")
        self.assertEqual(box["text"], "选项未能保存,已恢复原来的设置,以下配置文件无法写入:\r\n" + path)

    def options(self):
        s = self.s
        return [s.checked(n) for n in BOXES] + [s.topmost(), s.verb_command() is not None]

    def write_settings(self, data):
        with open(os.path.join(self.s.run_dir, self.s.SETTINGS), "wb") as f:
            f.write(data)

    def unmount(self):
        if subprocess.run(["umount", self.s.run_dir], stderr=subprocess.DEVNULL).returncode != 0:
            subprocess.run(["umount", "-l", self.s.run_dir], stderr=subprocess.DEVNULL)
        self.mounted = False

    def mount_read_only(self):
        if os.geteuid() != 0:
            self.skipTest("needs root to mount")
        r = subprocess.run(["mount", "--bind", self.s.run_dir, self.s.run_dir], stderr=subprocess.PIPE)
        if r.returncode != 0:
            self.skipTest("cannot mount here: %s" % r.stderr.decode(errors="replace").strip())
        self.mounted = True
        if subprocess.run(["mount", "-o", "remount,bind,ro", self.s.run_dir]).returncode != 0:
            self.skipTest("cannot make a read-only mount here")

    def user_settings(self):
        found = glob.glob(os.path.join(self.s.prefix, "drive_c", "users", "*", "AppData", "Local"))
        self.assertEqual(len(found), 1, found)
        return os.path.join(found[0], "Talvenor", self.s.SETTINGS)

    def test_options_chosen_in_a_read_only_folder_stay_once_it_is_writable(self):
        s = self.s
        self.mount_read_only()
        self.start()
        kept = self.user_settings()

        def stored():
            with open(kept, "rb") as f:
                return f.read()
        self.assertEqual(stored(), settings_bytes(False, True, False))
        s.click_tab(4)
        s.click("选择框2")
        s.click("选择框3")  # the verb removed
        self.assertTrue(poll(lambda: stored() == settings_bytes(True, False, False), 5), stored())
        self.assertEqual(self.options(), [True, False, False, True, False])
        self.close()

        subprocess.run(["wineserver", "-w"], env=s.env, stderr=subprocess.DEVNULL)
        self.unmount()
        self.start()
        self.assertEqual(self.options(), [True, False, False, True, False])
        self.assertIsNone(s.reg_default(s.VERB_KEY))
        self.assertFalse(os.path.exists(os.path.join(s.run_dir, s.SETTINGS)))
        self.assertEqual(stored(), settings_bytes(True, False, False))

    def test_a_30_mib_file_is_unread_and_unwritten_in_bounded_memory(self):
        s = self.s
        self.start()  # a normal start: the file it writes
        normal = peak_memory_kib(s)
        self.close()
        self.write_settings(HUGE)
        self.start()
        huge = peak_memory_kib(s)
        report("VmHWM: a normal start %d KiB, with the 30 MiB file %d KiB" % (normal, huge))
        self.assertEqual(self.options(), [False, False, False, False, False])
        s.click_tab(4)
        s.click("选择框4")
        self.assertNotSaved()
        self.assertFalse(s.checked("选择框4"))
        self.close()
        self.assertTrue(s.settings() == HUGE, "the file was written")
        self.assertLess(huge, normal + FEW_MB)

    def test_a_file_whose_mark_lies_is_never_written(self):
        s = self.s
        for label, data in LYING:
            with self.subTest(label):
                self.write_settings(data)
                self.start()
                self.assertEqual(self.options(), [False, False, False, False, False])
                s.click_tab(4)
                for box in BOXES:
                    s.click(box)
                    self.assertNotSaved()
                self.assertEqual(self.options(), [False, False, False, False, False])
                self.close()
                self.assertTrue(s.settings() == data, "the file was written")


if __name__ == "__main__":
    harness.main()
