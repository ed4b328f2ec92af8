#!/usr/bin/env python3
"""Packs a file for Talvenor.exe to carry: its size, then its bytes in LZNT1.

The executable unpacks it with the system's own RtlDecompressBuffer
(platform::system::Unpack). Layout: the unpacked size as a 32-bit
little-endian number, then the LZNT1 chunks (no end marker: the data ends
the stream). The output depends on the input only.

usage: lznt1.py INPUT OUTPUT
"""
import struct
import sys

CHUNK = 4096
MIN_MATCH = 3


def _split(position):
    """Displacement bits of a back-reference made at this offset of a chunk."""
    bits = 4
    while (1 << bits) < position:
        bits += 1
    return bits


def _longest(data, start, end, position, candidates, limit):
    """(length, offset) of the longest match for data[position:], nearest first."""
    best_length, best_offset = 0, 0
    for candidate in reversed(candidates):
        length = 0
        while length < limit and data[candidate + length] == data[position + length]:
            length += 1
        if length > best_length:
            best_length, best_offset = length, position - candidate
            if length == limit:
                break
    return best_length, best_offset


def _compress_chunk(data, start, end):
    """One chunk's tokens (without its header): greedy, longest match."""
    out = bytearray()
    seen = {}  # three-byte prefix -> offsets in the chunk where it starts
    position = start
    while position < end:
        flags_at = len(out)
        out.append(0)
        for bit in range(8):
            if position >= end:
                break
            displacement = _split(position - start)
            limit = min((1 << (16 - displacement)) + 2, end - position)
            length = offset = 0
            key = data[position:position + MIN_MATCH]
            if position > start and limit >= MIN_MATCH:
                length, offset = _longest(data, start, end, position, seen.get(key, ()), limit)
            if length >= MIN_MATCH:
                token = ((offset - 1) << (16 - displacement)) | (length - MIN_MATCH)
                out += struct.pack("<H", token)
                out[flags_at] |= 1 << bit
            else:
                length = 1
                out.append(data[position])
            for p in range(position, position + length):
                seen.setdefault(bytes(data[p:p + MIN_MATCH]), []).append(p)
            position += length
    return out


def compress(data):
    """The LZNT1 chunks of `data`: a chunk that does not shrink is stored as it is."""
    out = bytearray()
    for start in range(0, len(data), CHUNK):
        end = min(start + CHUNK, len(data))
        packed = _compress_chunk(data, start, end)
        if len(packed) < end - start:
            out += struct.pack("<H", 0xB000 | (len(packed) - 1)) + packed
        else:
            out += struct.pack("<H", 0x3000 | (end - start - 1)) + data[start:end]
    return bytes(out)


def pack(data):
    """The carried form: the size, then the chunks."""
    return struct.pack("<I", len(data)) + compress(data)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], "rb") as f:
        data = f.read()
    packed = pack(data)
    with open(argv[2], "wb") as f:
        f.write(packed)
    print(f"{argv[1]}: {len(data)} bytes, packed {len(packed)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
