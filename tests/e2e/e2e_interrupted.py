"""A lock and an unlock of the real program ended by a real kill at every
point where the disk changes, then the folder taken up again from the
program as its owner would: each folder whole, and either open and lockable
(after the owner's password finishes an unlock that was cut) or locked with
a password the owner knows.

The kill is strace's: a first run traces the program and the Wine server
(which makes the renames, creates and deletes) over the folder's paths;
before each change to the disk, the program's last call on those paths is
a point, and a run per point kills the program as that call begins, so the
change never happens. What is left is classified, checked, and taken up
again with the program the first time each kind of state appears."""
import os
import shutil
import unittest

import harness
from harness import Session, Strace, poll

PASSWORD = "abc"
FILES = {"a.txt": b"hello\r\n", "sub/b.bin": bytes(range(256)), "sub/empty": b""}
WRONG = "请检查您输入的密码是否正确"
NO_PASSWORD = "该文件夹没有保存密码,上次加密未完成,请清空密码框后直接解密"

OPEN = "open"
OPEN_EMPTY = "open, empty mm.dat"
OPEN_CUT = "open, mm.dat holds the password"
LOCKED = "locked"
LOCKED_EMPTY = "locked, no password"

# Calls that change the disk: the program's writes and flushes, the
# server's creates, renames and deletes.
CHANGES = {"rename", "renameat", "renameat2", "unlink", "unlinkat", "rmdir", "mkdir", "mkdirat", "write",
           "pwrite64", "writev", "pwritev", "pwritev2", "fsync", "fdatasync", "ftruncate", "ftruncate64"}


def changes_disk(call):
    if call["name"] in CHANGES:
        return True
    return call["name"] in ("open", "openat") and ("O_CREAT" in call["args"] or "O_TRUNC" in call["args"])


def kill_points(calls, server):
    """(tid, call name, its count in that thread, the change it precedes):
    for each change to the disk, the program's last call before it (the
    change itself when the program makes it), and the program's first call
    after the last change."""
    counts, points, last = {}, [], None
    for call in calls:
        if call["name"] == "killed":
            continue
        if call["tid"] != server:
            key = (call["tid"], call["name"])
            counts[key] = counts.get(key, 0) + 1
            last = (call["tid"], call["name"], counts[key])
        if changes_disk(call) and last and last not in [p[:3] for p in points]:
            points.append(last + ("before " + describe(call),))
    tail = [c for c in calls if changes_disk(c)]
    if tail and last and last not in [p[:3] for p in points]:
        points.append(last + ("after the last change",))
    return points


def folder_paths(session):
    """D:\\data's paths, locked and open, and its mm.dat's, in the forms the
    program and the server use: strace's -P takes each as it is written."""
    roots = [session.disk, os.path.join(session.prefix, "dosdevices", "d:")]
    names = ["data", "data.", "data./", "data/", "data/..", "data./..", "data/mm.dat", "data./mm.dat"]
    return roots + [r + "/" + n for r in roots for n in names]


def describe(call):
    """The change a call makes, in a few words: its name and the last names
    of the folder's paths it names."""
    paths = call["args"].split('"')[1::2] + [p.split(">")[0] for p in call["args"].split("<")[1:]]
    names = []
    for p in paths:
        name = "/".join(p.rstrip("/").split("/")[-2:])
        if ("/disk/" in p or "/d:/" in p) and name not in names:
            names.append(name)
    who = "the program's" if call["name"] in ("write", "pwrite64", "fsync", "fdatasync") else "the server's"
    return "%s %s %s" % (who, call["name"], " ".join(names))


