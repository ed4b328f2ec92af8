"""The program at 150 % display scale (144 dpi in the prefix): the window
laid out at that scale, and locking, unlocking and changing a password
played through it as a person does, with the mouse on the scaled controls."""
import os
import subprocess
import unittest

import harness
from harness import Session, poll

DPI = 144
FILES = {"a.txt": b"hello\r\n", "sub/b.bin": bytes(range(256))}


def scaled(v):
    return (v * DPI + 48) // 96


def at_scale(name):
    """A session whose prefix runs at DPI; Wine reads it when its server starts."""
    s = Session(name)
    s.wine("reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
           "/d", str(DPI), "/f", check=True)
    subprocess.run(["wineserver", "-w"], env=s.env, stderr=subprocess.DEVNULL)
    return s


# Places and sizes from the form (96-dpi units, relative to the tab control).
START_TAB = {"开始_按钮": (287, 26, 59, 24), "编辑框1": (10, 26, 272, 22), "编辑框2": (10, 58, 336, 120)}
LOCK_TAB = {"加密_密码": (38, 159, 72, 22), "加密_密码2": (155, 159, 72, 22), "按钮3": (253, 159, 88, 22),
            "加密_内容": (10, 58, 336, 98)}


class Scale(unittest.TestCase):
    def setUp(self):
        self.s = at_scale("scale")

    def tearDown(self):
        self.s.cleanup()

    def assertScaledLayout(self, places):
        """Each control's size is its form size scaled, and its offset from
        the first control is the form's offset scaled (within 2 px)."""
        s = self.s
        rects = {n: s.rect(n) for n in places}
        first = next(iter(places))
        for name, (x, y, w, h) in places.items():
            r = rects[name]
            self.assertTrue(r and r["visible"], name)
            fx, fy = places[first][0], places[first][1]
            got = (r["x"] - rects[first]["x"], r["y"] - rects[first]["y"], r["w"], r["h"])
            want = (scaled(x) - scaled(fx), scaled(y) - scaled(fy), scaled(w), scaled(h))
            for g, e in zip(got, want):
                self.assertLessEqual(abs(g - e), 2, "%s: %r, want %r" % (name, got, want))

    def test_layout_and_lock_unlock_change_password(self):
        s = self.s
        s.make_tree("data", FILES)
        content = harness.tree_state(s.on_disk("data"))
        s.start()
        w = s.wait_window()
        self.assertIsNotNone(w)
        # The client area is 364 x 202 scaled; the frame adds what Wine draws.
        self.assertLessEqual(abs(w["w"] - scaled(370)), 6, w)
        self.assertLessEqual(abs(w["h"] - scaled(227)), 6, w)
        self.assertScaledLayout(START_TAB)
        self.assertEqual(s.text("开始_按钮"), "浏览..")
        s.screenshot("scale-144-start")

        # Lock: the folder chosen with the start tab's browse button, the
        # passwords typed, the lock button clicked.
        s.click("开始_按钮")
        s.choose_folder(s.d("data"))
        self.assertEqual((s.tab(), s.text("加密_路径")), (1, "D:\\data"))
        self.assertScaledLayout(LOCK_TAB)
        s.type("abc")
        s.click("加密_密码2")
        s.type("abc")
        s.screenshot("scale-144-lock")
        s.click("按钮3")
        self.assertTrue(poll(lambda: s.text("加密_内容") == "已经为路径  D:\\data  加密成功", 10),
                        s.text("加密_内容"))
        self.assertTrue(os.path.isdir(s.on_disk("data.")))
        with open(os.path.join(s.on_disk("data."), "mm.dat"), "rb") as f:
            self.assertEqual(f.read(), b"abc")

        # Change the password on the change tab.
        s.click_tab(3)
        s.click("改密_按钮")
        s.choose_folder(s.d("data."))
        self.assertEqual(s.text("改密_路径"), "D:\\data.")
        s.click("改密_1")
        s.type("abc")
        s.click("改密_2")
        s.type("new-password")
        s.screenshot("scale-144-change")
        s.click("按钮2")
        self.assertTrue(poll(lambda: s.text("改密_内容1") == "已经为 D:\\data. 文件夹更改密码成功", 10),
                        s.text("改密_内容1"))
        with open(os.path.join(s.on_disk("data."), "mm.dat"), "rb") as f:
            self.assertEqual(f.read(), b"new-password")

        # Unlock with the new password, Enter in the password box.
        s.click_tab(2)
        s.click("解密_按钮")
        s.choose_folder(s.d("data."))
        s.click("解密_密码")
        s.type("new-password")
        s.screenshot("scale-144-unlock")
        s.key("Return")
        self.assertTrue(poll(lambda: s.text("解密_内容") == "已经为路径 D:\\data. 解密成功", 10), s.text("解密_内容"))
        self.assertFalse(os.path.exists(s.on_disk("data.")))
        self.assertEqual(harness.tree_state(s.on_disk("data")), content)

        s.click_tab(4)
        self.assertTrue(s.checked("选择框3"))
        s.click("选择框2")
        self.assertTrue(poll(lambda: s.checked("选择框2"), 5))
        s.screenshot("scale-144-settings")


if __name__ == "__main__":
    harness.main()
