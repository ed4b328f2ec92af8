"""A skin engine that cannot be bound, as an earlier start cut short or
anyone else left it, is written whole again in its place and the start goes
on; the fatal start when no folder can take it is e2e_disk's."""
import os
import unittest

import harness
from harness import Session

def junk():
    return b"MZ" + bytes((i * 37) % 251 for i in range(4096))


def no_export():
    with open(harness.ARGS.no_export_dll, "rb") as f:
        return f.read()


class Fatal(unittest.TestCase):
    def test_a_skin_engine_that_cannot_be_bound_is_replaced(self):
        for label, content in (("junk file", junk), ("DLL without the export", no_export)):
            with self.subTest(label):
                s = Session("fatal")
                try:
                    self.check(s, content())
                finally:
                    s.cleanup()

    def check(self, s, dll):
        with open(os.path.join(s.run_dir, "SkinH_EL.dll"), "wb") as f:
            f.write(dll)
        s.start()
        self.assertTrue(s.wait_window(20000)["visible"])
        self.assertEqual(s.messages(1000), [])
        self.assertTrue(s.drop_target())
        self.assertTrue(s.close())
        self.assertEqual(s.exit_code(), 0)
        with open(harness.ARGS.skin_engine, "rb") as f:
            self.assertEqual(s.run_file("SkinH_EL.dll"), f.read())
        self.assertFalse([n for n in os.listdir(s.run_dir) if n.endswith(".tmp")])


if __name__ == "__main__":
    harness.main()
