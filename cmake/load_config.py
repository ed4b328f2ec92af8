"""Points the executable's load-configuration directory at _load_config_used.

GNU ld up to 2.40 links the structure (platform/base/load_config_win.cpp) but
leaves the image's data directory entry empty, so Windows never reads it. This
runs after the link: it finds the structure's address in the linker's map,
checks that the bytes there are that structure, writes the entry (address and
the structure's own size, which is what every Windows since XP compares) and
the header's checksum again. The result depends on the inputs alone, so two
builds stay byte-identical; running it twice changes nothing.

usage: load_config.py EXECUTABLE MAP"""
import re
import struct
import sys

LOAD_CONFIG = 10
DEPENDENT_LOAD_FLAGS = 0x36


def symbol_address(map_path):
    with open(map_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"^\s+0x([0-9a-fA-F]+)\s+_?_load_config_used\s*$", line)
            if m:
                return int(m.group(1), 16)
    sys.exit("load_config.py: no _load_config_used in %s" % map_path)


def checksum(image, field):
    """The PE checksum: 16-bit words summed with carry, the field itself left
    out, plus the file's length."""
    total = 0
    data = image[:field] + b"\0\0\0\0" + image[field + 4:]
    if len(data) % 2:
        data += b"\0"
    for (word,) in struct.iter_unpack("<H", data):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return (total & 0xFFFF) + len(image)


def main(exe, map_path):
    with open(exe, "rb") as f:
        image = bytearray(f.read())
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    optional = pe + 24
    if struct.unpack_from("<H", image, optional)[0] != 0x10B:
        sys.exit("load_config.py: %s is no 32-bit image" % exe)
    image_base = struct.unpack_from("<I", image, optional + 28)[0]
    rva = symbol_address(map_path) - image_base
    sections = struct.unpack_from("<H", image, pe + 6)[0]
    table = optional + struct.unpack_from("<H", image, pe + 20)[0]
    offset = None
    for i in range(sections):
        vsize, va, raw_size, raw = struct.unpack_from("<IIII", image, table + 40 * i + 8)
        if va <= rva < va + min(vsize, raw_size):
            offset = rva - va + raw
    if offset is None:
        sys.exit("load_config.py: the structure lies in no section's file bytes")
    size = struct.unpack_from("<I", image, offset)[0]
    flags = struct.unpack_from("<H", image, offset + DEPENDENT_LOAD_FLAGS)[0]
    if size != 0x48 or flags != 0x800:
        sys.exit("load_config.py: the bytes at %#x are not our load configuration" % rva)
    struct.pack_into("<II", image, optional + 96 + 8 * LOAD_CONFIG, rva, size)
    field = optional + 64
    struct.pack_into("<I", image, field, checksum(bytes(image), field))
    with open(exe, "wb") as f:
        f.write(image)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
