#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The real games heard through a speech service of the test's own: speech-dispatcher
run privately (its own socket and configuration) with a voice that writes each line
it is asked to say to a file, one line a line.

    spoken_game.py terminal TK5VORN PAGE_LINES       a whole puzzle played in tmux with
        --speak (a refused move, F4, a peek, the solution, the win): every line heard,
        in order, is the page's line for the same game, accented letters as letters
    spoken_game.py window TK5VORN_WINDOW PAGE_LINES  the same in the window under Xvfb
    spoken_game.py polite TK5VORN PAGE_LINES         with a voice that takes two seconds
        a line: the lines of one key said in full one after the other; moves typed
        while a count is being said cut it off, and the last count is said
    spoken_game.py unasked TK5VORN PAGE_LINES        without --speak, and with no desktop
        bus to say that a screen reader runs, nothing is said
    spoken_game.py missing TK5VORN PAGE_LINES        --speak with no service: said once
        on standard error, and the puzzle played through
    spoken_game.py screen_reader TK5VORN PAGE_LINES SCREEN_READER_BUS   without --speak, on
        a session bus of the test's own: silent while the desktop's accessibility bus
        (SCREEN_READER_BUS) says no screen reader runs, spoken while it says one does

PAGE_LINES (page_lines.cpp) plays the same game on the headless back end and gives
the lines the page's live region is told."""

import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from game_clock import game_argv, game_command  # noqa: E402
from tmux_harness import (Failure, Terminal, board_shown, count_shows_one, expect, make_folder,  # noqa: E402
                          play_until_board, run_scenario, start_prompt_shown, title_shown, wait_for_exit)

# The puzzle heard, a word with an accented letter, and the records of a new folder.
ANSWER, CLUE = "NIÑOS", "children"
# More than the time between the keys that PAGE_LINES types.
KEY_SPACING_S = 0.4


def accented_folder():
    """A folder with a series of that one puzzle (code page 437, as the PC's files are)."""
    folder = make_folder()
    with open(os.path.join(folder, "tk5vorn.rnd"), "wb") as out:
        out.write(ANSWER.encode("cp437") + b" " + CLUE.encode("cp437").ljust(20))
    return folder


class SpeechService:
    """speech-dispatcher with a module of the generic kind that appends what it is
    given to spoken.txt; reached by a client with SPEECHD_ADDRESS set as address()."""

    def __init__(self, speaking_s=0):
        """`speaking_s`: how long the voice takes to say a line before it is written,
        so that one can be cut off while it is said."""
        self.folder = tempfile.mkdtemp(prefix="tk5vorn-speech-")
        conf = os.path.join(self.folder, "conf")
        os.makedirs(os.path.join(conf, "modules"))
        os.makedirs(os.path.join(self.folder, "log"))
        self.spoken_file = os.path.join(self.folder, "spoken.txt")
        with open(os.path.join(conf, "speechd.conf"), "w") as out:
            # No sound device is needed for a voice that writes to a file; libao's
            # output opens without one.
            out.write('AddModule "filelog" "sd_generic" "filelog.conf"\nDefaultModule filelog\n'
                      'LanguageDefaultModule "en" "filelog"\nAudioOutputMethod "libao"\n')
        with open(os.path.join(conf, "modules", "filelog.conf"), "w") as out:
            speaking = f"sleep {speaking_s}; " if speaking_s else ""
            out.write(f"GenericExecuteSynth \"{speaking}printf '%s\\\\n' \\'$DATA\\' >> {self.spoken_file}\"\n"
                      'AddVoice "en" "MALE1" "x"\nGenericLanguage "en" "en" "utf-8"\n')
        self.socket = os.path.join(self.folder, "sock")
        # Its pid file and caches in the folder too: one service per user is the rule
        # otherwise, and a player's own, or another test's, would refuse this one.
        private = dict(os.environ, HOME=self.folder, XDG_RUNTIME_DIR=self.folder,
                       XDG_CACHE_HOME=os.path.join(self.folder, "cache"),
                       XDG_CONFIG_HOME=os.path.join(self.folder, "config"))
        self.server = subprocess.Popen(
            ["speech-dispatcher", "-s", "-t", "120", "-c", "unix_socket", "-S", self.socket, "-C", conf,
             "-L", os.path.join(self.folder, "log")],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=private)
        deadline = time.monotonic() + 15
        while not os.path.exists(self.socket):
            if self.server.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise Failure("the speech service did not start")
            time.sleep(0.05)

    def address(self):
        return f"unix_socket:{self.socket}"

    def spoken(self):
        """The lines said, in order. The voice is given a long line in pieces, each
        sentence after the first with the blank before it: put back together here."""
        try:
            with open(self.spoken_file, encoding="utf-8") as heard:
                pieces = heard.read().splitlines()
        except FileNotFoundError:
            return []
        lines = []
        for piece in pieces:
            if lines and piece[:1].isspace():
                lines[-1] += piece
            else:
                lines.append(piece)
        return lines

    def wait_for_lines(self, count, what, timeout_s=15.0):
        deadline = time.monotonic() + timeout_s
        while len(self.spoken()) < count:
            if time.monotonic() > deadline:
                raise Failure(f"waited in vain for {what}; heard:\n" + "\n".join(self.spoken()))
            time.sleep(0.02)
        return self.spoken()

    def close(self):
        if self.server.poll() is None:
            self.server.terminate()
            try:
                self.server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def no_screen_reader(folder):
    """Words for `env` that leave the game no desktop bus to ask: no screen reader."""
    return ["-u", "DBUS_SESSION_BUS_ADDRESS", f"XDG_RUNTIME_DIR={folder}"]


