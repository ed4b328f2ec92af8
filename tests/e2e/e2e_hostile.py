"""Hostile folders and pasted passwords with the real program: a folder and
an mm.dat that are Unix symbolic links to data outside, a folder handed over
by its 8.3 short name, a sparse 600 MB mm.dat, a read-only mm.dat, and
passwords pasted from the clipboard. Each row reads what the program shows
from outside and compares the disk, and whatever a link points to, name for
name and byte for byte."""
import os
import shutil
import subprocess
import sys
import time
import unittest

import harness
from harness import Session, poll

LINKED = ("不支持对符号链接或目录联接进行操作", "提示", "information")
NOT_LOCKED_UNLOCK = ("请重新选择解密文件夹路径", "提示..", "information")
WRONG_PASSWORD = ("请检查您输入的密码是否正确", "提示..", "information")
HOLDS_OWN_MM_DAT = ("该文件夹没有加密,其中已有文件 mm.dat,有此文件时不能加密,"
                    "若本程序上次对它的加密或解密被中断,输入原密码解密即可恢复", "提示..", "information")
UNSTORABLE = ("密码中含有无法保存的字符,请更换密码后再试", "提示..", "information")

FILES = {"a.txt": b"hello\r\n", "sub/b.bin": bytes(range(256)), "sub/empty": b""}
GIANT = 600 << 20  # bytes on disk, nearly all of it a hole


def report(line):
    """Figures for the record, beside the test's own output."""
    sys.stderr.write("    " + line + "\n")


def program_pids(s):
    """The Linux processes of Talvenor.exe in this session's prefix."""
    pids = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                argv = f.read().split(b"\0")
            with open("/proc/%s/environ" % pid, "rb") as f:
                env = f.read().split(b"\0")
        except OSError:
            continue
        if ("WINEPREFIX=" + s.prefix).encode() in env and argv[0].lower().endswith(b"talvenor.exe"):
            pids.append(pid)
    return pids


def peak_memory_kib(s):
    """VmHWM of the program's process: the most memory it has held."""
    pids = program_pids(s)
    if len(pids) != 1:
        raise AssertionError("expected one Talvenor.exe process, found %r" % pids)
    with open("/proc/%s/status" % pids[0]) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM")


