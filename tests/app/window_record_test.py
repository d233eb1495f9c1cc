#!/usr/bin/env python3
"""A real window play, recorded, replays to the same game headless and in a window.

Run under an X server (xvfb-run): the game starts in a window with --record, real X key presses
(XTest, through ctypes) start it from the title menu and walk and jump; then the recording plays
headless and in a window, and the three dumps must agree. On the way: the window's class is the
desktop id, and a game that cannot find its assets says so in a message box as well as on stderr.
  tests/app/window_record_test.py VELMIRA_BINARY SOURCE_DIR
"""
import ctypes
import shutil
import json
import os
import subprocess
import sys
import tempfile
import time

FRAMES = 540  # 9 s of game at 60 frames a second
SIZE = "1280x720"


class FakeX:
    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("FAIL: no X display (run under xvfb-run)")
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                        ctypes.POINTER(ctypes.c_uint)]
        self.x11.XGetClassHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
        self.x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        self.x11.XFree.argtypes = [ctypes.c_void_p]

    def windows(self):
        """(WM_NAME, WM_CLASS class, id) of every top-level window."""
        class ClassHint(ctypes.Structure):
            _fields_ = [("res_name", ctypes.c_char_p), ("res_class", ctypes.c_char_p)]
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        self.x11.XQueryTree(self.display, self.x11.XDefaultRootWindow(self.display), ctypes.byref(root),
                            ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count))
        out = []
        for i in range(count.value):
            hint, name = ClassHint(), ctypes.c_char_p()
            cls = hint.res_class.decode() if self.x11.XGetClassHint(self.display, children[i],
                                                                     ctypes.byref(hint)) else ""
            self.x11.XFetchName(self.display, children[i], ctypes.byref(name))
            out.append((name.value.decode("utf-8", "replace") if name.value else "", cls, children[i]))
        return out

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)

    def button(self, down):
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1 if down else 0, 0)
        self.x11.XFlush(self.display)

    def key(self, keysym, down):
        code = self.x11.XKeysymToKeycode(self.display, keysym)
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x11.XFlush(self.display)


XK_RIGHT, XK_SPACE = 0xFF53, 0x20
# The 1280 x 720 window is centred on the 1920 x 1080 screen: its top left is at (320, 180).
LEFT, TOP = 320, 180


def fail(message, *files):
    for f in files:
        if os.path.exists(f):
            print(f"---- {f}\n" + open(f).read()[-3000:], file=sys.stderr)
    sys.exit("FAIL: " + message)


