"""Two copies of the real program lock, then unlock, the same folder at once:
two windows side by side, each with its own password typed, and their two
buttons clicked by one xdotool command, a few milliseconds apart; and, since
that race is mostly won whole by the first click, once more with the first
copy held by strace at each point where its lock or unlock changes the disk
while the second does its own; and with both held so that the second finds
the first one's new mm.dat still empty and writes it only after the first
has written it. Whoever loses a race must say so with a
failure message; whatever a window reports must be true on disk; no user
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


def inject(holds):
    """strace options that hold a program at the entry of each (call, count, microseconds)."""
    return [o for name, count, us in holds for o in ("-e", "inject=%s:delay_enter=%d:when=%d" % (name, us, count))]


def opens_to_replace(calls, server):
    """(call name, count) of the program's last call before each open of
    mm.dat that may create or replace it (not a create-new) by the server."""
    counts, last, found = {}, None, []
    for call in calls:
        if call["tid"] != server:
            counts[(call["tid"], call["name"])] = counts.get((call["tid"], call["name"]), 0) + 1
            last = (call["name"], counts[(call["tid"], call["name"])])
        elif (call["name"] == "openat" and "/mm.dat" in call["args"] and "O_CREAT" in call["args"]
              and "O_EXCL" not in call["args"] and last):
            found.append(last)
    return found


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

    def start_copies(self, rel, tab, lefts=(10, 520)):
        """Copies started on D:\\rel one after the other, their windows side by side."""
        self.end_all()
        s, line = self.s, " ".join(harness.quote(a) for a in (harness.winpath(self.s.exe), self.s.d(rel)))
        known, started = [], []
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

    def held_race(self, op, point, passwords, second_holds=(), watch_second=False, ready=None):
        """The first copy held by strace before the call at point (or at each
        of a list of (name, count, microseconds)) while the second does the
        same operation, itself held at second_holds, or traced with the
        server when watch_second; returns the copies, the outcome and the
        calls seen of the second copy and the server."""
        s = self.s
        holds = [(point[1], point[2], PAUSE_US)] if isinstance(point, tuple) else point
        copies = self.start_copies("data" if op == "lock" else "data.", 1 if op == "lock" else 2, (10, 520))
        for copy, password in zip(copies, passwords):
            for box in ("加密_密码", "加密_密码2") if op == "lock" else ("解密_密码",):
                copy.type_into(box, password)
        self.assertTrue(all(c.pid for c in copies))
        paths = [o for p in folder_paths(s) for o in ("-P", p)]
        tracers = [Strace([copies[0].pid], os.path.join(s.root, "first.trace"), paths + inject(holds))]
        server = s.process_ids("wineserver")
        if watch_second or second_holds:
            tracers.append(Strace([copies[1].pid] + (server if watch_second else []),
                                  os.path.join(s.root, "second.trace"), paths + inject(second_holds)))
        button = "按钮3" if op == "lock" else "按钮1"
        copies[0].click(button)
        # The second click once the first copy has come to its hold.
        self.assertTrue(poll(ready, 10, 0.02) if ready else not time.sleep(0.8), "the first copy did not start")
        copies[1].click(button)
        paused = sum(us for _, _, us in list(holds) + list(second_holds)) / 1e6
        outcome = self.outcome(copies, "加密_内容" if op == "lock" else "解密_内容",
                               LOCKED_TEXT if op == "lock" else UNLOCKED_TEXT, timeout=paused + 15)
        seen = [t.stop() for t in tracers]
        for c in copies:
            c.end()
        return copies, outcome, (seen[1], server[0]) if len(seen) > 1 else None

    def test_a_copy_that_finds_the_others_new_mm_dat_still_empty(self):
        # The first copy has created mm.dat and not yet written it; the
        # second finds it empty, as a folder's own empty mm.dat that a lock
        # may replace, and is held before it opens the file to write it,
        # while the first writes, flushes and comes to its rename.
        before_rename = [p for p in self.points("lock", "one") if " rename " in p[3]]
        self.assertEqual(len(before_rename), 1)
        first_holds = [("write", 1, 1500000)]
        created = os.path.join(self.s.on_disk("data"), "mm.dat")
        for _ in range(2):  # under load the second copy's open is not always seen
            self.reset(locked=False)
            _, _, (calls, server) = self.held_race("lock", first_holds, ("one", "two"), watch_second=True,
                                                  ready=lambda: os.path.exists(created))
            opening = opens_to_replace(calls, server)
            if opening:
                break
        self.assertTrue(opening, "the second copy never opened mm.dat to write it")
        self.reset(locked=False)
        copies, (boxes, won), _ = self.held_race(
            "lock", first_holds + [(before_rename[0][1], before_rename[0][2], 3000000)], ("one", "two"),
            second_holds=[(opening[0][0], opening[0][1], 2500000)], ready=lambda: os.path.exists(created))
        state, stored = self.folder()
        print("both held: %s, messages %r, folder %s %r" % (
            ["first" if c is copies[0] else "second" for c in won], boxes, state, stored), flush=True)
        self.assertEqual(len(won) + len(boxes), 2, boxes)
        # A copy that reports the lock locked it with its own password.
        for c in won:
            self.assertEqual((state, stored), ("locked", ("one", "two")[copies.index(c)].encode()))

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
                    copies, (boxes, won), _ = self.held_race(op, point, passwords)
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
