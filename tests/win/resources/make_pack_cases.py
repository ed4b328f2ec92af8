#!/usr/bin/env python3
"""Writes the unpacking test's cases: NAME.raw and NAME.lznt1 (tools/pack/lznt1.py) each.

usage: make_pack_cases.py OUTPUT_FOLDER
"""
import hashlib
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "pack"))
import lznt1  # noqa: E402


def noise(size, seed):
    """Bytes no compressor shrinks, the same on every build."""
    out = bytearray()
    counter = 0
    while len(out) < size:
        out += hashlib.sha256(b"%s-%d" % (seed, counter)).digest()
        counter += 1
    return bytes(out[:size])


def text(size):
    """Bytes that pack well, with matches of every distance in a chunk."""
    words = b"lock unlock folder password hidden settings skin movie "
    out = bytearray()
    n = 0
    while len(out) < size:
        out += words[n % len(words):] + b"%d\r\n" % n
        n += 7
    return bytes(out[:size])


CASES = {
    "empty": b"",
    "one_byte": b"x",
    "noise_9000": noise(9000, b"a"),  # stored chunks, the last one short
    "text_4096": text(4096),  # exactly one chunk
    "text_4097": text(4097),  # one byte into a second chunk
    "text_8192": text(8192),  # exactly two chunks
    "zeros_12288": bytes(12288),  # the longest matches, overlapping their source
    "far_repeat": noise(3000, b"b") * 2,  # a match 3000 back, then a stored chunk
    "noise_then_text": noise(4096, b"c") + text(5000),  # a stored chunk before packed ones
    "zeros_1mib": bytes(1 << 20),  # exactly the largest size the unpacker gives back
}


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for name, data in CASES.items():
        with open(os.path.join(argv[1], name + ".raw"), "wb") as f:
            f.write(data)
        with open(os.path.join(argv[1], name + ".lznt1"), "wb") as f:
            f.write(lznt1.pack(data))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