LEAKS = f"LSAN_OPTIONS=suppressions={os.path.join(HERE, 'leak_suppressions.txt')}:fast_unwind_on_malloc=0"


def start_in_terminal(terminal, binary, speech_address, *options):
    """The game started in the terminal's shell with the speech service at that
    address and no screen reader on the desktop."""
    terminal.command(f"env {' '.join(no_screen_reader(terminal.folder))} {LEAKS} SPEECHD_ADDRESS={speech_address} "
                     f"{' '.join([game_command(binary), *options])}; echo \"exit=$?\"")


def tiles_of(box_line):
    """The board of "the box: blank Ñ O / I N S; clue: children" as "█ÑOINS"."""
    found = re.match(r"the box: (.*) / (.*); clue: ", box_line)
    expect(found is not None, f"the box told as rows: {box_line!r}")
    words = found.group(1).split() + found.group(2).split()
    return "".join("\u2588" if word == "blank" else word for word in words)


def page_lines(page_lines_program, *arguments):
    result = subprocess.run([page_lines_program, *arguments], capture_output=True, text=True, timeout=120)
    expect(result.returncode == 0, f"page_lines {' '.join(arguments)}: {result.stderr}")
    return result.stdout.splitlines()


def game_keys(page_lines_program, tiles):
    """A refused arrow, F4, a peek and back, then the arrows that solve the board."""
    blank = tiles.index("\u2588")
    refused = "Down" if blank < 3 else "Up"  # no tile above, or below, the blank
    return [refused, "F4", "F2", "F2"] + page_lines(page_lines_program, "keys", tiles, ANSWER)


def play_heard(service, press, page_lines_program):
    """From the title to the win, each key typed once the line of the one before is
    heard; gives the keys typed and the lines heard."""
    service.wait_for_lines(1, "the title")
    press("Escape")
    service.wait_for_lines(3, "the scramble and the start prompt")
    press("F7")
    heard = service.wait_for_lines(4, "the box and its clue")
    keys = game_keys(page_lines_program, tiles_of(heard[3]))
    for number, key in enumerate(keys):
        pressed = time.monotonic()
        press(key)
        # The solving move is told at once, the win after the celebration.
        heard = service.wait_for_lines(5 + number, f"the line of {key}")
        if number + 1 == len(keys):
            heard = service.wait_for_lines(6 + number, "the win", timeout_s=90.0)
        # Never quicker than the game PAGE_LINES plays, so that the win's time is one
        # that game can reach too.
        time.sleep(max(0.0, pressed + KEY_SPACING_S - time.monotonic()))
    return keys, heard


