"""Every file the real program writes is on disk before it is put in place:
a first start (the carried files and the settings file), a lock, a password
change and an option click, traced with strace: the Wine server (which makes
the renames) from its start to its end, the first start from its first call,
and the later steps around the key or click that starts each, the logs merged
by time. Each file written must be flushed
(fsync, which FlushFileBuffers becomes) after its last write and before the
rename that puts it, or the folder that holds it, in place; and a file never
renamed must be flushed all the same. Each written file is one subtest."""
import os
import re
import subprocess
import time
import unittest

import harness
from harness import Session, Strace, poll, read_trace

PASSWORD = "abc"
NEW_PASSWORD = "xyz"
WRITES = {"write", "pwrite64", "writev", "pwritev", "pwritev2"}
FLUSHES = {"fsync", "fdatasync"}
RENAMES = {"rename", "renameat", "renameat2"}
CALLS = sorted(WRITES | FLUSHES | RENAMES)
# Descriptors by path, times to the microsecond (two logs are merged by
# time), no buffer contents.
OPTIONS = ["-y", "-ttt", "-s", "0", "-e", "trace=" + ",".join(CALLS)]


class FlushTrace(unittest.TestCase):
    def setUp(self):
        self.s = Session("flush")
        self.tracer = None
        self.calls = []
        self.phases = [("first start", 0)]

    def tearDown(self):
        if self.tracer and self.tracer.poll() is None:
            subprocess.run(["wineserver", "-k"], env=self.s.env, stderr=subprocess.DEVNULL)
            try:
                self.tracer.communicate(timeout=30)
            except subprocess.TimeoutExpired:
                self.tracer.kill()
                self.tracer.communicate()
        self.s.cleanup()

    def unix(self, path):
        """A path as the program or the server names it, with a drive's link
        in the prefix (dosdevices/d:) followed."""
        head, sep, rest = path.partition("/dosdevices/")
        if sep:
            drive, _, tail = rest.partition("/")
            target = os.path.join(self.s.prefix, "dosdevices", drive)
            path = os.path.join(os.path.realpath(target), tail) if tail else os.path.realpath(target)
        return os.path.normpath(path)

    def ours(self, path):
        """Files of the run directory, the per-user folder and drive D:."""
        places = [self.s.run_dir, self.s.disk, os.path.join(self.s.prefix, "drive_c", "users")]
        return any(path == p or path.startswith(p + "/") for p in places) and "/AppData/Local/Temp" not in path

    def events(self, calls):
        """(time, kind, path, target) for writes and flushes of our files
        (by the path of the descriptor) and renames (by their two names)."""
        out = []
        for call in calls:
            when = call["time"]
            if call["name"] in WRITES | FLUSHES:
                fd_path = call["args"].split("<", 1)[1].split(">", 1)[0] if "<" in call["args"] else ""
                path = self.unix(unescape(fd_path)) if fd_path.startswith("/") else None
                if path and self.ours(path):
                    out.append((when, "write" if call["name"] in WRITES else "flush", path, None))
            elif call["name"] in RENAMES and "= 0" in call["args"].rsplit(")", 1)[-1]:
                names = [unescape(n) for n in call["args"].split('"')[1::2]]
                if len(names) >= 2 and self.ours(self.unix(names[0])):
                    out.append((when, "rename", self.unix(names[0]), self.unix(names[1])))
        return out

    def attached(self, name, action):
        """Runs action with strace holding the program: only then, since
        the probe cannot reach the memory of a program that strace holds."""
        pids = self.s.process_ids("Talvenor.exe")
        self.assertEqual(len(pids), 1, pids)
        log = os.path.join(self.s.root, name + ".trace")
        tracer = Strace(pids, log, OPTIONS)
        try:
            action()
        finally:
            self.calls += tracer.stop()

    def test_every_written_file_is_flushed_before_it_is_put_in_place(self):
        s = self.s
        s.make_tree("data", {"a.txt": b"hello"})
        # The server, which makes the renames, under strace from its start
        # to its end; then the first start under strace of its own.
        log = os.path.join(s.root, "server.trace")
        self.tracer = subprocess.Popen(["strace", "-f", "-qq", "-o", log] + OPTIONS + ["wineserver", "-f", "-p"],
                                       env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.assertTrue(poll(lambda: s.process_ids("wineserver"), 15), "no Wine server")
        first = os.path.join(s.root, "first.trace")
        s.launcher = subprocess.Popen(
            ["strace", "-f", "-qq", "-o", first] + OPTIONS + ["wine", harness.ARGS.probe, "run-line",
                                                              harness.quote(harness.winpath(s.exe))],
            env=s.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.assertIsNotNone(s.wait_window(60000))
        self.assertTrue(s.close())
        s.exit_code()
        self.calls += read_trace(first)

        s.start(s.d("data"))
        self.assertIsNotNone(s.wait_window())
        s.type(PASSWORD)
        s.click("加密_密码2")
        s.type(PASSWORD)
        self.phases.append(("lock", time.time()))
        self.attached("lock", lambda: (s.key("Return"), poll(lambda: "加密成功" in s.text("加密_内容"), 10)))
        self.assertIn("加密成功", s.text("加密_内容"))

        s.click_tab(3)
        s.click("改密_按钮")
        s.choose_folder(s.d("data."), confirm="enter")
        s.click("改密_1")
        s.type(PASSWORD)
        s.click("改密_2")
        s.type(NEW_PASSWORD)
        self.phases.append(("change", time.time()))
        self.attached("change", lambda: (s.key("Return"),
                                         poll(lambda: "更改密码成功" in s.text("改密_内容1"), 10)))
        self.assertIn("更改密码成功", s.text("改密_内容1"))
        with open(os.path.join(s.on_disk("data."), "mm.dat"), "rb") as f:
            self.assertEqual(f.read(), NEW_PASSWORD.encode())

        s.click_tab(4)
        before = s.settings()
        self.phases.append(("option click", time.time()))
        self.attached("option", lambda: (s.click("选择框2"), poll(lambda: s.settings() != before, 5)))
        self.assertNotEqual(s.settings(), before, "the option click wrote nothing")
        self.assertTrue(s.close())
        s.exit_code()
        # strace leaves with the server.
        subprocess.run(["wineserver", "-k"], env=s.env, stderr=subprocess.DEVNULL)
        self.tracer.communicate(timeout=60)
        self.calls += read_trace(log)
        self.check(sorted(self.calls, key=lambda c: c["time"]))

    def phase(self, when):
        names = [name for name, start in self.phases if start <= when]
        return names[-1] if names else self.phases[0][0]

    def check(self, calls):
        """One verdict per file written: from its first write to the rename
        that puts it (or its folder) in place, or to the end of the trace."""
        open_files, verdicts = {}, []

        def close(path, verdict):
            first_write, _ = open_files.pop(path)
            verdicts.append((self.phase(first_write), path, verdict))

        for when, kind, path, target in self.events(calls):
            if kind == "write":
                open_files[path] = (open_files.get(path, (when, None))[0], "dirty")
            elif kind == "flush" and path in open_files:
                open_files[path] = (open_files[path][0], "flushed")
            elif kind == "rename":
                for written in [f for f in open_files if f == path or f.startswith(path + "/")]:
                    moved = target + written[len(path):]
                    state = open_files[written][1]
                    close(written, "%s before its rename to %s" % (
                        "flushed" if state == "flushed" else "not flushed", os.path.relpath(moved, self.s.root)))
        for path in list(open_files):
            close(path, "flushed" if open_files[path][1] == "flushed" else "not flushed after its last write")
        self.assertTrue(verdicts, "no write of the program seen")
        for phase, path, verdict in verdicts:
            print("%-12s %-40s %s" % (phase, os.path.relpath(path, self.s.root), verdict), flush=True)
        for phase, path, verdict in verdicts:
            with self.subTest(phase=phase, file=os.path.relpath(path, self.s.root)):
                self.assertTrue(verdict.startswith("flushed"), verdict)


def unescape(path):
    """strace writes a byte outside printable ASCII as an octal escape."""
    raw = re.sub(rb"\\([0-7]{3})", lambda m: bytes([int(m.group(1), 8)]), path.encode("utf-8", "surrogateescape"))
    return raw.decode("utf-8", "replace")


if __name__ == "__main__":
    harness.main()
