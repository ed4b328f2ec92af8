"""A drag from another program: a second Windows program offers a folder (or
a text) through OLE's DoDragDrop while the pointer is moved over our window
by real mouse events, so the drop travels OLE's own path between two
processes, as a drag from Explorer does."""
import subprocess
import threading
import time
import unittest

import harness
from harness import Session, poll, xdotool

SOURCE_TITLE = "drag source"
COPY, NONE = 1, 0


class DragSource:
    """The other program, started with what it offers; its report lines are
    collected as it prints them."""

    def __init__(self, session, mode, payload, x, y):
        self.proc = subprocess.Popen(["wine", harness.ARGS.drag_source, mode, payload, str(x), str(y)],
                                     env=session.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        session.helpers.append(self.proc)
        self.lines = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.proc.stdout:
            self.lines.append(raw.decode("gbk", errors="replace").strip())

    def feedback(self):
        """The effects the target showed, in order, as the source was told."""
        return [int(l.split()[1]) for l in list(self.lines) if l.startswith("feedback ")]

    def result(self, timeout=20):
        """(DoDragDrop's result, the final effect) once the drag is over. The
        result is the target's Drop result under Wine, E_FAIL from ours."""
        poll(lambda: any(l.startswith("result ") for l in self.lines), timeout)
        for l in self.lines:
            if l.startswith("result "):
                p = l.split()
                return int(p[1], 16), int(p[3])
        raise AssertionError("the drag source reported no result: %r" % self.lines)


class DragFromAnotherProgram(unittest.TestCase):
    def setUp(self):
        self.s = Session("drag")
        self.s.start()
        self.w = self.s.wait_window()
        self.assertIsNotNone(self.w)
        self.assertEqual(self.s.tab(), 0)

    def tearDown(self):
        self.s.cleanup()

    def drag(self, mode, payload, keys_over_target=()):
        """Presses the button on the source, moves the pointer in steps to
        the middle of our window, holds keys_over_target there for a moment,
        and lets go. Returns the source."""
        s, w = self.s, self.w
        source = DragSource(s, mode, payload, w["x"] + w["w"] + 40, w["y"] + 20)
        r = s.probe("wait-window", SOURCE_TITLE, "20000")
        self.assertEqual(r[0], 0, "the drag source has no window")
        _, x, y, width, height, _ = r[1].split()
        start = (int(x) + int(width) // 2, int(y) + int(height) // 2)
        end = (w["x"] + w["w"] // 2, w["y"] + w["h"] // 2)
        d = s.desktop()
        xdotool("mousemove", d.x + start[0], d.y + start[1])
        time.sleep(0.3)
        xdotool("mousedown", "1")
        time.sleep(0.5)
        steps = 12
        for i in range(1, steps + 1):
            px = start[0] + (end[0] - start[0]) * i // steps
            py = start[1] + (end[1] - start[1]) * i // steps
            xdotool("mousemove", d.x + px, d.y + py)
            time.sleep(0.1)
        # OLE asks the target again as the pointer rests: wait until the
        # source has been told what the target shows there.
        poll(lambda: source.feedback()[-1:] == [COPY] or mode != "files", 5)
        if keys_over_target:
            xdotool("keydown", *keys_over_target)
            xdotool("mousemove", d.x + end[0] + 3, d.y + end[1] + 3)
            poll(lambda: source.feedback()[-1:] == [NONE], 5)
        xdotool("mouseup", "1")
        if keys_over_target:
            xdotool("keyup", *keys_over_target)
        return source

    def test_a_folder_lands_on_the_lock_tab_and_nothing_is_moved(self):
        s = self.s
        s.make_tree("资料", {"笔记.txt": b"x"})
        before = s.disk_state()
        source = self.drag("files", s.d("资料"))
        _, effect = source.result()
        self.assertEqual(effect, NONE, "the source must be told that nothing was moved or copied")
        self.assertIn(COPY, source.feedback(), "over the window the drop was offered as a copy")
        self.assertTrue(poll(lambda: s.tab() == 1, 10), "the folder did not reach the lock tab")
        self.assertEqual(s.text("加密_路径"), "D:\\资料")
        self.assertEqual(s.disk_state(), before)

    def test_a_text_is_refused(self):
        s = self.s
        source = self.drag("text", "D:\\data")
        _, effect = source.result()
        self.assertEqual(effect, NONE)
        self.assertEqual(set(source.feedback()), {NONE}, "a text must show no drop anywhere")
        self.assertEqual((s.tab(), s.text("加密_路径"), s.text("编辑框1")), (0, "", ""))

    def test_control_and_shift_show_no_drop(self):
        s = self.s
        s.make_tree("data", {"a.txt": b"x"})
        before = s.disk_state()
        source = self.drag("files", s.d("data"), keys_over_target=("ctrl", "shift"))
        _, effect = source.result()
        self.assertEqual(effect, NONE)
        self.assertEqual(source.feedback()[-2:], [COPY, NONE], "the drop shown must go with the keys")
        # Dropped with no effect: the window takes nothing.
        self.assertFalse(poll(lambda: s.tab() != 0, 2))
        self.assertEqual((s.text("加密_路径"), s.text("编辑框1")), ("", ""))
        self.assertEqual(s.disk_state(), before)


if __name__ == "__main__":
    harness.main()
