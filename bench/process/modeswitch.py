#!/usr/bin/env python3
"""Time of the switch between the mini and the standard window, under a private Xvfb server.

  modeswitch.py PROGRAM DATA_DIR SYSTEM_DIR [--switches N]
      Starts PROGRAM (the player) in the mini window on a copy of the demo disc in DATA_DIR,
      with the MCI set-up of SYSTEM_DIR (in a build tree: share/spindex and the folder CMake
      names SPINDEX_SYSTEM_DIR_BUILD), plays the disc, and switches the window N times each way (default 10): from the mini
      window's system menu ("&Standard CD-Player") and from the standard window's Options menu
      ("&Mini CD-Player"). Prints the median, minimum and maximum per direction, e.g.
        mode-switch to-standard median 38.1 ms (min 35.0, max 44.2, 10 switches)
      and whether the sound went on without a gap across all switches.

Timing: the last key of each menu choice is sent with XTest; the time runs from just after the
server has taken it (XSync) to the first moment the screen shows the new window's settled
picture in a band that no other window covers there: the button row of the mini window, the
menu bar of the standard window. The band is read back with XGetImage in a loop (about every
millisecond); its settled picture is taken once from a warm-up switch each way. The host only
reports the first frame of the process, so this watches the screen instead.

Sound: SPINDEX_AUDIO_WAV receives what is played. It must be the disc's samples from the start
of play without a sample left out or repeated, and it must grow at no less than 80 % of the
real-time rate in the second after every switch.
"""

import argparse
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from procbench import Xvfb

