#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""What the game's window costs, on a virtual X display of its own (run by hand: it
times things, so it is no test).

    benchmarks/window_benchmark.py [BUILD-DIRECTORY [SECONDS]]

Start to first frame: from starting tk5vorn-window to the first pixel of the title
screen on the X server's screen, ten starts. Then, for SECONDS (20) each, while the
title screen waits (its cursor blinking), in play with the clock and the frame flash
running, and in play with the flash off: the CPU the game uses (all its threads, SDL's
dummy sound driver standing in for a sound device), how often its own thread wakes,
and the CPU of the X server drawing what it is sent."""

import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from xvfb_harness import SCREEN, ScreenPixels, VirtualDisplay, Window, wait_for  # noqa: E402

# The window is centred, twice the PC's size, on the 1600x1000 screen: the title's
# top line (blue behind "═", row 1, column 3) is at 160 + 2 * 16 + 2, 100 + 1.
FIRST_FRAME_PIXEL = (160 + 34, 101)
TITLE_BLUE = (0x00, 0x00, 0xAA)


def cpu_ns(pid):
    """Time on the CPU of every thread of the process, in nanoseconds."""
    total = 0
    for thread in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{thread}/schedstat") as stat:
            total += int(stat.read().split()[0])
    return total


def wake_ups(pid):
    """How often the game's own thread has gone to sleep of its own accord and woken (the
    sound's thread, which lives only while the device is open, is not counted)."""
    with open(f"/proc/{pid}/task/{pid}/status") as status:
        for line in status:
            if line.startswith("voluntary_ctxt_switches"):
                return int(line.split()[1])
    return 0


def prepare_folder(build):
    folder = tempfile.mkdtemp(prefix="tk5vorn-window-benchmark-")
    shutil.copy(os.path.join(build, "share", "zorvana-letter-box", "tk5vorn.rnd"), folder)
    with open(os.path.join(folder, "tk5vorn.mov"), "wb") as moves:
        moves.write(struct.pack("<h", 999) + b" ")
    with open(os.path.join(folder, "tk5vorn.spd"), "wb") as speed:
        speed.write(b"59:59")
    return folder


def start_to_first_frame(game, display, folder):
    pixels = ScreenPixels(display.name)
    times_ms = []
    try:
        for _ in range(10):
            started = time.monotonic()
            process = subprocess.Popen([game], cwd=folder, env=display.environment())
            while pixels.at(*FIRST_FRAME_PIXEL) != TITLE_BLUE:
                if time.monotonic() - started > 20:
                    raise RuntimeError("no first frame in 20 s")
            times_ms.append((time.monotonic() - started) * 1000)
            process.terminate()
            process.wait()
    finally:
        pixels.close()
    return times_ms


def idle_cost(process, display, seconds):
    before = cpu_ns(process.pid), wake_ups(process.pid), cpu_ns(display.server.pid)
    time.sleep(seconds)
    after = cpu_ns(process.pid), wake_ups(process.pid), cpu_ns(display.server.pid)
    game_ms = (after[0] - before[0]) / 1e6 / seconds
    wakes = (after[1] - before[1]) / seconds
    server_ms = (after[2] - before[2]) / 1e6 / seconds
    return game_ms, wakes, server_ms


def near_midnight():
    """Whether the run may meet the hour after midnight, whose first clock refresh beeps
    by the game's rules and so keeps the sound device open for seconds of a stretch."""
    now = time.localtime()
    return now.tm_hour == 0 or (now.tm_hour == 23 and now.tm_min >= 50)


def main():
    if near_midnight():
        print("window_benchmark: the game beeps in the hour after midnight, which would count in the figures: "
              "run it between 01:00 and 23:50", file=sys.stderr)
        return 1
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release")
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20.0
    game = os.path.join(build, "bin", "tk5vorn-window")
    reader = os.path.join(build, "tests", "window", "screenshot_reader")
    folder = prepare_folder(build)
    display = VirtualDisplay(*SCREEN)
    try:
        times_ms = start_to_first_frame(game, display, folder)
        print(f"start to first frame: median {statistics.median(times_ms):.0f} ms, "
              f"worst {max(times_ms):.0f} ms ({len(times_ms)} starts)")
        process = subprocess.Popen([game], cwd=folder, env=display.environment())
        window = Window(display, reader, folder)
        window.find()
        wait_for("the title screen", lambda: window.read().exact)
        stretches = ("title screen, cursor blinking", "in play, the clock and the frame flash",
                     "in play, the clock, frame flash off")
        for number, where in enumerate(stretches):
            game_ms, wakes, server_ms = idle_cost(process, display, seconds)
            print(f"{where}: game {game_ms:.2f} ms CPU per second, {wakes:.1f} wake-ups per second; "
                  f"X server {server_ms:.2f} ms CPU per second")
            if number == 0:
                window.key("Escape")
                window.exact_page("the start prompt", lambda p: "to start" in p.text(16, 1, 40))
                window.key("F7")
                window.exact_page("the board", lambda p: p.board().count("") == 1)
            elif number == 1:
                window.key("F4")
        window.close()
        process.wait(timeout=20)
    finally:
        display.close()
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
