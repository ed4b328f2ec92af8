"""The three options clicked on the settings tab, and the context-menu verb
used as Explorer uses it: read from the registry, %1 replaced, run."""
import ctypes
import ntpath
import os
import struct
import unittest

import harness
from e2e_startup import settings_bytes
from harness import Session, poll

BOXES = ("选择框2", "选择框3", "选择框4")  # on top, context menu, exit after success


class MovedInto:
    """The names of the files moved into a folder from now on, in order, as
    Linux reports them (inotify): a file written whole is moved into place.
    Creations are watched too: the kernel merges an event with an equal one
    just before it, and the temporary file's creation parts two moves."""
    IN_MOVED_TO, IN_CREATE = 0x80, 0x100

    def __init__(self, folder):
        libc = ctypes.CDLL(None, use_errno=True)
        self.fd = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or libc.inotify_add_watch(self.fd, folder.encode(), self.IN_MOVED_TO | self.IN_CREATE) < 0:
            raise OSError(ctypes.get_errno(), "inotify")

    def names(self):
        names = []
        while True:
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                break
            i = 0
            while i < len(data):
                _, mask, _, length = struct.unpack_from("iIII", data, i)
                if mask & self.IN_MOVED_TO:
                    names.append(data[i + 16:i + 16 + length].rstrip(b"\0").decode())
                i += 16 + length
        os.close(self.fd)
        return names


class Options(unittest.TestCase):
    def setUp(self):
        self.s = Session("settings")

    def tearDown(self):
        self.s.cleanup()

    def start(self):
        self.s.start()
        self.assertIsNotNone(self.s.wait_window())

    def restart(self):
        self.assertTrue(self.s.close())
        self.assertEqual(self.s.exit_code(), 0)
        self.start()

    def assertOptions(self, on_top, menu, leave):
        s = self.s
        self.assertEqual([s.checked(n) for n in BOXES], [on_top, menu, leave])
        self.assertEqual(s.topmost(), on_top)
        self.assertEqual(s.verb_command(), s.expected_command() if menu else None)
        if not menu:
            self.assertIsNone(s.reg_default(s.VERB_KEY))
        self.assertIsNone(s.reg_default(s.MACHINE_VERB_KEY))

    def test_each_click_applies_and_stores_its_option_and_the_next_start_loads_them(self):
        s = self.s
        self.start()
        s.click_tab(4)
        s.click("选择框2")
        s.click("选择框3")
        s.click("选择框4")
        self.assertTrue(poll(lambda: s.settings() == settings_bytes(True, False, True), 5), s.settings())
        self.assertOptions(True, False, True)

        self.restart()
        self.assertOptions(True, False, True)
        self.assertEqual(s.settings(), settings_bytes(True, False, True))

        s.click_tab(4)
        s.click("选择框2")
        s.click("选择框3")
        self.assertTrue(poll(lambda: s.settings() == settings_bytes(False, True, True), 5), s.settings())
        self.assertOptions(False, True, True)

    def test_a_first_start_writes_the_settings_file_once(self):
        s = self.s
        moved = MovedInto(s.run_dir)
        self.start()
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)
        self.assertEqual(moved.names().count(s.SETTINGS), 1)
        self.assertEqual(s.settings(), settings_bytes(False, True, False))

    def test_a_start_takes_away_a_machine_wide_verb_of_ours_and_writes_its_own_for_this_user(self):
        # Ours only when it names this very executable: another installation's
        # verb serves every user of the machine and stays.
        s = self.s
        for old, removed in ((s.expected_command(), True), ('"X:\\old\\Talvenor.exe" "%1"', False),
                             ('"X:\\old\\other.exe" "%1"', False)):
            with self.subTest(old):
                s.wine("reg", "add", s.MACHINE_VERB_KEY + "\\command", "/ve", "/d", old, "/f", check=True)
                self.start()
                self.assertTrue(s.close())
                self.assertEqual(s.reg_default(s.MACHINE_VERB_KEY + "\\command"), None if removed else old)
                self.assertEqual(s.verb_command(), s.expected_command())
                s.wine("reg", "delete", s.MACHINE_VERB_KEY, "/f")

    def test_an_option_that_cannot_be_stored_is_said_and_the_next_start_keeps_the_verb(self):
        s = self.s
        self.start()  # the first start's file and verb
        self.assertTrue(s.close())
        path = os.path.join(s.run_dir, s.SETTINGS)
        os.chmod(path, 0o444)  # read-only for Windows too: the option cannot be stored
        before = s.settings()
        self.start()
        s.click_tab(4)
        s.click("选择框3")
        box = s.message()
        shown = ntpath.join(ntpath.dirname(harness.winpath(s.exe)), s.SETTINGS)
        self.assertEqual((box["title"], box["text"]),
                         ("提示", "选项未能保存,已恢复原来的设置,以下配置文件无法写入:\r\n" + shown))
        self.assertOptions(False, True, False)  # the box back on, the verb still there
        self.restart()
        self.assertOptions(False, True, False)
        self.assertEqual(s.settings(), before)

    def test_a_file_notepad_saved_as_utf8_is_read_and_only_the_clicked_value_changes(self):
        s = self.s
        # Read as code page 936, each comment ends in half a character.
        lines = ["; 用记事本保存的设置", "[配置]", "置前=真", "; 成功后关闭", "右键菜单=假", "退出=假", "",
                 "[其他]", "名字=值"]
        before = ("\r\n".join(lines) + "\r\n").encode("utf-8")
        with open(os.path.join(s.run_dir, s.SETTINGS), "wb") as f:
            f.write(before)
        self.start()
        self.assertOptions(True, False, False)
        self.assertEqual(s.settings(), before)

        s.click_tab(4)
        s.click("选择框4")
        after = before.replace("退出=假".encode(), "退出=真".encode())
        self.assertTrue(poll(lambda: s.settings() == after, 5), s.settings())
        s.click("选择框2")
        after = after.replace("置前=真".encode(), "置前=假".encode())
        self.assertTrue(poll(lambda: s.settings() == after, 5), s.settings())
        self.assertOptions(False, False, True)

    def test_context_menu_verb_as_explorer_uses_it(self):
        s = self.s
        s.make_tree("data", {"a.txt": b"a"})
        self.start()  # a first start installs the verb
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)

        command = s.verb_command()
        self.assertEqual(command, s.expected_command())
        s.start_line(command.replace("%1", s.d("data")))
        self.assertIsNotNone(s.wait_window())
        self.assertEqual((s.tab(), s.text("加密_路径")), (1, "D:\\data"))
        self.assertEqual(s.text("加密_内容"), "请为路径 D:\\data  文件夹输入加密密码")
        s.type("abc")  # the focus is in the password box
        self.assertEqual(s.text("加密_密码"), "abc")


if __name__ == "__main__":
    harness.main()
