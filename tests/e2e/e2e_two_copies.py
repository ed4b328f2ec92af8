"""Two copies of the real program lock, then unlock, the same folder at once:
two windows side by side, each with its own password typed, and their two
buttons clicked by one xdotool command, a few milliseconds apart; and, since
that race is mostly won whole by the first click, once more with the first
copy held by strace at each point where its lock or unlock changes the disk
while the second does its own; and with both held so that the second finds
the first one's new mm.dat still empty and writes it only after the first
has written it; and two password changes at once, and an unlock of a
folder whose lock is paused before its rename. One folder is worked on by one
copy at a time: the second waits a moment, or says the folder is in use.
Whoever loses a race must say so with a failure message; whatever a window reports must be true on disk; no user
file is lost; and the folder ends in a state the program takes up again."""
import os
import shutil
import subprocess
import time
import unittest

import harness
from e2e_interrupted import folder_paths, kill_points
from harness import Session, Strace, poll

FILES = {"a.txt": b"hello\r\n", "sub/b.bin": bytes(range(256)), "sub/empty": b""}
ROUNDS = 2
PAUSE_US = 2500000  # the first copy's pause: the second copy's whole operation fits in it
LOCKED_TEXT = "加密成功"
UNLOCKED_TEXT = "解密成功"
CHANGED_TEXT = "更改密码成功"
IN_USE = "该文件夹正在被另一个加密、解密或改密操作使用,未做任何改动,请稍后再试"
WRONG_OLD = "可能密码不正确,或新密码与旧密码相同"


def inject(holds):
    """strace options that hold a program at the entry of each (call, count, microseconds)."""
    return [o for name, count, us in holds for o in ("-e", "inject=%s:delay_enter=%d:when=%d" % (name, us, count))]


