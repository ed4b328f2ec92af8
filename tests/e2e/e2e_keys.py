"""The conventions of a tabbed Windows window, as a keyboard user and a
screen-reader user meet them: Ctrl+Tab and Ctrl+PgDn select the next tab,
Ctrl+Shift+Tab and Ctrl+PgUp the previous one, wrapping at the ends, wherever
the keyboard focus is; every box, button and check box has a name that a
screen reader reads through MSAA, from another process as Narrator and NVDA
do."""
import unittest

import harness
from harness import Session, poll, TITLE

TABS = 6
KEYS = [
    # key as xdotool names it, tabs it moves by
    ("ctrl+Tab", 1),
    ("ctrl+Next", 1),
    ("ctrl+shift+Tab", -1),
    ("ctrl+Prior", -1),
]

# Each box by its visible label, or by what it holds where it has none;
# each button and check box by its caption.
FOLDER_PATH, PROMPT = "文件夹路径", "提示"
NAMES = {
    0: {"编辑框1": FOLDER_PATH, "编辑框2": PROMPT, "开始_按钮": "浏览.."},
    1: {"加密_路径": FOLDER_PATH, "加密_内容": PROMPT, "加密_密码": "密码:", "加密_密码2": "确认",
        "加密_按钮": "浏览..", "按钮3": "加密文件夹"},
    2: {"解密_路径": FOLDER_PATH, "解密_内容": PROMPT, "解密_密码": "密码", "选择框1": "解密后打开目录",
        "解密_按钮": "浏览..", "按钮1": "解密文件夹"},
    3: {"改密_路径": FOLDER_PATH, "改密_内容1": PROMPT, "改密_1": "原密", "改密_2": "新密",
        "改密_按钮": "浏览..", "按钮2": "修改密码"},
    4: {"选择框2": "窗口置前", "选择框3": "添加到右键菜单", "选择框4": "加/解密成功后退出"},
}


# Where Tab takes the keyboard on each page, in the order the eye reads it:
# the path's browse button, the password boxes from left to right, then the
# page's button; Shift+Tab goes back the same way. Disabled boxes and labels
# take no focus, and the tab strip is reached with Ctrl+Tab.
TAB_ORDER = {
    0: ["开始_按钮"],
    1: ["加密_按钮", "加密_密码", "加密_密码2", "按钮3"],
    2: ["解密_按钮", "解密_密码", "选择框1", "按钮1"],
    3: ["改密_按钮", "改密_1", "改密_2", "按钮2"],
    4: ["选择框2", "选择框3", "选择框4"],
}


def accessible_name(s, control):
    """The control's MSAA name as a screen reader reads it; None for none."""
    rc, out = s.probe("acc-name", TITLE, s.control_id(control))
    if rc != 0:
        raise AssertionError("no accessible object for %s (%d): %s" % (control, rc, out))
    out = out.rstrip("\n")
    return out[len("name="):] if out.startswith("name=") else None


def focus(s):
    rc, out = s.probe("focus", TITLE)
    return int(out) if rc == 0 else None


class TabKeys(unittest.TestCase):
    def setUp(self):
        self.s = Session("keys")

    def tearDown(self):
        self.s.cleanup()

    def test_each_combination_on_every_tab_selects_as_a_click_does(self):
        s = self.s
        s.start()
        self.assertIsNotNone(s.wait_window())
        # Where a click on each tab puts the keyboard focus: a key must put it
        # there too. (A click on the current tab changes nothing: the start
        # tab comes last.)
        clicked_focus = {}
        for tab in list(range(1, TABS)) + [0]:
            s.click_tab(tab)
            clicked_focus[tab] = focus(s)
        self.assertEqual(clicked_focus[1], s.control_id("加密_密码2"))
        for tab in range(TABS):
            for key, step in KEYS:
                with self.subTest(tab=tab, key=key):
                    s.click_tab(tab)
                    expected = (tab + step) % TABS
                    s.key(key)
                    self.assertTrue(poll(lambda: s.tab() == expected, 5), "tab %s after %s" % (s.tab(), key))
                    self.assertEqual(focus(s), clicked_focus[expected])
        self.assertTrue(s.no_message(500))

    def test_a_password_box_keeps_its_text(self):
        # A tab key typed into a box would land in the box: Ctrl+Tab never does.
        s = self.s
        s.start()
        self.assertIsNotNone(s.wait_window())
        s.click_tab(1)
        s.click("加密_密码")
        s.type("abc")
        s.key("ctrl+Tab")
        self.assertTrue(poll(lambda: s.tab() == 2, 5))
        s.key("ctrl+shift+Tab")
        self.assertTrue(poll(lambda: s.tab() == 1, 5))
        self.assertEqual((s.text("加密_密码"), s.text("加密_密码2")), ("abc", ""))


class TabOrder(unittest.TestCase):
    def setUp(self):
        self.s = Session("taborder")

    def tearDown(self):
        self.s.cleanup()

    def walk(self, key, count):
        """The names of the controls the focus visits in count presses."""
        s = self.s
        ids = {s.control_id(name): name for order in TAB_ORDER.values() for name in order}
        visited = []
        for _ in range(count):
            s.key(key)
            visited.append(ids.get(focus(s), focus(s)))
        return visited

    def test_tab_follows_each_page_as_it_reads(self):
        s = self.s
        s.start()
        self.assertIsNotNone(s.wait_window())
        ids = {s.control_id(name): name for order in TAB_ORDER.values() for name in order}
        for tab in (1, 2, 3, 4, 0):  # a click on the current tab would focus the tab strip
            order = TAB_ORDER[tab]
            with self.subTest(tab=tab):
                s.click_tab(tab)  # the focus goes where showing the page puts it
                first = order.index(ids.get(focus(s)))
                forward = order[first + 1:] + order[:first + 1]
                self.assertEqual(self.walk("Tab", len(order)), forward)
                backward = list(reversed(order[:first])) + list(reversed(order[first:]))
                self.assertEqual(self.walk("shift+Tab", len(order)), backward)
        self.assertTrue(s.no_message(500))

    def test_a_password_and_its_confirmation_typed_with_tab_between(self):
        s = self.s
        s.make_tree("data")
        s.start(s.d("data"))
        self.assertIsNotNone(s.wait_window())
        s.click("加密_密码")
        s.type("abc")
        s.key("Tab")
        s.type("abc")
        s.key("Tab")
        self.assertEqual((s.text("加密_密码"), s.text("加密_密码2")), ("abc", "abc"))
        self.assertEqual(focus(s), s.control_id("按钮3"))


class ScreenReaderNames(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.s = Session("names")

    def tearDown(self):
        self.s.cleanup()

    def test_every_box_button_and_check_box_is_named(self):
        s = self.s
        s.start()
        self.assertIsNotNone(s.wait_window())
        read = {}
        for tab, expected in NAMES.items():
            s.click_tab(tab)  # with each box's own tab current
            read[tab] = {control: accessible_name(s, control) for control in expected}
        self.assertEqual(read, NAMES)


if __name__ == "__main__":
    harness.main()