def expect_page_lines(heard, tiles, keys, page_lines_program):
    time_of_win = re.search(r"the fastest time ever, (\d\d:\d\d)\.", heard[-1])
    expect(time_of_win is not None, f"the win told with its time: {heard[-1]!r}")
    # The win's time is the page's for the same game where the page's game can take as
    # long; a real game played faster than the page's player types (keys bunched by a
    # busy machine) is held to every word but its time.
    # The series is named as the program names a folder's own series.
    title = re.fullmatch(r"Zorvana Letter Box, (.+): type the Esc key to begin", heard[0])
    expect(title is not None, f"the title told: {heard[0]!r}")
    lines = [page_lines_program, "lines", tiles, ANSWER, CLUE, title.group(1)]
    try:
        expected = page_lines(*lines, time_of_win.group(1), *keys)
    except Failure:
        expected = page_lines(*lines, "-", *keys)
        expected[-1] = re.sub(r"\b\d\d:\d\d\b", time_of_win.group(1), expected[-1])
    if heard != expected:
        raise Failure("heard, then the page's lines:\n" + "\n".join(heard) + "\n--\n" + "\n".join(expected))


def terminal(binary, page_lines_program):
    service = SpeechService()
    folder = accented_folder()
    terminal = Terminal(folder, "spoken")
    try:
        start_in_terminal(terminal, binary, service.address(), "--speak")
        keys, heard = play_heard(service, terminal.keys, page_lines_program)
        terminal.keys("Escape")
        wait_for_exit(terminal, 0)
        expect_page_lines(service.spoken(), tiles_of(heard[3]), keys, page_lines_program)
    finally:
        terminal.close()
        service.close()


