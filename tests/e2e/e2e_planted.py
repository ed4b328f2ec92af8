"""A program run from a Downloads folder sits beside whatever strangers' pages
left there. Libraries under the names of system libraries, planted beside
Talvenor.exe, are never loaded: not at start, not by a lock, an unlock, the
folder browser, the about tab or the context-menu option. And the executable
itself asks the loader to take its imports' libraries from System32 only."""
import os
import struct
import time
import unittest

import harness
from harness import Session, poll

# The build's planted library (tests/e2e/planted.c), named by the test command.
PLANTED_DLL = os.environ.get("TALVENOR_PLANTED_DLL")

# Every library a start and the flow below loaded into the program under
# Wine 8 (WINEDEBUG=+loaddll), without ntdll, kernel32 and kernelbase, which
# the loader maps before it looks anywhere else...
LOADED_BY_A_START = (
    "advapi32.dll", "combase.dll", "comctl32.dll", "gdi32.dll", "ieframe.dll", "imm32.dll", "mpr.dll",
    "msimg32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll", "rpcrt4.dll", "sechost.dll", "shcore.dll",
    "shell32.dll", "shlwapi.dll", "ucrtbase.dll", "urlmon.dll", "user32.dll", "uxtheme.dll", "version.dll",
    "win32u.dll", "winex11.drv", "wininet.dll", "ws2_32.dll", "zlib1.dll",
)
# ...and the names planted in downloads folders on Windows.
USUAL_NAMES = (
    "dwmapi.dll", "propsys.dll", "cryptbase.dll", "cryptsp.dll", "winmm.dll", "dbghelp.dll", "profapi.dll",
    "userenv.dll", "secur32.dll", "sspicli.dll", "wtsapi32.dll", "oleacc.dll", "comdlg32.dll", "windowscodecs.dll",
    "textshaping.dll", "dwrite.dll", "iertutil.dll", "netapi32.dll", "winhttp.dll", "apphelp.dll",
    "linkinfo.dll", "ntshrui.dll", "edputil.dll", "msftedit.dll", "riched20.dll", "mshtml.dll", "dxgi.dll",
    "d3d9.dll", "winspool.drv", "setupapi.dll", "cfgmgr32.dll", "wldp.dll", "msasn1.dll", "crypt32.dll",
)
PLANTED = tuple(sorted(set(LOADED_BY_A_START + USUAL_NAMES)))

# The libraries the loader may map before the program's first line: the
# system's own, the window's, and the common controls the manifest names.
# Everything else is loaded later, from System32, on first use.
STATIC_IMPORTS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "advapi32.dll", "msvcrt.dll"}
LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x800


class Image:
    """The few things of a PE file this test reads."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        optional = pe + 24
        self.sections = []
        count = struct.unpack_from("<H", self.data, pe + 6)[0]
        size_of_optional = struct.unpack_from("<H", self.data, pe + 20)[0]
        table = optional + size_of_optional
        for i in range(count):
            vsize, va, raw_size, raw = struct.unpack_from("<IIII", self.data, table + 40 * i + 8)
            self.sections.append((va, max(vsize, raw_size), raw))
        self.directories = [struct.unpack_from("<II", self.data, optional + 96 + 8 * i) for i in range(16)]

    def offset(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return rva - va + raw
        raise AssertionError("RVA %#x lies in no section" % rva)

    def string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def imported_libraries(self):
        rva, _ = self.directories[1]
        names, at = [], self.offset(rva)
        while True:
            entry = struct.unpack_from("<IIIII", self.data, at)
            if not any(entry):
                return names
            names.append(self.string(entry[3]).lower())
            at += 20

    def load_config(self):
        """(directory size, the structure's own size, DependentLoadFlags), or None."""
        rva, size = self.directories[10]
        if not rva:
            return None
        at = self.offset(rva)
        own_size = struct.unpack_from("<I", self.data, at)[0]
        flags = struct.unpack_from("<H", self.data, at + 0x36)[0] if own_size >= 0x38 else None
        return size, own_size, flags


class Planted(unittest.TestCase):
    def test_the_executable_asks_for_system32_and_imports_only_what_the_loader_needs(self):
        image = Image(harness.ARGS.exe)
        imports = image.imported_libraries()
        self.assertTrue(set(imports) <= STATIC_IMPORTS, "imported before the first line: %s" % sorted(
            set(imports) - STATIC_IMPORTS))
        config = image.load_config()
        self.assertIsNotNone(config, "no load configuration")
        directory_size, own_size, flags = config
        self.assertEqual(directory_size, own_size)
        self.assertEqual(flags, LOAD_LIBRARY_SEARCH_SYSTEM32)

    def test_no_library_beside_the_program_is_loaded(self):
        s = Session("planted")
        try:
            self.plant(s)
            self.work_every_part(s)
            marks = sorted(n for n in os.listdir(s.run_dir) if n.endswith(".loaded"))
            self.assertEqual(marks, [], "loaded from beside the program: %s" % ", ".join(marks))
        finally:
            s.cleanup()

    def plant(self, s):
        with open(PLANTED_DLL, "rb") as f:
            dll = f.read()
        for name in PLANTED:
            with open(os.path.join(s.run_dir, name), "wb") as f:
                f.write(dll)

    def work_every_part(self, s):
        """Start with a folder, lock it, unlock it through the folder browser
        with "open the folder afterwards", show the about tab, untick and tick
        the context-menu option, close."""
        s.make_tree("data", {"a.txt": b"x"})
        s.start(s.d("data"))
        self.assertIsNotNone(s.wait_window(60000), "no main window")
        self.assertEqual(s.messages(1000), [])
        s.lock_with_keyboard("abc")
        self.assertTrue(poll(lambda: os.path.isdir(s.on_disk("data.")), 10), "not locked")
        s.click_tab(2)
        s.click("解密_按钮")
        s.choose_folder(s.d("data."))
        s.click("选择框1")
        s.click("解密_密码")
        s.type("abc")
        s.click("按钮1")
        self.assertTrue(poll(lambda: os.path.isdir(s.on_disk("data")), 10), "not unlocked")
        poll(lambda: [w for w in s.windows() if w[0] == "ExplorerWClass"], 20)
        s.close("data")
        s.click_tab(5)
        time.sleep(2)
        s.click_tab(4)
        for _ in range(2):
            s.click("选择框3")
            time.sleep(0.5)
        self.assertEqual(s.verb_command(), s.expected_command())
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)


if __name__ == "__main__":
    harness.main()
