"""Paths as a caller hands them over on the command line: relative to the
caller's current directory, in the object manager's form, and with a
backslash at the end. Each is locked and shown as the folder's full path."""
import os
import subprocess
import unittest

import harness
from harness import ARGS, Session, poll, quote, winpath


def start_in(s, unix_dir, *args):
    """Starts Talvenor.exe with the arguments as given (unquoted) from the
    current directory that Wine maps `unix_dir` to."""
    line = " ".join([quote(winpath(s.exe))] + list(args))
    s.launcher = subprocess.Popen(["wine", ARGS.probe, "run-line", line], env=s.env, cwd=unix_dir,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)


class CallerPaths(unittest.TestCase):
    def setUp(self):
        self.s = Session("callerpaths")

    def tearDown(self):
        self.s.cleanup()

    def lock(self, shown):
        s = self.s
        s.type("abc")
        s.click("加密_密码2")
        s.type("abc")
        s.key("Return")
        self.assertTrue(poll(lambda: s.text("加密_内容") == "已经为路径  %s  加密成功" % shown, 10), s.text("加密_内容"))

    def unlock(self, shown):
        s = self.s
        s.click("解密_密码")
        s.type("abc")
        s.click("按钮1")
        self.assertTrue(poll(lambda: s.text("解密_内容") == "已经为路径 %s 解密成功" % shown, 10), s.text("解密_内容"))

    def test_relative_argument_is_the_callers_folder(self):
        s = self.s
        s.make_tree("data", {"x.txt": b"mine\r\n"})
        # A folder of the same name beside the program, which the program's
        # own current directory would name.
        os.makedirs(os.path.join(s.run_dir, "data"))
        content = harness.tree_state(s.on_disk("data"))

        start_in(s, s.disk, "data")
        self.assertIsNotNone(s.wait_window())
        self.assertEqual((s.tab(), s.text("加密_路径")), (1, "D:\\data"))
        self.lock("D:\\data")
        self.assertTrue(os.path.isdir(s.on_disk("data.")))
        self.assertEqual(os.listdir(os.path.join(s.run_dir, "data")), [])
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)

        # The locked folder, relative again and through its parent.
        s.make_tree("work")
        start_in(s, s.on_disk("work"), "..\\data.")
        self.assertIsNotNone(s.wait_window())
        self.assertEqual((s.tab(), s.text("解密_路径")), (2, "D:\\data."))
        self.unlock("D:\\data.")
        self.assertEqual(harness.tree_state(s.on_disk("data")), content)
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)

    def test_object_manager_form_locks_and_unlocks(self):
        s = self.s
        s.make_tree("ntp", {"x.txt": b"nt\r\n"})
        content = harness.tree_state(s.on_disk("ntp"))

        s.start("\\??\\D:\\ntp")
        self.assertIsNotNone(s.wait_window())
        self.assertEqual((s.tab(), s.text("加密_路径")), (1, "D:\\ntp"))
        self.lock("D:\\ntp")
        self.assertEqual(sorted(os.listdir(s.disk)), ["ntp."])
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)

        s.start("\\??\\D:\\ntp.")
        self.assertIsNotNone(s.wait_window())
        self.assertEqual((s.tab(), s.text("解密_路径")), (2, "D:\\ntp."))
        self.unlock("D:\\ntp.")
        self.assertEqual(harness.tree_state(s.on_disk("ntp")), content)
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)

    def test_trailing_backslash_names_the_folder(self):
        s = self.s
        s.make_tree("trail", {"x.txt": b"t\r\n"})

        s.start("D:\\trail\\")
        self.assertIsNotNone(s.wait_window())
        self.assertEqual((s.tab(), s.text("加密_路径")), (1, "D:\\trail"))
        self.lock("D:\\trail")
        self.assertEqual(sorted(os.listdir(s.disk)), ["trail."])
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)

    def test_each_spelling_shows_the_full_path(self):
        """Forward slashes, a doubled backslash, "..", "." and the object
        manager's prefix: shown as the one full path they name; a drive root
        in any of them opens no tab."""
        s = self.s
        s.make_tree("data", {"x.txt": b"d\r\n"})
        rows = [
            ("D:/data", 1, "D:\\data"),
            ("D:\\\\data", 1, "D:\\data"),
            ("D:\\data\\..\\data", 1, "D:\\data"),
            ("D:\\data\\.\\", 1, "D:\\data"),
            ("\\??\\D:\\", 0, ""),
        ]
        for given, tab, shown in rows:
            with self.subTest(given=given):
                s.start(given)
                self.assertIsNotNone(s.wait_window())
                self.assertEqual((s.tab(), s.text("加密_路径"), s.text("解密_路径")), (tab, shown, ""))
                self.assertTrue(s.close())
                self.assertEqual(s.exit_code(), 0)
        self.assertEqual(sorted(os.listdir(s.disk)), ["data"])


if __name__ == "__main__":
    harness.main()