def window(binary, page_lines_program):
    from xvfb_harness import SCREEN, VirtualDisplay, Window  # noqa: E402  (only where there is Xvfb)

    service = SpeechService()
    folder = accented_folder()
    display = VirtualDisplay(*SCREEN, window_manager=True)
    process = None
    try:
        environment = display.environment()
        environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
        environment.update(XDG_RUNTIME_DIR=folder, SPEECHD_ADDRESS=service.address())
        process = subprocess.Popen([*game_argv(binary), "--speak"], cwd=folder, env=environment, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        game_window = Window(display, None, folder)
        game_window.find(process)
        keys, heard = play_heard(service, game_window.key, page_lines_program)
        game_window.key("Escape")
        status = process.wait(timeout=30)
        expect(status == 0, f"the window game ended with status {status}: {process.stderr.read()}")
        expect_page_lines(service.spoken(), tiles_of(heard[3]), keys, page_lines_program)
    finally:
        if process is not None and process.poll() is None:
            process.kill()
            process.wait()
        display.close()
        service.close()
        shutil.rmtree(folder, ignore_errors=True)


def polite(binary, page_lines_program):
    service = SpeechService(speaking_s=2)
    folder = make_folder()
    terminal = Terminal(folder, "polite")
    try:
        start_in_terminal(terminal, binary, service.address(), "--speak")
        service.wait_for_lines(1, "the title", timeout_s=30)
        # The scramble's line and the prompt's come of one key: the second waits for
        # the first to be said, two seconds each.
        terminal.keys("Escape")
        heard = service.wait_for_lines(3, "the scramble and the start prompt", timeout_s=30)
        expect(heard[1:] == ["scrambling word", "type F7 to start"], f"both lines said in full: {heard}")
        terminal.keys("F7")
        heard = service.wait_for_lines(4, "the box and its clue", timeout_s=30)
        # Moves to and fro, each typed while the count before it is still being said.
        blank_above = tiles_of(heard[3]).index("\u2588") < 3
        arrows = ["Up", "Down"] * 3 if blank_above else ["Down", "Up"] * 3
        for arrow in arrows:
            terminal.keys(arrow)
            time.sleep(0.1)
        last = service.wait_for_lines(5, "the last move", timeout_s=30)[-1]
        expect(last.endswith(f"; count {len(arrows)}"), f"the last move said: {last!r}")
        time.sleep(2.5)  # what a stale line would have taken to be said
        moves = service.spoken()[4:]
        expect(moves == [last], "each count cut off by the next move, the last said: " + repr(moves))
        terminal.keys("Escape")
        wait_for_exit(terminal, 0)
    finally:
        terminal.close()
        service.close()


def play_a_move_and_quit(terminal):
    screen = play_until_board(terminal)
    from tmux_harness import blank_tile_at  # noqa: E402
    blank_below = any(blank_tile_at(screen, 11, column) for column in (18, 20, 22))
    terminal.keys("Down" if blank_below else "Up")
    terminal.wait_for(count_shows_one, "the COUNT box showing 1 after an arrow")
    terminal.keys("Escape")
    return wait_for_exit(terminal, 0)


def unasked(binary, page_lines_program):
    service = SpeechService()
    folder = make_folder()
    terminal = Terminal(folder, "unasked")
    try:
        start_in_terminal(terminal, binary, service.address())
        terminal.wait_for(title_shown, "the title screen")
        play_a_move_and_quit(terminal)
        time.sleep(0.5)
        expect(service.spoken() == [], f"without --speak nothing is said, not {service.spoken()}")
    finally:
        terminal.close()
        service.close()


def missing(binary, page_lines_program):
    folder = make_folder()
    terminal = Terminal(folder, "missing")
    try:
        absent = os.path.join(folder, "no-service", "sock")
        start_in_terminal(terminal, binary, f"unix_socket:{absent}", "--speak")
        terminal.wait_for(title_shown, "the title screen")
        screen = play_a_move_and_quit(terminal)
        said = [line for line in screen if "speech is not available" in line]
        expect(len(said) == 1 and said[0].startswith("tk5vorn: speech is not available"),
               "the missing service told once on standard error", screen)
    finally:
        terminal.close()


class SessionBus:
    """A D-Bus session bus of its own, with the accessibility bus's name taken by
    SCREEN_READER_BUS saying `state` ("on" or "off") of a screen reader."""

    def __init__(self, bus_program, state):
        self.daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                       stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                       text=True)
        self.address = self.daemon.stdout.readline().strip()
        self.reader = None
        if not self.address:
            self.close()
            raise Failure("the session bus did not start")
        self.reader = subprocess.Popen([bus_program, state], env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address),
                                       stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True)
        if self.reader.stdout.readline().strip() != "ready":
            self.close()
            raise Failure("the accessibility bus did not take its name")

    def close(self):
        for process in (self.reader, self.daemon):
            if process is not None and process.poll() is None:
                process.terminate()
                process.wait(timeout=10)


def screen_reader(binary, page_lines_program, bus_program):
    service = SpeechService()
    try:
        for state in ("off", "on"):
            bus = SessionBus(bus_program, state)
            folder = make_folder()
            terminal = Terminal(folder, f"reader-{state}")
            try:
                terminal.command(f"env DBUS_SESSION_BUS_ADDRESS={shlex.quote(bus.address)} "
                                 f"SPEECHD_ADDRESS={service.address()} {game_command(binary)}; echo \"exit=$?\"")
                terminal.wait_for(title_shown, "the title screen")
                if state == "on":
                    service.wait_for_lines(1, "the title, with a screen reader running")
                play_a_move_and_quit(terminal)
            finally:
                terminal.close()
                bus.close()
            heard = service.spoken()
            if state == "off":
                expect(heard == [], f"no screen reader and no --speak: nothing said, not {heard}")
            else:
                expect(len(heard) == 5 and heard[0].startswith("Zorvana Letter Box") and
                       heard[3].startswith("the box: ") and heard[4].endswith("; count 1"),
                       "with a screen reader running: the title, the scramble, the prompt, the box and "
                       "the move, not:\n" + "\n".join(heard))
    finally:
        service.close()


def main():
    scenario = sys.argv[1]
    programs = [os.path.abspath(program) for program in sys.argv[2:]]
    scenarios = {"terminal": terminal, "window": window, "unasked": unasked, "missing": missing,
                 "polite": polite, "screen_reader": screen_reader}
    return run_scenario(scenarios, scenario, *programs)


if __name__ == "__main__":
    sys.exit(main())
