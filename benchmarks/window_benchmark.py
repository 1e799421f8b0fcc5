#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""What the game's window costs, on a virtual X display of its own (run by hand: it
times things, so it is no test).

    benchmarks/window_benchmark.py [BUILD-DIRECTORY [SECONDS]]

Start to first frame: from starting tk5vorn-window to the first pixel of the title
screen on the X server's screen, ten starts. Then, for SECONDS (20) each, while the
title screen waits (its cursor blinking), in play with the clock and the frame flash
running (twice as long: four flashes at 30 s), and in play with the flash off: the CPU
and the wake-ups of every thread of the game, those that end within the stretch too
(the sound device's, at each flash), thread by thread, and the CPU of the X server
drawing what it is sent. SDL_AUDIODRIVER chooses the sound driver (SDL's dummy driver
standing in for a sound device when unset; pulseaudio with a server, as
scripts/sound-benchmarks runs it)."""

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
# The sound device stays open a second after a key's tone.
DEVICE_CLOSED_S = 1.5


def cpu_ns(pid):
    """Time on the CPU of every thread of the process, in nanoseconds."""
    total = 0
    for thread in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{thread}/schedstat") as stat:
            total += int(stat.read().split()[0])
    return total


def has_sound_thread(pid):
    """Whether SDL's audio thread runs: the sound device is open."""
    for thread in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{thread}/comm") as comm:
                if comm.read().startswith("SDLAudio"):
                    return True
        except FileNotFoundError:
            continue
    return False


class ThreadMeter:
    """The CPU and the wake-ups (voluntary context switches) of every thread of a process,
    read every 10 ms so that a thread that lives a fraction of a second keeps what it used."""

    def __init__(self, pid):
        self.pid = pid
        self.baseline = self._read()
        self.latest = dict(self.baseline)

    def _read(self):
        figures = {}
        try:
            threads = os.listdir(f"/proc/{self.pid}/task")
        except FileNotFoundError:
            return figures
        for thread in threads:
            task = f"/proc/{self.pid}/task/{thread}"
            try:
                with open(f"{task}/schedstat") as stat:
                    cpu = int(stat.read().split()[0])
                with open(f"{task}/comm") as comm:
                    name = "main" if thread == str(self.pid) else comm.read().strip()
                wakes = 0
                with open(f"{task}/status") as status:
                    for line in status:
                        if line.startswith("voluntary_ctxt_switches"):
                            wakes = int(line.split()[1])
            except (FileNotFoundError, ProcessLookupError, IndexError):
                continue  # ended while being read: its last reading stands
            figures[thread] = (name, cpu, wakes)
        return figures

    def sample(self):
        self.latest.update(self._read())

    def by_thread(self):
        """{name: (CPU ns, wake-ups)} since the meter began, threads of one name summed."""
        totals = {}
        for thread, (name, cpu, wakes) in self.latest.items():
            _, cpu0, wakes0 = self.baseline.get(thread, (name, 0, 0))
            before = totals.get(name, (0, 0))
            totals[name] = (before[0] + cpu - cpu0, before[1] + wakes - wakes0)
        return totals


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
    """The game's CPU (ms a second) and wake-ups (a second), all its threads, those by
    thread, and its X server's CPU (ms a second), over `seconds`."""
    meter = ThreadMeter(process.pid)
    server_before = cpu_ns(display.server.pid)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        meter.sample()
        time.sleep(0.01)
    meter.sample()
    server_ms = (cpu_ns(display.server.pid) - server_before) / 1e6 / seconds
    threads = {name: (cpu / 1e6 / seconds, wakes / seconds) for name, (cpu, wakes) in meter.by_thread().items()}
    game_ms = sum(cpu for cpu, _ in threads.values())
    wakes = sum(w for _, w in threads.values())
    return game_ms, wakes, threads, server_ms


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
        environment = display.environment()
        driver = os.environ.get("SDL_AUDIODRIVER") or "dummy"
        environment["SDL_AUDIODRIVER"] = driver
        print(f"sound driver: {driver}")
        process = subprocess.Popen([game], cwd=folder, env=environment)
        window = Window(display, reader, folder)
        window.find()
        wait_for("the title screen", lambda: window.read().exact)
        stretches = ("title screen, cursor blinking", "in play, the clock and the frame flash",
                     "in play, the clock, frame flash off")
        for number, where in enumerate(stretches):
            # The flash comes every 15 s: four of them, as in the terminal's figures.
            game_ms, wakes, threads, server_ms = idle_cost(process, display, 2 * seconds if number == 1 else seconds)
            print(f"{where}: game {game_ms:.2f} ms CPU per second, {wakes:.2f} wake-ups per second; "
                  f"X server {server_ms:.2f} ms CPU per second")
            for name, (cpu_ms, thread_wakes) in sorted(threads.items()):
                print(f"    thread {name:<16} {cpu_ms:6.2f} ms CPU per second, {thread_wakes:5.2f} wake-ups per second")
            if number == 0:
                window.key("Escape")
                window.exact_page("the start prompt", lambda p: "to start" in p.text(16, 1, 40))
                window.key("F7")
                window.exact_page("the board", lambda p: p.board().count("") == 1)
            elif number == 1:
                window.key("F4")
            # Until the tones of the key (the scramble's, F4's) have closed the sound device.
            time.sleep(DEVICE_CLOSED_S)
            wait_for("the sound device's close", lambda: not has_sound_thread(process.pid))
        window.close()
        process.wait(timeout=20)
    finally:
        display.close()
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
