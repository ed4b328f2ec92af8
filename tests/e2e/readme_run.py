"""The README's first command as a new user runs it on a machine without a
display: `bash scripts/run.sh [FOLDER]` must return on its own, say where its
screenshot is, and the screenshot must show the window; with a folder (ASCII
or Chinese) the window must be on the lock tab (named 加密) with the folder's
Windows path, and with a locked one (its name ends in a dot) on the unlock tab
(解密) with that path, the dot kept; with a file it must print the message box
the program shows and return, the box in its screenshot.
Run by scripts/test.sh after the build (so that the command does not build)."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BOUND_SECONDS = 300
# The window as the form sizes it, with room for frames and rounding. Of its
# area about a third shows the skin's background (the start tab's text box
# is grey); a sixth is asked for.
MIN_AREA = (300, 150)
MAX_AREA = (420, 260)


def skin_background():
    """The window background of the shipped skin, as RGB bytes."""
    with open(os.path.join(ROOT, "resources", "skin_engine", "default_skin.txt"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\s*window\.background\s*=\s*#([0-9A-Fa-f]{6})\s*$", line)
            if m:
                return bytes.fromhex(m.group(1))
    raise AssertionError("no window.background in the skin source")


def painted_box(png, colour):
    """The number of pixels of that colour and the box around them."""
    size = subprocess.run(["identify", "-format", "%w %h", png], stdout=subprocess.PIPE, check=True)
    width, height = (int(v) for v in size.stdout.split())
    rgb = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], stdout=subprocess.PIPE, check=True).stdout
    count, xs, ys = 0, [], []
    row = width * 3
    for y in range(height):
        line = rgb[y * row:(y + 1) * row]
        at = line.find(colour)
        hits = []
        while at >= 0:
            if at % 3 == 0:
                hits.append(at // 3)
            at = line.find(colour, at + 1)
        if hits:
            count += len(hits)
            xs += [hits[0], hits[-1]]
            ys.append(y)
    if not count:
        return 0, None
    return count, (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


def run(folder, window=True):
    """One headless run; returns what it said on stderr and its screenshot.
    window: the screenshot shows the main window (not a message box before it)."""
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    started = time.time()
    try:
        r = subprocess.run(["bash", os.path.join(ROOT, "scripts", "run.sh")] + ([folder] if folder else []), env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=BOUND_SECONDS)
    except subprocess.TimeoutExpired:
        sys.exit("run.sh %s without a display did not return within %d s" % (folder or "", BOUND_SECONDS))
    took = time.time() - started
    out = r.stdout.decode(errors="replace").strip().splitlines()
    err = r.stderr.decode(errors="replace")
    if r.returncode != 0:
        sys.exit("run.sh %s failed (%d):\n%s" % (folder or "", r.returncode, err[-2000:]))
    if not out:
        sys.exit("run.sh did not say where the screenshot is")
    shot = out[-1]
    if not os.path.isfile(shot) or os.path.getmtime(shot) < started - 1:
        sys.exit("no new screenshot at %r" % shot)
    if ("screenshot of the window: " + shot) not in err:
        sys.exit("run.sh did not tell the user where the screenshot is")
    if not window:
        print("run.sh %s without a display: returned in %.0f s" % (folder, took))
        return err, shot
    count, box = painted_box(shot, skin_background())
    if not box or not (MIN_AREA[0] <= box[2] <= MAX_AREA[0] and MIN_AREA[1] <= box[3] <= MAX_AREA[1]) \
            or count < box[2] * box[3] // 6:
        sys.exit("the screenshot %s does not show the window: %d pixels of the skin's background in %r"
                 % (shot, count, box))
    print("run.sh %swithout a display: returned in %.0f s, %s shows the window (%d x %d at %d, %d)"
          % (folder + " " if folder else "", took, shot, box[2], box[3], box[0], box[1]))
    return err, shot


def main():
    run(None)
    # Drive Z: of the prefix is the Unix root.
    parent = tempfile.mkdtemp(prefix="talvenor-run-")
    try:
        for name in ("data", "数据"):
            folder = os.path.join(parent, name)
            os.mkdir(folder)
            err, shot = run(folder)
            expected = "the window shows the tab 加密 with the path Z:" + folder.replace("/", "\\")
            if expected not in err:
                sys.exit("run.sh %s: the window is not on the lock tab with its path (%r expected):\n%s"
                         % (folder, expected, err[-2000:]))
            # Kept beside it to be looked at: the next run overwrites run.png.
            shutil.copyfile(shot, shot.replace(".png", "-%s.png" % ("ascii" if name == "data" else "chinese")))
        # A locked folder: Wine's own conversion would drop the dot and name
        # another folder.
        locked = os.path.join(parent, "data.")
        os.mkdir(locked)
        with open(os.path.join(locked, "mm.dat"), "wb") as f:
            f.write(b"abc")
        err, _ = run(locked)
        expected = "the window shows the tab 解密 with the path Z:" + locked.replace("/", "\\")
        if expected not in err:
            sys.exit("run.sh %s: the window is not on the unlock tab with its path (%r expected):\n%s"
                     % (locked, expected, err[-2000:]))
        # A file: the program says that it takes folders only, in a box that
        # holds the start until it is answered; run.sh must read it and return.
        plain = os.path.join(parent, "note.txt")
        with open(plain, "wb") as f:
            f.write(b"x")
        err, _ = run(plain, window=False)
        expected = "the window shows a message box (提示): 仅支持对文件夹进行操作"
        if expected not in err:
            sys.exit("run.sh %s: the message box was not reported (%r expected):\n%s" % (plain, expected, err[-2000:]))
    finally:
        shutil.rmtree(parent, ignore_errors=True)


if __name__ == "__main__":
    main()