class Copy:
    """One copy of the program: its launcher and its window, named by handle."""

    def __init__(self, session, launcher, handle):
        self.s, self.launcher, self.handle = session, launcher, handle
        self.pid = None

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
        # The pointer is moved off the spot first: a click where the pointer
        # already rests, over a window that has since closed, reaches no
        # window (a window of another copy stood there a moment before).
        x, y = self.centre(name)
        d = self.s.desktop()
        harness.xdotool("mousemove", d.x + x + 3, d.y + y + 3)
        self.s.click_at(x, y)

    def type_into(self, name, text):
        """Types into a box, once more if a key was lost."""
        for _ in range(2):
            self.click(name)
            held = self.text(name)
            if held:
                self.s.key(*(["End"] + ["BackSpace"] * len(held)))
            self.s.type(text)
            if self.text(name) == text:
                return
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

    def end_all(self):
        """Ends every copy still running (after a failure)."""
        for c in self.copies:
            if c.launcher.poll() is None:
                self.s.messages(500)
                self.s.probe("close", c.handle)
                try:
                    c.launcher.communicate(timeout=20)
                except subprocess.TimeoutExpired:
                    pass

    def tearDown(self):
        self.end_all()
        self.s.cleanup()
        for c in self.copies:
            if c.launcher.poll() is None:
                c.launcher.kill()
            c.launcher.communicate()

    def start_copies(self, rel, tab, lefts=(10, 520), keep=False):
        """Copies started on D:\\rel one after the other, their windows side
        by side; those already running are ended first unless kept."""
        if not keep:
            self.end_all()
        s, line = self.s, " ".join(harness.quote(a) for a in (harness.winpath(self.s.exe), self.s.d(rel)))
        known = [c.handle for c in self.copies if c.launcher.poll() is None] if keep else []
        started = []
        for left in lefts:
            before = set(s.process_ids("Talvenor.exe"))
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
            pids = [p for p in s.process_ids("Talvenor.exe") if p not in before]
            copy.pid = pids[0] if len(pids) == 1 else None
            self.copies.append(copy)
            started.append(copy)
            self.assertEqual(s.probe("tab", handle)[1].strip(), str(tab))
            s.probe("place", handle, str(left), "150", "370", "227")
        time.sleep(0.5)
        return started

    def race(self, copies, button):
        """Clicks the two buttons with one xdotool command."""
        d = self.s.desktop()
        args = []
        for c in copies:
            x, y = c.centre(button)
            args += ["mousemove", d.x + x, d.y + y, "click", "1"]
        harness.xdotool(*args)

    def outcome(self, copies, prompt, success, timeout=15):
        """Waits for both copies to answer; returns the texts of the message
        boxes (closed) and which copies report success."""
        def answered():
            boxes = self.s.messages(0, close=False)
            done = [c for c in copies if success in c.text(prompt)]
            return len(done) + len(boxes) >= len(copies)
        poll(answered, timeout, 0.2)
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

    def points(self, op, password):
        """The points of one copy's lock or unlock where the disk is about to
        change, from a run traced over the program and the server."""
        s = self.s
        copy = self.start_one("data" if op == "lock" else "data.", 1 if op == "lock" else 2)
        for box in ("加密_密码", "加密_密码2") if op == "lock" else ("解密_密码",):
            copy.type_into(box, password)
        server = s.process_ids("wineserver")
        tracer = Strace(s.process_ids("Talvenor.exe") + server, os.path.join(s.root, op + ".trace"),
                        [o for p in folder_paths(s) for o in ("-P", p)])
        s.key("Return")
        done = poll(lambda: ("加密成功" if op == "lock" else "解密成功") in copy.text(
            "加密_内容" if op == "lock" else "解密_内容"), 10)
        calls = tracer.stop()
        self.assertTrue(done)
        copy.end()
        return kill_points(calls, server[0])

    def start_one(self, rel, tab):
        return self.start_copies(rel, tab, (260,))[0]

    def held_race(self, op, point, passwords, ready=None):
        """The first copy held by strace before the call at point (or at each
        of a list of (name, count, microseconds)) while the second does the
        same operation; returns the copies and the outcome."""
        s = self.s
        holds = [(point[1], point[2], PAUSE_US)] if isinstance(point, tuple) else point
        copies = self.start_copies("data" if op == "lock" else "data.", 1 if op == "lock" else 2, (10, 520))
        for copy, password in zip(copies, passwords):
            for box in ("加密_密码", "加密_密码2") if op == "lock" else ("解密_密码",):
                copy.type_into(box, password)
        self.assertTrue(all(c.pid for c in copies))
        paths = [o for p in folder_paths(s) for o in ("-P", p)]
        tracer = Strace([copies[0].pid], os.path.join(s.root, "first.trace"), paths + inject(holds))
        button = "按钮3" if op == "lock" else "按钮1"
        copies[0].click(button)
        # The second click once the first copy has come to its hold.
        self.assertTrue(poll(ready, 10, 0.02) if ready else not time.sleep(0.8), "the first copy did not start")
        copies[1].click(button)
        paused = sum(us for _, _, us in holds) / 1e6
        outcome = self.outcome(copies, "加密_内容" if op == "lock" else "解密_内容",
                               LOCKED_TEXT if op == "lock" else UNLOCKED_TEXT, timeout=paused + 15)
        tracer.stop()
        for c in copies:
            c.end()
        return copies, outcome

    def test_a_copy_never_finds_the_others_new_mm_dat_still_empty(self):
        # The first copy has created mm.dat and is held before it writes it.
        # The second, which once found that file empty (as a folder's own
        # empty mm.dat that a lock may replace) and wrote its own password
        # over it, waits for the folder instead, never opens mm.dat to write
        # it, and says the folder is in use (having changed nothing).
        first_holds = [("write", 1, 4000000)]
        created = os.path.join(self.s.on_disk("data"), "mm.dat")
        self.reset(locked=False)
        copies, (boxes, won) = self.held_race("lock", first_holds, ("one", "two"),
                                              ready=lambda: os.path.exists(created))
        state, stored = self.folder()
        print("first held: %s, messages %r, folder %s %r" % (
            ["first" if c is copies[0] else "second" for c in won], boxes, state, stored), flush=True)
        self.assertEqual(([copies.index(c) for c in won], boxes), ([0], [IN_USE]))
        self.assertEqual((state, stored), ("locked", b"one"))

    def on_change_tab(self, copy, old, new):
        """Takes a copy on the unlock tab of D:\\data. to the change tab, the
        folder chosen with its browser and both passwords typed."""
        copy.click("解密_密码")
        self.s.key("ctrl+Tab")
        self.assertTrue(poll(lambda: self.s.probe("tab", copy.handle)[1].strip() == "3", 5), "not on the change tab")
        copy.click("改密_按钮")
        self.s.choose_folder(self.s.d("data."), confirm="enter")
        self.assertEqual(copy.text("改密_路径"), "D:\\data.")
        copy.type_into("改密_1", old)
        copy.type_into("改密_2", new)

    def test_two_password_changes_at_once(self):
        # Two windows, the same old password, two new ones; the first copy
        # held between writing its new password and putting it in place,
        # briefly (the second waits for it, then finds the old password
        # gone) or past the second's patience (the folder is in use). Once
        # both said success, and one of them told a password that does not
        # open the folder.
        temporary = os.path.join(self.s.on_disk("data."), "mm.tm~")
        for pause_us, second_says in ((700000, WRONG_OLD), (4000000, IN_USE)):
            with self.subTest(pause_us=pause_us):
                self.reset(locked=True)
                copies = self.start_copies("data.", 2)
                for copy, new in zip(copies, ("first", "second")):
                    self.on_change_tab(copy, "one", new)
                tracer = Strace([copies[0].pid], os.path.join(self.s.root, "change.trace"),
                                inject([("fsync", 1, pause_us)]))
                copies[0].click("按钮2")
                # The second click once the first copy has written its new
                # password, and so holds the folder, up to its hold.
                self.assertTrue(poll(lambda: os.path.exists(temporary), 10, 0.02), "the first copy did not start")
                copies[1].click("按钮2")
                boxes, won = self.outcome(copies, "改密_内容1", CHANGED_TEXT, timeout=pause_us / 1e6 + 15)
                tracer.stop()
                state, stored = self.folder()
                print("change, first held %.1f s: %s, messages %r, folder %s %r" % (
                    pause_us / 1e6, ["first" if c is copies[0] else "second" for c in won], boxes, state, stored),
                    flush=True)
                self.assertEqual(([copies.index(c) for c in won], boxes), ([0], [second_says]))
                self.assertEqual((state, stored), ("locked", b"first"))
                self.assertEqual(sorted(os.listdir(self.s.on_disk("data."))), sorted(["mm.dat", "a.txt", "sub"]))
                for c in copies:
                    c.end()

    def test_an_unlock_of_a_folder_whose_lock_is_about_to_rename(self):
        # The first copy has written and flushed mm.dat and is held before
        # its rename; a second copy started on the folder now routes it, with
        # its fresh mm.dat, to the unlock tab as a lock cut off there. Its
        # unlock once deleted mm.dat, and the first then locked the folder
        # without a password.
        before_rename = [p for p in self.points("lock", "one") if " rename " in p[3]]
        self.assertEqual(len(before_rename), 1)
        self.reset(locked=False)
        first = self.start_copies("data", 1, (10,))[0]
        first.type_into("加密_密码", "one")
        first.type_into("加密_密码2", "one")
        paths = [o for p in folder_paths(self.s) for o in ("-P", p)]
        tracer = Strace([first.pid], os.path.join(self.s.root, "first.trace"),
                        paths + inject([(before_rename[0][1], before_rename[0][2], 20000000)]))
        first.click("按钮3")
        self.assertTrue(poll(lambda: os.path.exists(os.path.join(self.s.on_disk("data"), "mm.dat")), 10))
        second = self.start_copies("data", 2, (520,), keep=True)[0]
        second.type_into("解密_密码", "one")
        second.click("按钮1")
        boxes = [b["text"] for b in self.s.messages(10000)]
        self.assertEqual(UNLOCKED_TEXT in second.text("解密_内容"), False)
        self.assertTrue(poll(lambda: LOCKED_TEXT in first.text("加密_内容"), 30), first.text("加密_内容"))
        tracer.stop()
        print("unlock during a lock: messages %r, folder %r" % (boxes, self.folder()), flush=True)
        self.assertEqual(boxes, [IN_USE])
        self.assertEqual(self.folder(), ("locked", b"one"))
        for c in (first, second):
            c.end()

    def test_a_second_copy_while_the_first_is_held_at_each_change(self):
        lock_points = self.points("lock", "one")
        unlock_points = self.points("unlock", "one")
        self.assertEqual(self.folder(), ("open", None))
        for op, points in (("lock", lock_points), ("unlock", unlock_points)):
            # After the last change the second copy meets a finished
            # operation, as in the free race.
            for point in [p for p in points if p[3].startswith("before")]:
                self.reset(locked=op == "unlock")
                with self.subTest(op=op, point="%s #%d" % point[1:3]):
                    passwords = ("one", "two") if op == "lock" else ("one", "one")
                    copies, (boxes, won) = self.held_race(op, point, passwords)
                    state, stored = self.folder()
                    print("%s, first copy held at its %s #%d (%s): %s, messages %r, folder %s %r" % (
                        op, point[1], point[2], point[3], ["first", "second"] if len(won) == 2 else
                        ["first" if c is copies[0] else "second" for c in won], boxes, state, stored), flush=True)
                    self.assertEqual(len(won) + len(boxes), 2, boxes)
                    if op == "lock":
                        self.assertLessEqual(len(won), 1)
                        expected = ("locked", passwords[copies.index(won[0])].encode()) if won else ("open", None)
                    else:
                        expected = ("open", None) if won else ("locked", b"one")
                    self.assertEqual((state, stored), expected)

    def reset(self, locked):
        s = self.s
        for name in ("data", "data."):
            shutil.rmtree(s.on_disk(name), ignore_errors=True)
        s.make_tree("data." if locked else "data", dict(FILES, **({"mm.dat": b"one"} if locked else {})))

    def test_two_copies_lock_and_unlock_the_same_folder_at_once(self):
        for round_ in range(ROUNDS):
            passwords = ["one%d" % round_, "two%d" % round_]
            copies = self.start_copies("data", 1)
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

            copies = self.start_copies("data.", 2)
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
