# SPDX-License-Identifier: GPL-2.0-or-later
"""The game's window on a virtual X display of its own: Xvfb started on a free display
number, the window found and typed at with xdotool, screenshots taken with ImageMagick's
import and read back as pages by screenshot_reader. Shared by the window's test, its
benchmark and the script that takes its pictures."""

import atexit
import ctypes
import os
import re
import shutil
import subprocess
import tempfile
import time

SCREEN = (1600, 1000)
TITLE = "Zorvana Letter Box"
# The games keep each player's progress in the data folder: the tests' games keep theirs
# in a folder of the run's own, never in the home of whoever runs the tests.
DATA_HOME = tempfile.mkdtemp(prefix="tk5vorn-data-")
atexit.register(shutil.rmtree, DATA_HOME, True)


class Failure(Exception):
    pass


def wait_for(what, check, timeout_s=30.0, pause_s=0.1):
    """Polls check() until it gives something other than None or False."""
    end = time.monotonic() + timeout_s
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(pause_s)


class VirtualDisplay:
    """An Xvfb server of its own, on the first free display number; with a window
    manager (evilwm, a small one that does what the desktop's do for fullscreen) when
    asked, as a bare X server has nobody to make a window fill the screen."""

    def __init__(self, width, height, window_manager=False):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.server.kill()
            raise Failure("Xvfb did not start")
        self.name = f":{number}"
        self.manager = None
        if window_manager:
            self._start_manager()

    def _start_manager(self):
        # A window manager that loses its first connection on a busy machine is started
        # again: it is the test's scaffolding, not the game.
        for attempt in range(3):
            self.manager = subprocess.Popen(["evilwm"], env=self.environment(), stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL)
            try:
                # A window mapped before it manages the screen would not be made fullscreen.
                wait_for("the window manager", lambda: self._managed(), timeout_s=30)
                return
            except Failure:
                if attempt == 2:
                    raise
                if self.manager.poll() is None:
                    self.manager.kill()
                self.manager.wait(timeout=10)

    def _managed(self):
        """Whether the window manager has put up its sign on the root window, as it does
        once it manages the screen."""
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.environment(),
                                capture_output=True, text=True, timeout=30)
        if self.manager.poll() is not None:
            raise Failure("the window manager did not start")
        return "window id" in result.stdout

    def environment(self):
        environment = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "DISPLAY")}
        # No sound device is wanted here: the game is then silent. Under AddressSanitizer
        # what SDL and D-Bus keep for a whole run is not the game's leak.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window",
                                    "leak_suppressions.txt")
        environment.update(DISPLAY=self.name, SDL_AUDIODRIVER="dummy", LSAN_OPTIONS=f"suppressions={suppressions}",
                           XDG_DATA_HOME=DATA_HOME)
        return environment

    def close(self):
        if self.manager is not None:
            self.manager.terminate()
            self.manager.wait(timeout=10)
        self.server.terminate()
        self.server.wait(timeout=10)


class Window:
    def __init__(self, display, reader, folder):
        self.display, self.reader, self.folder = display, reader, folder
        self.window_id = None

    def xdotool(self, *arguments):
        result = subprocess.run(["xdotool", *arguments], env=self.display.environment(), capture_output=True,
                                text=True, timeout=30)
        if result.returncode != 0:
            raise Failure(f"xdotool {' '.join(arguments)}: {result.stderr.strip()}")
        return result.stdout

    def find(self, process=None):
        """Waits for the window; a game that ends first is told with what it said."""
        def search_while_running():
            if process is not None and process.poll() is not None:
                said = process.stderr.read() if process.stderr else ""
                raise Failure(f"the game ended with status {process.returncode} before its window showed: {said}")
            return self.search()
        # Generous: a machine busy with a whole test run is slow to start a program;
        # only a fault waits this long.
        found = wait_for("the game's window", search_while_running, timeout_s=60)
        self.window_id = found
        self.xdotool("windowfocus", "--sync", self.window_id)

    def search(self):
        result = subprocess.run(["xdotool", "search", "--name", f"^{TITLE}$"], env=self.display.environment(),
                                capture_output=True, text=True, timeout=30)
        ids = result.stdout.split()
        return ids[0] if ids else None

    def size(self):
        geometry = self.xdotool("getwindowgeometry", self.window_id)
        width, height = re.search(r"Geometry: (\d+)x(\d+)", geometry).groups()
        return int(width), int(height)

    def key(self, *names):
        for name in names:
            self.xdotool("key", name)

    def shot(self):
        path = os.path.join(self.folder, "shot.ppm")
        subprocess.run(["import", "-window", self.window_id, "-depth", "8", f"ppm:{path}"],
                       env=self.display.environment(), check=True, timeout=30)
        return path

    def read(self):
        """The page on show, read back from the screenshot; None while it is not exact."""
        result = subprocess.run([self.reader, "read", self.shot()], capture_output=True, text=True, timeout=30)
        lines = result.stdout.split("\n")
        scale, left, top = map(int, re.match(r"scale (\d+) left (-?\d+) top (-?\d+)", lines[0]).groups())
        page = Page(scale, left, top, lines[1] == "exact yes", lines[3:3 + 25])
        return page

    def exact_page(self, what, check=lambda page: True, timeout_s=30.0):
        def attempt():
            page = self.read()
            return page if page.exact and check(page) else None
        return wait_for(what, attempt, timeout_s)

    def close(self):
        """Asks the window to close, as a desktop's close button does."""
        x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

        connection = x11.XOpenDisplay(self.display.name.encode())
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = int(self.window_id)
        event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(connection, int(self.window_id), 0, 0, ctypes.byref(event))
        x11.XFlush(connection)
        x11.XCloseDisplay(connection)


class Page:
    def __init__(self, scale, left, top, exact, rows):
        self.scale, self.left, self.top, self.exact, self.rows = scale, left, top, exact, rows

    def text(self, row, first, last):
        """Row and columns from 1, as the game counts them."""
        return self.rows[row - 1][first - 1:last]

    def board(self):
        """The six tiles in reading order; the blank as a space."""
        tiles = [self.text(row, column, column) for row in (9, 11) for column in (18, 20, 22)]
        return ["" if tile in (" ", "\u2588") else tile for tile in tiles]

    def count(self):
        return self.text(21, 19, 22).strip()


class _XImage(ctypes.Structure):
    """The head of Xlib's XImage, as far as its function to destroy it."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("create_image", ctypes.c_void_p),
                ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p))]


class ScreenPixels:
    """Reads single pixels of the screen straight from the X server, quickly enough to
    poll for the moment a picture appears."""

    def __init__(self, display_name):
        self.x11 = x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(_XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XGetPixel.restype = ctypes.c_ulong
        x11.XGetPixel.argtypes = [ctypes.POINTER(_XImage), ctypes.c_int, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.connection = x11.XOpenDisplay(display_name.encode())
        self.root = x11.XDefaultRootWindow(self.connection)

    def at(self, x, y):
        """The colour (red, green, blue) at x, y."""
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = self.x11.XGetImage(self.connection, self.root, x, y, 1, 1, all_planes, z_pixmap)
        value = self.x11.XGetPixel(image, 0, 0)
        image.contents.destroy_image(ctypes.cast(image, ctypes.c_void_p))
        return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF

    def close(self):
        self.x11.XCloseDisplay(self.connection)