BYTES_PER_SECOND = 44100 * 4
SECTOR = 2352
TITLE = "^Brisolo CD-Player$"


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as they are read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Reads pixels of the root window and sends input with XTest."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            sys.exit("modeswitch: cannot open display " + display)
        self.root = self.x11.XDefaultRootWindow(self.dpy)

    def grab(self, x, y, w, h):
        image = self.x11.XGetImage(self.dpy, self.root, x, y, w, h, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return b""
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * h)
        self.x11.XDestroyImage(image)
        return data

    def key(self, name, press=True, release=True):
        code = self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(name.encode()))
        if press:
            self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        if release:
            self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x11.XSync(self.dpy, 0)

    def click(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        self.x11.XSync(self.dpy, 0)
        time.sleep(0.1)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x11.XSync(self.dpy, 0)


def main_window(env, timeout=10.0):
    """(id, x, y, width, height) of the player's window."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--name", TITLE], env=env,
                               capture_output=True, text=True).stdout.split()
        if len(found) == 1:
            shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[0]], env=env,
                                   capture_output=True, text=True).stdout
            g = dict(line.split("=", 1) for line in shell.split())
            if "WIDTH" in g:
                return found[0], int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])
        time.sleep(0.05)
    sys.exit("modeswitch: no single window named " + TITLE)


def band(window):
    """The part of a window that tells which one is on the screen: x, y, width, height."""
    _, x, y, w, h = window
    if w == 122:  # mini: the button row below the 13-pixel caption and border
        return x + 1, y + 13, 120, 20
    return x + 1, y + 21, w - 2, 18  # standard: the menu bar below the 20-pixel caption


class Player:
    def __init__(self, program, data_dir, system_dir, display, work):
        self.env = dict(os.environ)
        self.env.update(DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"),
                        XDG_RUNTIME_DIR=os.path.join(work, "run"), SPINDEX_DATA_DIR=data_dir,
                        SPINDEX_SYSTEM_DIR=system_dir,
                        SPINDEX_AUDIO_WAV=os.path.join(work, "out.wav"),
                        SPINDEX_DEMO_DISC=os.path.join(work, "demo.cue"), SDL_AUDIODRIVER="dummy")
        os.makedirs(self.env["XDG_CONFIG_HOME"])
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        for name in ("demo.cue", "demo.bin"):
            shutil.copy(os.path.join(data_dir, name), work)
        self.wav = self.env["SPINDEX_AUDIO_WAV"]
        self.disc = os.path.join(work, "demo.bin")
        self.proc = subprocess.Popen([program, "Mini"], env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def wav_size(self):
        try:
            return os.path.getsize(self.wav)
        except OSError:
            return 0

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        # The playback helper outlives the player: end the one serving this run's socket.
        sock = os.path.join(self.env["XDG_RUNTIME_DIR"], "spindex-cdplayd.sock")
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    args = f.read().split(b"\0")
            except OSError:
                continue
            if sock.encode() in args and b"--socket" in args:
                os.kill(int(entry), 15)


def choose(screen, window):
    """Opens the menu of the window and sends every key of the choice but the last; returns
    the last key's name."""
    _, x, y, w, _ = window
    if w == 122:
        screen.click(x + 6, y + 6)  # the system-menu box
        time.sleep(0.3)
        for _ in range(3):  # from the end: Configure, Always on Top, Standard CD-Player
            screen.key("Up")
            time.sleep(0.05)
        time.sleep(0.2)
        return "Return"
    screen.key("Alt_L")
    time.sleep(0.3)
    screen.key("o")
    time.sleep(0.3)
    return "m"


def switch(screen, player, window, target_band, reference, timeout=3.0):
    """Switches from window; returns the milliseconds to the new picture (None when it does not
    come) and the bytes of sound written in the second after the choice."""
    last = choose(screen, window)
    if screen.grab(*target_band) == reference:
        sys.exit("modeswitch: the new window's band shows its picture before the switch")
    size0 = player.wav_size()
    screen.key(last, release=False)
    t0 = time.monotonic()
    shown = None
    while time.monotonic() - t0 < timeout:
        if screen.grab(*target_band) == reference:
            shown = (time.monotonic() - t0) * 1000.0
            break
        time.sleep(0.0005)
    screen.key(last, press=False)
    time.sleep(max(0.0, 1.0 - (time.monotonic() - t0)))
    return shown, player.wav_size() - size0


def sound_is_the_disc(player):
    with open(player.wav, "rb") as f:
        wav = f.read()
    with open(player.disc, "rb") as f:
        disc = f.read()
    data = wav[wav.find(b"data") + 8:]
    # Play starts at frame 1 of the first track.
    return len(data) > 0 and data == disc[SECTOR:SECTOR + len(data)], len(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("data_dir")
    parser.add_argument("system_dir")
    parser.add_argument("--switches", type=int, default=10)
    args = parser.parse_args()
    if not os.access(args.program, os.X_OK):
        parser.error("%s is not an executable program" % args.program)
    # Two switches a round at about 1.5 s each: the 66 s demo disc allows about 20 rounds.
    if not 1 <= args.switches <= 18:
        parser.error("--switches must be 1 to 18")
    with tempfile.TemporaryDirectory() as work, Xvfb() as server:
        screen = Screen(server.display)
        player = Player(os.path.abspath(args.program), os.path.abspath(args.data_dir),
                        os.path.abspath(args.system_dir), server.display, work)
        try:
            run(args, screen, player)
        finally:
            player.stop()


def run(args, screen, player):
    mini = main_window(player.env)
    if mini[3] != 122:
        sys.exit("modeswitch: the player did not start in the mini window")
    time.sleep(0.5)
    screen.click(mini[1] + 11, mini[2] + 23)  # Play
    time.sleep(1.0)
    if player.wav_size() == 0:
        sys.exit("modeswitch: Play did not start the sound")

    # Warm-up round: where each window comes up and what its band shows once settled.
    bands, references = {}, {}
    mini_band = band(mini)
    references["mini"] = screen.grab(*mini_band)
    bands["mini"] = mini_band
    screen.key(choose(screen, mini))
    time.sleep(1.0)
    standard = main_window(player.env)
    bands["standard"] = band(standard)
    references["standard"] = screen.grab(*bands["standard"])
    screen.key(choose(screen, standard))
    time.sleep(1.0)
    if main_window(player.env)[3] != 122:
        sys.exit("modeswitch: the warm-up did not come back to the mini window")

    times = {"standard": [], "mini": []}
    slow_sound = []
    for i in range(args.switches):
        for source, target in (("mini", "standard"), ("standard", "mini")):
            window = main_window(player.env)
            shown, written = switch(screen, player, window, bands[target], references[target])
            if shown is None:
                sys.exit("modeswitch: switch %d to %s: the window did not appear" % (i + 1, target))
            times[target].append(shown)
            if written < 0.8 * BYTES_PER_SECOND:
                slow_sound.append("%d bytes in the second after switch %d to %s" % (written, i + 1, target))
            time.sleep(0.3)

    for target in ("standard", "mini"):
        t = times[target]
        print("mode-switch to-%s median %.1f ms (min %.1f, max %.1f, %d switches)" %
              (target, statistics.median(t), min(t), max(t), len(t)))
    same, length = sound_is_the_disc(player)
    if same and not slow_sound:
        print("mode-switch sound: no gap (%.1f s of the disc's samples, contiguous)" % (length / BYTES_PER_SECOND))
    else:
        problems = slow_sound + ([] if same else ["the sound is not the disc's samples in order"])
        print("mode-switch sound: GAP: " + "; ".join(problems))
        sys.exit(1)


if __name__ == "__main__":
    main()