def main():
    binary, source = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="vel-window-record-")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", VELMIRA_PREFS_DIR=os.path.join(work, "prefs"))
    env.pop("SDL_VIDEODRIVER", None)
    rec = os.path.join(work, "play.txt")
    common = ["--size", SIZE, "--seed", "11", "--frames", str(FRAMES), "--lang", "en"]

    def dump(name):
        return ["--dump", os.path.join(work, name + ".json"), "--log", os.path.join(work, name + ".log")]

    # The recorded play: the pointer on the window (focus follows it without a window manager), then
    # Start on the title screen and a click through the loading screen, and a walk to the right with jumps.
    game = subprocess.Popen([binary, "--windowed", "--record", rec] + common + dump("played"), cwd=source, env=env)
    x = FakeX()
    # The window, by its class (the desktop id); then a moment for the title menu to come up.
    for _ in range(600):
        if "org.brellin.Velmira" in [c for _, c, _ in x.windows()] or game.poll() is not None:
            break
        time.sleep(0.1)
    if "org.brellin.Velmira" not in [c for _, c, _ in x.windows()]:
        game.kill()
        fail(f"no window of class org.brellin.Velmira: {x.windows()}", os.path.join(work, "played.log"))
    if ("Velmira", "org.brellin.Velmira") not in [(n, c) for n, c, _ in x.windows()]:
        fail(f"the window's title is not Velmira: {x.windows()}")
    time.sleep(1.5)
    start = time.monotonic()
    steps = [(0.0, "move", (640, 720 - 415)), (0.1, "button", True), (0.15, "button", False),
             (0.4, "move", (640, 720 - 72)), (0.5, "button", True), (0.55, "button", False),
             (1.8, XK_RIGHT, True), (2.6, XK_SPACE, True), (2.9, XK_SPACE, False), (4.2, XK_SPACE, True),
             (4.5, XK_SPACE, False), (5.5, XK_RIGHT, False)]
    for at, what, arg in steps:
        time.sleep(max(0.0, start + at - time.monotonic()))
        if what == "move":
            x.move(LEFT + arg[0], TOP + arg[1])
        elif what == "button":
            x.button(arg)
        else:
            x.key(what, arg)
    try:
        code = game.wait(timeout=90)
    except subprocess.TimeoutExpired:
        game.kill()
        fail("the recorded window run did not end")
    if code != 0:
        fail(f"the recorded window run exited with {code}", os.path.join(work, "played.log"))
    recording = open(rec).read()
    for line in ("mouse down 0", "key down Right", "key up Right", "key down Space"):
        if line not in recording:
            fail(f"the recording has no \"{line}\"", rec)

    headless = subprocess.run([binary, "--headless", "--replay", rec] + common + dump("headless"), cwd=source,
                              env=env, timeout=120)
    if headless.returncode != 0:
        fail(f"the headless replay exited with {headless.returncode}", os.path.join(work, "headless.log"))
    window = subprocess.run([binary, "--windowed", "--replay", rec] + common + dump("window"), cwd=source,
                            env=env, timeout=120)
    if window.returncode != 0:
        fail(f"the window replay exited with {window.returncode}", os.path.join(work, "window.log"))

    dumps = {n: json.load(open(os.path.join(work, n + ".json"))) for n in ("played", "headless", "window")}
    # The play went somewhere: past the menus, the player walked right from where the level starts her.
    player = [o["position"][0] for o in dumps["played"]["objects"] if o["path"] == "Player"]
    if not player or player[0] < 26:  # she starts at x = 24
        fail(f"the player did not walk right in the recorded play: {player}", rec)
    for name in ("headless", "window"):
        if dumps[name] != dumps["played"]:
            a = json.dumps(dumps["played"], indent=1, sort_keys=True).splitlines()
            b = json.dumps(dumps[name], indent=1, sort_keys=True).splitlines()
            diff = [f"{i}: {p}  <>  {q}" for i, (p, q) in enumerate(zip(a, b)) if p != q][:20]
            fail(f"the {name} replay's dump differs from the played run's:\n" + "\n".join(diff))
    # The title in the game's language.
    ru = subprocess.Popen([binary, "--windowed", "--lang", "ru", "--frames", "600"], cwd=source, env=env)
    titles = []
    for _ in range(600):
        time.sleep(0.1)
        titles = [n for n, c, _ in x.windows() if c == "org.brellin.Velmira"]
        if titles or ru.poll() is not None:
            break
    ru.terminate()
    ru.wait(timeout=30)
    if titles != ["Вельмира"]:
        fail(f"the window's title in Russian is {titles}")

    # No assets: a message box as well as the message on stderr.
    err = os.path.join(work, "no-assets.txt")
    with open(err, "w") as out:
        bare = subprocess.Popen([binary, "--windowed", "--assets", os.path.join(work, "none")], cwd=source,
                                env=env, stderr=out)
    before = {w for _, _, w in x.windows()}  # the game's own windows are gone by now
    box = []
    for _ in range(400):
        time.sleep(0.05)
        box = [w for _, _, w in x.windows() if w not in before]  # a window of its own, the process waiting
        if box or bare.poll() is not None:
            break
    if not box or bare.poll() is not None:
        bare.kill()
        fail(f"no message box for the missing assets: {x.windows()}", err)
    # The box waits for the player; stderr has the message already.
    bare.terminate()
    bare.wait(timeout=10)
    if "the game's assets are not found" not in open(err).read():
        fail("without assets: no message on stderr", err)

    shutil.rmtree(work)
    print(f"recorded {recording.count(chr(10)) - 1} events; played, headless and window dumps agree "
          f"({len(dumps['played']['objects'])} objects, the player at x = {player[0]})")


if __name__ == "__main__":
    main()
