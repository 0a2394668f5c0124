#!/usr/bin/env python3
"""Presses a key through XTest and prints how many milliseconds pass until more than 20 pixels
of the screen area X Y W H (root coordinates) look different, more than a blinking caret
changes; exits 1 when nothing changed so much within 2 seconds.

Usage: paint_latency.py KEYSYM X Y W H   (e.g. paint_latency.py W 120 80 200 20)
"""
import ctypes
import sys
import time

keysym_name, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:6])
xlib = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XStringToKeysym.restype = ctypes.c_ulong
xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xlib.XDestroyImage = None  # images are freed through their own function pointer below
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XFree.argtypes = [ctypes.c_void_p]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("no display")
root = xlib.XDefaultRootWindow(display)
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2


def grab():
    image = xlib.XGetImage(display, root, x, y, w, h, ALL_PLANES, Z_PIXMAP)
    if not image:
        sys.exit("XGetImage failed")
    info = XImage.from_address(image)
    pixels = ctypes.string_at(info.data, info.bytes_per_line * info.height)
    xlib.XFree(ctypes.c_void_p(info.data))
    xlib.XFree(ctypes.c_void_p(image))
    return pixels


def changed(a, b):
    """The number of 4-byte pixels that differ between two grabs."""
    return sum(1 for i in range(0, len(a), 4) if a[i:i + 4] != b[i:i + 4])


CARET_PIXELS = 20
before = grab()
keycode = xlib.XKeysymToKeycode(display, xlib.XStringToKeysym(keysym_name.encode()))
start = time.monotonic()
xtst.XTestFakeKeyEvent(display, keycode, 1, 0)
xtst.XTestFakeKeyEvent(display, keycode, 0, 0)
xlib.XFlush(display)
while time.monotonic() - start < 2:
    if changed(grab(), before) > CARET_PIXELS:
        print(round((time.monotonic() - start) * 1000, 1))
        sys.exit(0)
sys.exit(1)