class Hostile(unittest.TestCase):
    def setUp(self):
        self.s = Session("hostile")
        # What links point to: beside drive D:, never part of it.
        self.outside = os.path.join(self.s.root, "outside")
        os.makedirs(self.outside)

    def tearDown(self):
        self.s.cleanup()

    def assertSeen(self, expected):
        box = self.s.message()
        self.assertEqual((box["text"], box["title"], box["icon"]), expected)

    def start_on(self, path):
        self.s.start(path)
        self.assertIsNotNone(self.s.wait_window(), "the window must appear")

    # --- links --------------------------------------------------------------
    def test_folder_that_is_a_symlink_is_refused_at_start_and_at_lock(self):
        s = self.s
        data = os.path.join(self.outside, "data")
        os.makedirs(data)
        with open(os.path.join(data, "notes.txt"), "wb") as f:
            f.write(b"mine")
        os.symlink(data, s.on_disk("linked"))
        s.make_tree("private", FILES)
        disk, there = s.disk_state(), harness.tree_state(self.outside)

        # Handed over on the command line.
        self.start_on(s.d("linked"))
        self.assertSeen(LINKED)
        self.assertEqual(s.tab(), 0)

        # Chosen as a plain folder, then replaced by a link before the lock.
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)
        self.start_on(s.d("private"))
        self.assertEqual(s.tab(), 1)
        shutil.rmtree(s.on_disk("private"))
        os.symlink(data, s.on_disk("private"))
        swapped = s.disk_state()
        self.s.lock_with_keyboard("abc")
        self.assertSeen(LINKED)
        self.assertEqual(s.disk_state(), swapped)
        self.assertFalse(os.path.lexists(s.on_disk("private.")))
        self.assertEqual(harness.tree_state(self.outside), there)
        os.remove(s.on_disk("private"))
        s.make_tree("private", FILES)
        self.assertEqual(s.disk_state(), disk)

    def test_mm_dat_that_is_a_symlink_is_never_unlocked_through(self):
        s = self.s
        secret = os.path.join(self.outside, "secret.txt")
        with open(secret, "wb") as f:
            f.write(b"secret\r\nmore")
        s.make_tree("locked.", {"a.txt": b"hello"})
        os.symlink(secret, os.path.join(s.on_disk("locked."), "mm.dat"))
        disk, there = s.disk_state(), harness.tree_state(self.outside)

        self.start_on(s.d("locked."))
        self.assertEqual((s.tab(), s.text("解密_路径")), (2, s.d("locked.")))
        s.type("secret")
        s.click("按钮1")
        self.assertSeen(NOT_LOCKED_UNLOCK)
        self.assertEqual(s.disk_state(), disk)
        self.assertEqual(harness.tree_state(self.outside), there)
        self.assertTrue(os.path.islink(os.path.join(s.on_disk("locked."), "mm.dat")))

    # --- an 8.3 short name --------------------------------------------------
    def short_name(self, rel):
        """The 8.3 form of D:\\rel, as `dir /x` lists it (Wine's cmd gives no
        short form for %~s)."""
        rc, out = self.s.wine("cmd", "/c", "dir", "/x", "D:\\")
        self.assertEqual(rc, 0, out)
        for line in out.splitlines():
            if line.endswith(" " + rel):
                return self.s.d(line[:-len(rel)].split()[-1])
        raise AssertionError("no short name for %s in %r" % (rel, out))

    def test_short_name_on_the_command_line_keeps_the_long_name(self):
        s = self.s
        s.make_tree("My Long Folder Name", FILES)
        disk = s.disk_state()
        short = self.short_name("My Long Folder Name")
        report("short name: %s" % short)
        self.assertNotEqual(short, s.d("My Long Folder Name"))

        self.start_on(short)
        self.assertEqual((s.tab(), s.text("加密_路径")), (1, s.d("My Long Folder Name")))
        self.s.lock_with_keyboard("abc")
        self.assertTrue(poll(lambda: os.path.isdir(s.on_disk("My Long Folder Name.")), 10),
                        os.listdir(s.disk))
        self.assertEqual(sorted(os.listdir(s.disk)), ["My Long Folder Name."])
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)

        self.start_on(s.d("My Long Folder Name."))
        s.type("abc")
        s.key("Return")
        self.assertTrue(poll(lambda: s.disk_state() == disk, 10), os.listdir(s.disk))
        self.assertTrue(s.no_message(500))

    # --- a giant mm.dat -----------------------------------------------------
    def giant(self, folder, line):
        """mm.dat of `line` bytes of 'a', then a hole up to 600 MB."""
        path = os.path.join(folder, "mm.dat")
        with open(path, "wb") as f:
            f.write(b"a" * line)
            f.truncate(GIANT)
        return path

    def test_sparse_600_mb_mm_dat_at_start_and_at_unlock(self):
        s = self.s
        # A first line of 64 MiB, a thousand times what the reader keeps: a
        # reader that held the whole line would show in the peak memory.
        self.giant(s.make_tree("big.", {"a.txt": b"hello"}), 64 << 20)
        self.giant(s.make_tree("own", {"a.txt": b"hello"}), 64 << 20)
        # For comparison: the same with an mm.dat of one line, "abc".
        s.make_tree("small.", {"a.txt": b"hello", "mm.dat": b"abc"})
        disk = s.disk_state()

        for handed, tab in (("small.", 2), ("own", 2), ("big.", 2)):
            with self.subTest(handed=handed):
                began = time.time()
                self.start_on(s.d(handed))
                shown = time.time() - began
                self.assertEqual((s.tab(), s.text("解密_路径")), (tab, s.d(handed)))
                routed = peak_memory_kib(s)
                s.type("a" * 15)
                began = time.time()
                s.key("Return")
                box = s.message()
                answered = time.time() - began
                unlocked = peak_memory_kib(s)
                expected = WRONG_PASSWORD if handed.endswith(".") else HOLDS_OWN_MM_DAT
                self.assertEqual((box["text"], box["title"], box["icon"]), expected)
                report("%s: window after %.1f s, VmHWM %d KiB; unlock answered in %.1f s, VmHWM %d KiB"
                       % (handed, shown, routed, answered, unlocked))
                # What the program holds of the file is 64 KiB and one byte:
                # its peak stays that of a three-byte mm.dat.
                if handed == "small.":
                    baseline = unlocked
                self.assertLess(unlocked, baseline + (32 << 10))
                self.assertTrue(s.running(), "the program must stay")
                self.assertTrue(s.close())
                self.assertEqual(s.exit_code(), 0)
        self.assertEqual(s.disk_state(), disk)

    # --- a read-only mm.dat -------------------------------------------------
    def test_read_only_mm_dat_goes_with_the_unlock(self):
        s = self.s
        s.make_tree("private", FILES)
        content = harness.tree_state(s.on_disk("private"))
        s.make_tree("private.", dict(FILES, **{"mm.dat": b"abc"}))
        shutil.rmtree(s.on_disk("private"))
        # Wine shows a file without write permission as read-only, and as
        # root too refuses to delete it: measured on a file beside it.
        probe = os.path.join(s.disk, "probe.txt")
        with open(probe, "wb") as f:
            f.write(b"x")
        os.chmod(probe, 0o444)
        rc, out = s.wine("cmd", "/c", "attrib", s.d("probe.txt"))
        self.assertIn("R", out.split(s.d("probe.txt"))[0], out)
        s.wine("cmd", "/c", "del", s.d("probe.txt"))
        self.assertTrue(os.path.exists(probe), "Wine deleted a read-only file")
        os.remove(probe)
        os.chmod(os.path.join(s.on_disk("private."), "mm.dat"), 0o444)

        self.start_on(s.d("private."))
        s.type("abc")
        s.key("Return")
        self.assertTrue(poll(lambda: s.text("解密_内容") == "已经为路径 D:\\private. 解密成功", 10),
                        s.text("解密_内容"))
        self.assertTrue(s.no_message(1000))
        self.assertEqual(sorted(os.listdir(s.disk)), ["private"])
        self.assertEqual(harness.tree_state(s.on_disk("private")), content, "mm.dat is gone, the rest is whole")

    # --- pasted passwords ---------------------------------------------------
    def paste(self, text):
        """Puts text on the clipboard through another program, then Ctrl+V."""
        rc, out = self.s.probe("clip-text", text.encode("utf-8").hex())
        self.assertEqual(rc, 0, "the clipboard did not take the text")
        self.s.key("ctrl+v")

    def test_pasted_passwords_that_mm_dat_cannot_give_back(self):
        s = self.s
        s.make_tree("private", FILES)
        disk = s.disk_state()
        self.start_on(s.d("private"))

        def paste_twice(text):
            for box in ("加密_密码", "加密_密码2"):
                s.click(box)
                s.key("ctrl+a", "BackSpace")
                self.paste(text)

        # 0x1A reaches the box whole: refused, nothing changes.
        paste_twice("ab\x1acd")
        self.assertEqual(s.text("加密_密码"), "ab\x1acd")
        s.key("Return")
        self.assertSeen(UNSTORABLE)
        self.assertEqual(s.disk_state(), disk)

        # Wine's single-line box keeps a paste up to its first CR or LF, so
        # a line end never reaches the program from a paste.
        for pasted, kept in (("abc\r", "abc"), ("ab\ncd", "ab"), ("ab\r\ncd", "ab")):
            with self.subTest(pasted=pasted):
                s.click("加密_密码")
                s.key("ctrl+a", "BackSpace")
                self.paste(pasted)
                self.assertEqual(s.text("加密_密码"), kept)

        # What was kept locks, and reads back whole.
        paste_twice("abc\r\n")
        s.key("Return")
        self.assertTrue(poll(lambda: os.path.isdir(s.on_disk("private.")), 10), os.listdir(s.disk))
        with open(os.path.join(s.on_disk("private."), "mm.dat"), "rb") as f:
            self.assertEqual(f.read(), b"abc")
        self.assertTrue(s.no_message(500))

if __name__ == "__main__":
    harness.main()
