"""Paths at the edges: a name ending in the euro sign, a run directory of over
260 bytes, names that code page 936 cannot hold (emoji, Hangul), a name
that is no valid UTF-16, and the folder browser deep down."""
import os
import shutil
import subprocess
import unittest

import harness
from harness import ARGS, Session, poll, quote, winpath

CARRIED = ("SkinH_EL.dll", "skin.she", "gy.swf", Session.SETTINGS)


def start_wide(s, line):
    """Starts the line with CreateProcessW, as Explorer starts a verb for a
    Unicode path; exit_code() waits for it as for start()."""
    s.launcher = subprocess.Popen(["wine", ARGS.probe, "run-wide", line], env=s.env,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)


def text936(s, name):
    """A control's text, the euro sign included (the probe prints UTF-8)."""
    return s.text(name)


class Paths(unittest.TestCase):
    def setUp(self):
        self.s = Session("paths")

    def tearDown(self):
        self.s.cleanup()

    def test_euro_folder_locks_and_unlocks_through_its_locked_path(self):
        s = self.s
        s.make_tree("a€", {"x.txt": b"euro\r\n", "sub/y.bin": bytes(range(256))})
        content = harness.tree_state(s.on_disk("a€"))

        s.start(s.d("a€"))
        self.assertIsNotNone(s.wait_window())
        self.assertEqual((s.tab(), text936(s, "加密_路径")), (1, "D:\\a€"))
        s.type("abc")
        s.click("加密_密码2")
        s.type("abc")
        s.key("Return")
        self.assertTrue(poll(lambda: text936(s, "加密_内容") == "已经为路径  D:\\a€  加密成功", 10), text936(s, "加密_内容"))
        self.assertFalse(os.path.exists(s.on_disk("a€")))
        self.assertTrue(os.path.isdir(s.on_disk("a€.")))
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)

        # The locked path goes to the unlock tab and unlocks.
        s.start(s.d("a€."))
        self.assertIsNotNone(s.wait_window())
        self.assertEqual((s.tab(), text936(s, "解密_路径")), (2, "D:\\a€."))
        s.click("解密_密码")
        s.type("abc")
        s.click("按钮1")
        self.assertTrue(poll(lambda: text936(s, "解密_内容") == "已经为路径 D:\\a€. 解密成功", 10), text936(s, "解密_内容"))
        self.assertFalse(os.path.exists(s.on_disk("a€.")))
        self.assertEqual(harness.tree_state(s.on_disk("a€")), content)
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)

    def test_run_directory_over_260_bytes_keeps_its_files(self):
        s = self.s
        deep = os.path.join(s.root, "运行目录" * 12, "很长的文件夹名" * 7, "第三层" * 12)
        os.makedirs(deep)
        shutil.move(s.exe, deep)
        old_run_dir = s.run_dir
        s.run_dir, s.exe = deep, os.path.join(deep, "Talvenor.exe")
        path = winpath(s.exe)
        self.assertGreater(len(path.encode("gbk")), 260)
        self.assertLess(len(path), 260)

        s.start()
        self.assertIsNotNone(s.wait_window())
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)
        self.assertEqual(sorted(os.listdir(deep)), sorted(("Talvenor.exe",) + CARRIED))
        # None in any folder above it.
        above = [old_run_dir, s.root]
        parent = os.path.dirname(deep)
        while parent != s.root:
            above.append(parent)
            parent = os.path.dirname(parent)
        for folder in above:
            with self.subTest(folder=folder):
                self.assertFalse(set(os.listdir(folder)) & set(CARRIED), os.listdir(folder))

    def test_run_directory_outside_code_page_936_starts_and_keeps_its_files(self):
        s = self.s
        for name in ("工具 한국", "程序😀"):
            with self.subTest(name=name):
                odd = os.path.join(s.root, name)
                os.makedirs(odd)
                shutil.move(s.exe, odd)
                s.run_dir, s.exe = odd, os.path.join(odd, "Talvenor.exe")
                start_wide(s, quote(winpath(s.exe)))
                self.assertIsNotNone(s.wait_window())
                self.assertTrue(s.no_message(1000))
                self.assertTrue(s.close())
                self.assertEqual(s.exit_code(), 0)
                self.assertEqual(sorted(os.listdir(odd)), sorted(("Talvenor.exe",) + CARRIED))

    def test_emoji_folder_from_the_verb_is_routed_whole(self):
        s = self.s
        # Under the A functions such a name became a '?' wildcard: siblings
        # that it would match must stay untouched.
        s.make_tree("a😀", {"x.txt": b"emoji"})
        s.make_tree("ax", {"x.txt": b"one"})
        s.make_tree("axy", {"x.txt": b"two"})
        before = s.disk_state()

        start_wide(s, "%s %s" % (quote(winpath(s.exe)), quote(s.d("a😀"))))
        self.assertIsNotNone(s.wait_window())
        self.assertEqual((s.tab(), s.text("加密_路径")), (1, s.d("a😀")))
        self.assertTrue(s.no_message())
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)
        self.assertEqual(s.disk_state(), before)

    def test_folder_browser_over_260_bytes(self):
        s = self.s
        rel = "\\".join(["浏览器" * 15, "文件夹" * 15, "最后一层" * 10])
        s.make_tree(rel)
        path = s.d(rel)
        self.assertGreater(len(path.encode("gbk")), 260)
        s.start()
        self.assertIsNotNone(s.wait_window())
        s.click("开始_按钮")
        s.choose_folder(path)
        self.assertEqual((s.tab(), s.text("编辑框1"), s.text("加密_路径")), (1, path, path))
        self.assertTrue(s.no_message(1000))

    def test_folder_browser_hands_over_a_name_outside_code_page_936_whole(self):
        s = self.s
        s.make_tree("b😀", {"x.txt": b"emoji"})
        before = s.disk_state()
        s.start()
        self.assertIsNotNone(s.wait_window())
        s.click("开始_按钮")
        s.choose_folder(s.d("b😀"))
        self.assertTrue(poll(lambda: s.text("加密_路径") == s.d("b😀"), 30), s.text("加密_路径"))
        self.assertEqual(s.tab(), 1)
        self.assertTrue(s.no_message())
        self.assertTrue(s.close())
        self.assertEqual(s.disk_state(), before)


if __name__ == "__main__":
    harness.main()
