"""SkinH_EL.dll is code that runs with the user's rights: only the engine the
program carries is ever loaded. Any other file of that name beside the
program (a stranger's engine that exports SkinH_AttachEx, one whose export
table points outside its image, one cut short, as an earlier start may leave
it, a junk file or a text, a library without the entry or with other entries) is replaced by the carried one
before anything is loaded; its DllMain never runs, and the window shows
skinned. The fatal start when no folder can take it is e2e_disk's."""
import os
import struct
import unittest

import harness
from harness import Session

# The build's stranger's engine (tests/e2e/planted.c built with
# PLANTED_ENGINE): it exports SkinH_AttachEx and leaves SkinH_EL.loaded
# beside itself when loaded.
PLANTED_ENGINE = os.environ.get("TALVENOR_PLANTED_ENGINE")
SKIN_BACKGROUND = (0xDD, 0xE5, 0xED)  # window.background of the carried skin
MARK = "SkinH_EL.loaded"


def stranger():
    with open(PLANTED_ENGINE, "rb") as f:
        return f.read()


def broken_exports():
    """The stranger's engine with its export directory far outside the image."""
    dll = bytearray(stranger())
    pe = struct.unpack_from("<I", dll, 0x3C)[0]
    export_entry = pe + 24 + 96
    rva, size = struct.unpack_from("<II", dll, export_entry)
    assert rva and size, "the stranger's engine must export something"
    struct.pack_into("<I", dll, export_entry, 0x7FFF0000)
    return bytes(dll)


def cut_short():
    dll = stranger()
    return dll[:len(dll) * 3 // 4]


def junk():
    return b"MZ" + bytes((i * 37) % 251 for i in range(4096))


def text():
    return b"this is no library\r\n" * 100


def no_export():
    with open(harness.ARGS.no_export_dll, "rb") as f:
        return f.read()


def other_exports():
    """A loadable library whose entries are other than SkinH_AttachEx (the
    skin tests' probe built without it), or None when it is not built."""
    path = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(harness.ARGS.probe))),
                        "win", "skin_probe_noattach.dll")
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()


class Engine(unittest.TestCase):
    def test_a_strangers_engine_is_replaced_and_never_loaded(self):
        for label, content in (("exports SkinH_AttachEx", stranger), ("broken export table", broken_exports),
                               ("cut short", cut_short), ("junk file", junk), ("a text", text),
                               ("DLL without the export", no_export), ("DLL with other exports", other_exports)):
            with self.subTest(label):
                dll = content()
                if dll is None:
                    self.skipTest("not built: " + label)
                s = Session("engine")
                try:
                    self.check(s, dll)
                finally:
                    s.cleanup()

    def check(self, s, dll):
        with open(os.path.join(s.run_dir, "SkinH_EL.dll"), "wb") as f:
            f.write(dll)
        s.start()
        w = s.wait_window(30000)
        self.assertIsNotNone(w, "the window must appear")
        self.assertEqual(s.messages(1000), [])
        shown = s.pixels(w["x"], w["y"], w["w"], w["h"])
        skinned = sum(1 for p in shown if p == SKIN_BACKGROUND)
        self.assertGreater(skinned, len(shown) // 10, "the skin's background must fill the window")
        self.assertTrue(s.drop_target())
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)
        with open(harness.ARGS.skin_engine, "rb") as f:
            self.assertEqual(s.run_file("SkinH_EL.dll"), f.read())
        self.assertFalse(os.path.exists(os.path.join(s.run_dir, MARK)), "the stranger's engine was loaded")
        self.assertEqual([n for n in os.listdir(s.run_dir) if n.endswith(".tmp")], [])


if __name__ == "__main__":
    harness.main()