class Interrupted(unittest.TestCase):
    def setUp(self):
        self.s = Session("cut")
        self.s.make_tree("whole", FILES)
        self.content = harness.tree_state(self.s.on_disk("whole"))
        shutil.rmtree(self.s.on_disk("whole"))
        self.shown = []

    def tearDown(self):
        self.s.cleanup()

    # --- the folder on disk ----------------------------------------------
    def reset(self, locked):
        s = self.s
        for name in ("data", "data."):
            shutil.rmtree(s.on_disk(name), ignore_errors=True)
        if locked:
            s.make_tree("data.", dict(FILES, **{"mm.dat": PASSWORD.encode()}))
        else:
            s.make_tree("data", FILES)

    def paths(self):
        return folder_paths(self.s)

    def state(self):
        """What is on the disk now; fails unless the folder is whole and in
        one of the states a lock or an unlock passes through."""
        s = self.s
        here = sorted(os.listdir(s.disk))
        self.assertTrue(here in (["data"], ["data."]), "the disk holds %r" % here)
        folder = s.on_disk(here[0])
        tree = harness.tree_state(folder)
        has_file = tree.pop(os.path.join(".", "mm.dat"), None) is not None
        self.assertEqual(tree, self.content, "a user file changed")
        stored = None
        if has_file:
            with open(os.path.join(folder, "mm.dat"), "rb") as f:
                stored = f.read()
        self.assertIn(stored, (None, b"", PASSWORD.encode()), "mm.dat holds %r" % stored)
        if here == ["data"]:
            return {None: OPEN, b"": OPEN_EMPTY}.get(stored, OPEN_CUT)
        return LOCKED if stored else LOCKED_EMPTY

    # --- the program ----------------------------------------------------------
    def start_on(self, rel, tab):
        s = self.s
        s.start(s.d(rel))
        self.assertIsNotNone(s.wait_window())
        self.assertEqual(s.tab(), tab)

    def end_program(self):
        s = self.s
        if s.running():
            s.messages(500)
            s.close()
            if not poll(lambda: not s.running(), 15):
                self.fail("the program did not end")
        if s.launcher is not None:
            s.launcher.communicate(timeout=30)
            s.launcher = None

    def fill(self, box, text):
        """Types text into a box, once more if a key was lost."""
        s = self.s
        for _ in range(2):
            s.click(box)
            s.key("ctrl+a", "BackSpace")
            s.type(text)
            if s.text(box) == text:
                return
        self.fail("%s holds %r" % (box, s.text(box)))

    def operate(self, op, inject=None):
        """Starts the program on the folder, types the password and presses
        Enter with strace holding the program (and, without inject, the
        server). Returns the calls seen."""
        s = self.s
        self.start_on("data" if op == "lock" else "data.", 1 if op == "lock" else 2)
        for box in ("加密_密码", "加密_密码2") if op == "lock" else ("解密_密码",):
            self.fill(box, PASSWORD)
        traced = s.process_ids("Talvenor.exe")
        self.assertEqual(len(traced), 1, traced)
        server = s.process_ids("wineserver")
        options = [o for p in self.paths() for o in ("-P", p)]
        if inject:
            options += ["-e", "inject=%s" % inject]
        else:
            traced += server
        tracer = Strace(traced, os.path.join(s.root, "%s.trace" % op), options)
        s.key("Return")
        prompt = "加密_内容" if op == "lock" else "解密_内容"
        done = "加密成功" if op == "lock" else "解密成功"
        poll(lambda: not s.running() or done in s.text(prompt), 15)
        calls = tracer.stop()
        if inject:
            killed = [c for c in calls if c["name"] == "killed"]
            # Not killed: this run did not make the calls the first one made.
            self.assertTrue(killed, "the program was not killed at %s" % inject)
        else:
            self.assertIn(done, s.text(prompt))
        self.end_program()
        return calls, server[0]

    def recover(self, kind):
        """Takes the folder up again from the program, as its owner would,
        and ends with it locked again with the owner's password."""
        s = self.s
        if kind in (LOCKED, LOCKED_EMPTY):
            self.start_on("data.", 2)
            self.fill("解密_密码", PASSWORD)
            s.key("Return")
            if kind == LOCKED_EMPTY:
                # The owner types the password they chose; the lock that was
                # cut kept none, and the program must say what to do.
                box = s.message()
                self.shown.append((kind, "typed password", box["title"], box["text"]))
                self.assertNotEqual(box["text"], WRONG, "the owner is told the password is wrong")
                self.assertEqual((box["title"], box["text"]), ("提示..", NO_PASSWORD))
                s.click("解密_密码")
                s.key("ctrl+a", "BackSpace", "Return")
            self.assertTrue(poll(lambda: "解密成功" in s.text("解密_内容"), 10), s.text("解密_内容"))
            self.shown.append((kind, "unlock", "", s.text("解密_内容")))
            self.end_program()
            self.assertEqual(self.state(), OPEN)
        elif kind == OPEN_CUT:
            # An unlock cut after the rename back: routing takes the folder
            # to the unlock tab, and the owner's password finishes it.
            self.start_on("data", 2)
            self.fill("解密_密码", PASSWORD)
            s.key("Return")
            finished = poll(lambda: "解密成功" in s.text("解密_内容"), 10)
            boxes = s.messages(1000)
            self.shown.append((kind, "unlock", "", s.text("解密_内容")))
            self.shown += [(kind, "message", b["title"], b["text"]) for b in boxes]
            self.assertTrue(finished, "%r %r" % (s.text("解密_内容"), boxes))
            self.assertEqual((s.text("解密_内容"), boxes), ("已经为路径 D:\\data 解密成功", []))
            self.end_program()
            self.assertEqual(self.state(), OPEN)
        self.start_on("data", 1)
        self.fill("加密_密码", PASSWORD)
        self.fill("加密_密码2", PASSWORD)
        s.key("Return")
        self.assertTrue(poll(lambda: "加密成功" in s.text("加密_内容"), 10), s.text("加密_内容"))
        self.end_program()
        self.assertEqual(self.state(), LOCKED)

    def sweep(self, op):
        locked = op == "unlock"
        self.reset(locked)
        calls, server = self.operate(op)
        points = kill_points(calls, server)
        self.assertTrue(points, "no change to the disk seen")
        seen = {}
        for tid, name, count, before in points:
            self.reset(locked)
            with self.subTest(point="%s #%d" % (name, count)):
                self.operate(op, "%s:signal=KILL:when=%d" % (name, count))
                kind = self.state()
                print("%s: killed at the program's %s #%d, %s -> %s" % (op, name, count, before, kind),
                      flush=True)
                if kind not in seen:
                    seen[kind] = name
                    self.recover(kind)
            self.end_program()
        print("%s: %d points swept; states left: %s" % (op, len(points), ", ".join(seen)), flush=True)
        if OPEN_CUT not in seen:
            self.cut_earlier(op, points)
            seen[OPEN_CUT] = "retried"
        for line in self.shown:
            print("  shown for %s (%s): %s %s" % line, flush=True)
        return seen

    def cut_earlier(self, op, points):
        """The kill meant for the last change but one (the lock's rename, the
        unlock's delete of mm.dat) counts the program's calls of one kind, and
        on a busy machine a run can make fewer of them before that change
        than the traced one did, so the kill comes after it. Kill a few calls
        earlier until the state between the two changes is reached, then
        take the folder up from there as its owner would."""
        change = " rename " if op == "lock" else " unlink "
        point = [p for p in points if change in p[3]]
        self.assertTrue(point, "no %s among the kill points" % change.strip())
        _, name, count, before = point[-1]
        locked = op == "unlock"
        for earlier in range(1, min(count, 9)):
            self.reset(locked)
            self.operate(op, "%s:signal=KILL:when=%d" % (name, count - earlier))
            kind = self.state()
            print("%s: killed %d %s calls earlier, %s -> %s" % (op, earlier, name, before, kind), flush=True)
            if kind == OPEN_CUT:
                self.recover(kind)
                self.end_program()
                return
            self.end_program()
        self.fail("%s: no kill point left the folder open holding mm.dat" % op)

    def test_a_folder_locked_without_a_password(self):
        # What a lock cut by an earlier version leaves, or a power cut that
        # came before mm.dat's bytes reached the disk: the owner's password
        # cannot open it, and the program says what will.
        for stored in (None, b""):
            with self.subTest(mm_dat=stored):
                self.reset(locked=True)
                password_file = os.path.join(self.s.on_disk("data."), "mm.dat")
                if stored is None:
                    os.remove(password_file)
                else:
                    open(password_file, "wb").close()
                self.assertEqual(self.state(), LOCKED_EMPTY)
                self.recover(LOCKED_EMPTY)
            self.end_program()
        for line in self.shown:
            print("  shown for %s (%s): %s %s" % line, flush=True)

    def test_a_lock_killed_at_each_change(self):
        seen = self.sweep("lock")
        # The password file is whole on disk before the rename that locks.
        self.assertIn(OPEN_CUT, seen)

    def test_an_unlock_killed_at_each_change(self):
        seen = self.sweep("unlock")
        # The cut between the rename back and the delete of mm.dat.
        self.assertIn(OPEN_CUT, seen)


if __name__ == "__main__":
    harness.main()
