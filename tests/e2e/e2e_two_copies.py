"""Two copies of the real program lock, then unlock, the same folder at once:
two windows side by side, each with its own password typed, and their two
buttons clicked by one xdotool command, a few milliseconds apart. Whoever
loses a race must say so with a failure message; whatever a window reports
must be true on disk; no user file is lost; and the folder ends in a state
the program takes up again (the next round starts from it)."""
import os
import subprocess
import time
import unittest

import harness
from harness import Session, poll

FILES = {"a.txt": b"hello\r\n", "sub/b.bin": bytes(range(256)), "sub/empty": b""}
ROUNDS = 3
LOCKED_TEXT = "加密成功"
UNLOCKED_TEXT = "解密成功"


class Copy:
    """One copy of the program: its launcher and its window, named by handle."""

    def __init__(self, session, launcher, handle):
        self.s, self.launcher, self.handle = session, launcher, handle

    def text(self, name):
        rc, out = self.s.probe("text-id", self.handle, str(self.s.control_id(name)))
        return out[:-1] if rc == 0 and out.endswith("\n") else out

    def centre(self, name):
        rc, out = self.s.probe("rect", self.handle, str(self.s.control_id(name)))
        if rc != 0:
            raise AssertionError("no control %s in %s" % (name, self.handle))
        x, y, w, h = (int(v) for v in out.split()[1:5])
        return x + w // 2, y + h // 2

    def click(self, name):
        self.s.click_at(*self.centre(name))

    def type_into(self, name, text):
        self.click(name)
        self.s.type(text)
        if self.text(name) != text:
            raise AssertionError("%s of %s holds %r" % (name, self.handle, self.text(name)))

    def end(self):
        self.s.probe("close", self.handle)
        try:
            self.launcher.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            raise AssertionError("a copy did not end")


class TwoCopies(unittest.TestCase):
    def setUp(self):
        self.s = Session("copies")
        self.s.make_tree("data", FILES)
        self.content = harness.tree_state(self.s.on_disk("data"))
        self.copies = []

    def tearDown(self):
        for c in self.copies:
            if c.launcher.poll() is None:
                self.s.messages(500)
                self.s.probe("close", c.handle)
        self.s.cleanup()
        for c in self.copies:
            if c.launcher.poll() is None:
                c.launcher.kill()
            c.launcher.communicate()

    def start_two(self, rel, tab):
        """Two copies started on D:\\rel, their windows side by side."""
        s, line = self.s, " ".join(harness.quote(a) for a in (harness.winpath(self.s.exe), self.s.d(rel)))
        known = []
        for left in (10, 520):
            launcher = subprocess.Popen(["wine", harness.ARGS.probe, "run-line", line], env=s.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

            def new_window():
                rc, out = s.probe("handles", harness.TITLE)
                fresh = [h for h in out.split() if h not in known]
                return fresh[0] if rc == 0 and fresh else None
            handle = poll(new_window, 40, 0.2)
            self.assertIsNotNone(handle, "the copy showed no window")
            known.append(handle)
            copy = Copy(s, launcher, handle)
            self.copies.append(copy)
            self.assertEqual(s.probe("tab", handle)[1].strip(), str(tab))
            s.probe("place", handle, str(left), "150", "370", "227")
        time.sleep(0.5)
        return self.copies[-2:]

    def race(self, copies, button):
        """Clicks the two buttons with one xdotool command."""
        d = self.s.desktop()
        args = []
        for c in copies:
            x, y = c.centre(button)
            args += ["mousemove", d.x + x, d.y + y, "click", "1"]
        harness.xdotool(*args)

    def outcome(self, copies, prompt, success):
        """Waits for both copies to answer; returns the texts of the message
        boxes (closed) and which copies report success."""
        def answered():
            boxes = self.s.messages(0, close=False)
            done = [c for c in copies if success in c.text(prompt)]
            return len(done) + len(boxes) >= len(copies)
        poll(answered, 15, 0.2)
        time.sleep(1)  # a second answer a moment behind the first
        boxes = [b["text"] for b in self.s.messages(500)]
        time.sleep(0.5)
        return boxes, [c for c in copies if success in c.text(prompt)]

    def folder(self):
        """'open' or 'locked' with mm.dat's bytes; fails unless the folder is whole."""
        s = self.s
        here = sorted(os.listdir(s.disk))
        self.assertTrue(here in (["data"], ["data."]), "the disk holds %r" % here)
        tree = harness.tree_state(s.on_disk(here[0]))
        stored = None
        if tree.pop(os.path.join(".", "mm.dat"), None):
            with open(os.path.join(s.on_disk(here[0]), "mm.dat"), "rb") as f:
                stored = f.read()
        self.assertEqual(tree, self.content, "a user file changed")
        return ("open" if here == ["data"] else "locked"), stored

    def test_two_copies_lock_and_unlock_the_same_folder_at_once(self):
        for round_ in range(ROUNDS):
            passwords = ["one%d" % round_, "two%d" % round_]
            copies = self.start_two("data", 1)
            for copy, password in zip(copies, passwords):
                copy.type_into("加密_密码", password)
                copy.type_into("加密_密码2", password)
            order = copies if round_ % 2 == 0 else copies[::-1]
            self.race(order, "按钮3")
            boxes, won = self.outcome(copies, "加密_内容", LOCKED_TEXT)
            state, stored = self.folder()
            print("round %d, lock: %d success, messages %r, folder %s %r" % (round_, len(won), boxes, state, stored),
                  flush=True)
            # Each copy either reports the lock or says it failed.
            self.assertEqual(len(won) + len(boxes), 2, boxes)
            for c in won:
                self.assertEqual((state, stored), ("locked", passwords[copies.index(c)].encode()))
            if not won:
                self.assertEqual((state, stored), ("open", None))
            for c in copies:
                c.end()
            if not won:
                continue
            password = passwords[copies.index(won[0])]

            copies = self.start_two("data.", 2)
            for copy in copies:
                copy.type_into("解密_密码", password)
            # The other copy clicked first this time.
            self.race(copies[::-1] if round_ % 2 == 0 else copies, "按钮1")
            boxes, won = self.outcome(copies, "解密_内容", UNLOCKED_TEXT)
            state, stored = self.folder()
            print("round %d, unlock: %d success, messages %r, folder %s %r" % (round_, len(won), boxes, state, stored),
                  flush=True)
            self.assertEqual(len(won) + len(boxes), 2, boxes)
            self.assertEqual((state, stored), ("open", None) if won else ("locked", password.encode()))
            for c in copies:
                c.end()
        self.assertEqual(self.folder(), ("open", None))


if __name__ == "__main__":
    harness.main()
