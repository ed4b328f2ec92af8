#!/usr/bin/env python3
"""Writes a zip whose bytes depend only on the files' names and contents and
on one given time: entries in the given order, each dated at that time, with
the same attributes wherever it is made.

usage: make_zip.py OUTPUT.zip EPOCH FILE...
EPOCH is seconds since 1970 (UTC); zip times before 1980 are taken as 1980.
"""
import os
import sys
import time
import zipfile

ARCHIVE_ATTRIBUTE = 0x20  # FILE_ATTRIBUTE_ARCHIVE, what Windows' own zips carry
DOS_EPOCH = (1980, 1, 1, 0, 0, 0)


def zip_time(epoch):
    t = time.gmtime(max(epoch, 0))[:6]
    return max(t, DOS_EPOCH)


def write_zip(output, epoch, files):
    names = [os.path.basename(f) for f in files]
    if len(set(names)) != len(names):
        raise SystemExit("make_zip.py: two files of one name")
    with zipfile.ZipFile(output, "w") as z:
        for path, name in zip(files, names):
            info = zipfile.ZipInfo(name, date_time=zip_time(epoch))
            info.create_system = 0  # MS-DOS: attributes below are Windows ones
            info.external_attr = ARCHIVE_ATTRIBUTE
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    write_zip(sys.argv[1], int(sys.argv[2]), sys.argv[3:])
