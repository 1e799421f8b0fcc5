#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The real game in its own window on a virtual X display (Xvfb, started here), typed
at with xdotool and read back from screenshots of the window as a player sees it.

    xvfb_window_test.py TK5VORN_WINDOW SCREENSHOT_READER

Without a display the window is refused and nothing is written. On the display: the
title screen is the pixel renderer's, pixel for pixel, at the window's scale; Esc, the
scramble, F7; an arrow and the keypad with Num Lock on and off each move a tile and
COUNT shows it; the window resized shows the same page, exact, centred on black; F11 and
Alt+Enter fill the screen with it and give the window back, the game none the wiser;
the puzzle solved and the window closed during the celebration, the records it beat
are written; so too when the window is destroyed by another program, its client
killed or the X server killed, and on SIGQUIT and SIGUSR1, which then end the game by
their own course, in the celebration and on the win screen. Started
where there is no series, it plays in the player's data folder,
prepared as the terminal game does, and a key the game has no use for beeps through
the terminal game's sound; a hang-up ends it by the game's rules."""

import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_clock import game_argv  # noqa: E402
from xvfb_harness import SCREEN, Failure, VirtualDisplay, Window, wait_for  # noqa: E402

ANSWER, CLUE = "PLATA", "silver; money"


def record_files(folder):
    return {name: open(os.path.join(folder, name), "rb").read() for name in ("tk5vorn.mov", "tk5vorn.spd")}


def clean_up(process, display, folder):
    if process is not None and process.poll() is None:
        process.kill()
        process.wait()
    display.close()
    shutil.rmtree(folder, ignore_errors=True)


def refuses_without_a_display(game):
    folder = tempfile.mkdtemp(prefix="tk5vorn-window-")
    try:
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        result = subprocess.run([game], cwd=folder, env=environment, capture_output=True, text=True, timeout=30)
        if result.returncode != 1 or "DISPLAY" not in result.stderr:
            raise Failure(f"without a display: status {result.returncode}, said {result.stderr!r}")
        if os.listdir(folder):
            raise Failure(f"without a display the game wrote {os.listdir(folder)}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def move_that_slides(board, arrow):
    """Whether `arrow` slides a tile: Down moves the tile above the blank down, and so on."""
    blank = board.index("")
    row, column = divmod(blank, 3)
    return {"Down": row == 1, "Up": row == 0, "Right": column > 0, "Left": column < 2}[arrow]


def slid(board, arrow):
    blank = board.index("")
    tile = blank + {"Down": -3, "Up": 3, "Right": -1, "Left": 1}[arrow]
    after = list(board)
    after[blank], after[tile] = after[tile], ""
    return after


def solution(board, answer):
    """The shortest run of arrows that makes the board read the answer, blank last."""
    paths = {tuple(board): []}
    frontier = [board]
    while frontier:
        following = []
        for current in frontier:
            if solved(current, answer):
                return paths[tuple(current)]
            for arrow in ("Up", "Down", "Left", "Right"):
                if move_that_slides(current, arrow):
                    after = slid(current, arrow)
                    if tuple(after) not in paths:
                        paths[tuple(after)] = paths[tuple(current)] + [arrow]
                        following.append(after)
        frontier = following
    raise Failure(f"the board {board} cannot be solved")


def solved(board, answer):
    return board[:5] == list(answer) and board[5] == ""


def opening_moves(board, answer):
    """An arrow, a move across and a move up or down that each slide a tile and none of
    which solves the puzzle: which ones depends on where the scramble left the blank."""
    for first in ("Down", "Up", "Left", "Right"):
        for across in ("Left", "Right"):
            for upright in ("Up", "Down"):
                current, unsolved = board, True
                for arrow in (first, across, upright):
                    if not move_that_slides(current, arrow):
                        unsolved = False
                        break
                    current = slid(current, arrow)
                    unsolved = unsolved and not solved(current, answer)
                if unsolved:
                    return first, across, upright
    raise Failure(f"no three moves from {board} leave the puzzle unsolved")


def open_game(game, reader, folder, display):
    """The game started in `folder`, with the series the test can win, and its window
    found; returns the process, the window and the record files as they were."""
    records = write_series(folder)
    # No core left behind by the signals that make one.
    process = subprocess.Popen(["sh", "-c", 'ulimit -c 0; exec "$@"', "sh", *game_argv(game)], cwd=folder,
                               env=display.environment(),
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    window = Window(display, reader, folder)
    window.find(process)
    return process, window, records


def start_puzzle(window):
    """From the title screen to the board; returns its page."""
    window.key("Escape")
    window.exact_page("the start prompt after the scramble", lambda p: "to start" in p.text(16, 1, 40))
    window.key("F7")
    return window.exact_page("the board", lambda p: p.board().count("") == 1 and p.count() == "0")


def plays_in_the_window(game, reader):
    folder = tempfile.mkdtemp(prefix="tk5vorn-window-")
    display = VirtualDisplay(*SCREEN, window_manager=True)
    process = None
    try:
        process, window, records = open_game(game, reader, folder, display)
        # A 1600x1000 desktop: twice the PC's screen fits with room for a title bar.
        if window.size() != (1280, 800):
            raise Failure(f"the window opened at {window.size()}, not twice 640x400")
        # The cursor blinks while the game waits for Esc: both its phases come to show.
        # The series of the folder is named by its file.
        series_title = os.path.basename(folder) + "/tk5vorn.rnd"
        for phase in ("lit", "dark"):
            wait_for(f"the title screen, pixel for pixel, its cursor {phase}",
                     lambda: subprocess.run([reader, "title", window.shot(), series_title], capture_output=True,
                                            text=True).stdout.strip().endswith(f"cursor {phase}"))

        board = start_puzzle(window).board()

        # Three moves that leave the puzzle unsolved, so that a win is still to come: an
        # arrow, then the keypad across and the keypad up or down.
        first, across, upright = opening_moves(board, ANSWER)
        window.key(first)
        board = slid(board, first)
        window.exact_page(f"COUNT 1 after {first}", lambda p: p.count() == "1" and p.board() == board)

        # The keypad's 4 and 6 are Left and Right with Num Lock on; its 8 and 2, which
        # the desktop gives as its own arrows with Num Lock off, are Up and Down.
        window.key("Num_Lock")
        pad = {"Left": "KP_4", "Right": "KP_6"}[across]
        window.key(pad)
        board = slid(board, across)
        window.exact_page(f"COUNT 2 after keypad {pad[-1]}", lambda p: p.count() == "2" and p.board() == board)
        window.key("Num_Lock")
        pad = {"Up": "KP_Up", "Down": "KP_Down"}[upright]
        window.key(pad)
        board = slid(board, upright)
        window.exact_page(f"COUNT 3 after {pad}", lambda p: p.count() == "3" and p.board() == board)

        # At the top left, so that the screen does not cut off part of the larger window.
        window.xdotool("windowmove", window.window_id, "0", "0")
        for size, expected in (((1500, 950), (2, 110, 75)), ((700, 450), (1, 30, 25))):
            window.xdotool("windowsize", window.window_id, str(size[0]), str(size[1]))
            wait_for(f"the window at {size}", lambda: window.size() == size)
            page = window.exact_page(f"the page in a window of {size}",
                                     lambda p: (p.scale, p.left, p.top) == expected)
            if page.board() != board or page.count() != "3":
                raise Failure(f"in a window of {size} the board reads {page.board()}, COUNT {page.count()}")

        # The whole screen and back, on either key: the window's own, not the game's.
        for key in ("F11", "alt+Return"):
            window.key(key)
            wait_for(f"the whole screen on {key}", lambda: window.size() == SCREEN)
            page = window.exact_page(f"the page on the whole screen after {key}",
                                     lambda p: (p.scale, p.left, p.top) == (2, 160, 100))
            window.key(key)
            wait_for(f"the window back on {key}", lambda: window.size() == (700, 450))
            page = window.exact_page(f"the page in the window again after {key}",
                                     lambda p: (p.scale, p.left, p.top) == (1, 30, 25))
            if page.board() != board or page.count() != "3":
                raise Failure(f"after {key} twice the board reads {page.board()}, COUNT {page.count()}")

        # Won, and the window closed in the celebration, before the win screen has saved
        # anything: the records beaten are written all the same.
        arrows = solution(board, ANSWER)
        for number, arrow in enumerate(arrows[:-1], start=4):
            window.key(arrow)
            board = slid(board, arrow)
            window.exact_page(f"COUNT {number}", lambda p: p.count() == str(number) and p.board() == board)
        if record_files(folder) != records:
            raise Failure(f"the record files changed in play: {record_files(folder)}")
        window.key(arrows[-1])
        time.sleep(1.5)
        window.close()
        status = process.wait(timeout=20)
        if status != 0:
            raise Failure(f"closing the window ended the game with status {status}: {process.stderr.read()}")
        expect_won_records(folder, 3 + len(arrows), "the window closed")
        leftovers = sorted(set(os.listdir(folder)) - {"tk5vorn.rnd", "tk5vorn.mov", "tk5vorn.spd", "shot.ppm"})
        if leftovers:
            raise Failure(f"left behind: {leftovers}")
    finally:
        clean_up(process, display, folder)


def write_series(folder):
    """One puzzle whose answer the test knows, so that it can win, and the records a
    first win beats; returns the record files as they are."""
    with open(os.path.join(folder, "tk5vorn.rnd"), "wb") as series:
        series.write(ANSWER.encode() + b" " + CLUE.encode().ljust(20))
    with open(os.path.join(folder, "tk5vorn.mov"), "wb") as moves:
        moves.write(struct.pack("<h", 999) + b" ")
    with open(os.path.join(folder, "tk5vorn.spd"), "wb") as speed:
        speed.write(b"59:59")
    return record_files(folder)


def expect_won_records(folder, moves, what):
    after = record_files(folder)
    if after["tk5vorn.mov"] != struct.pack("<h", moves) + b" " or not re.fullmatch(rb"[0-5]\d:[0-5]\d",
                                                                                   after["tk5vorn.spd"]):
        raise Failure(f"after a win of {moves} moves and {what} the records are {after}")


# How the game is ended from outside after a win, and the status and message it ends
# with: the desktop's side lost, or a signal the game has no use for, which takes its
# course once the records are written.
OUTSIDE_ENDS = {
    "the window destroyed by another program": (lambda window, process: window.xdotool("windowclose",
                                                                                      window.window_id), 0, ""),
    "the window's client killed": (lambda window, process: window.xdotool("windowkill", window.window_id),
                                   1, "the connection to the display was lost"),
    "the X server killed": (lambda window, process: window.display.server.kill(),
                            1, "the connection to the display was lost"),
    "SIGQUIT": (lambda window, process: process.send_signal(signal.SIGQUIT), -signal.SIGQUIT, ""),
    "SIGUSR1": (lambda window, process: process.send_signal(signal.SIGUSR1), -signal.SIGUSR1, ""),
}


def won_then_ended(game, reader, end, on_win_screen):
    """The puzzle won, then the game ended from outside in the celebration or on the win
    screen: the records the win beat are written, as when the window is closed."""
    moment = "on the win screen" if on_win_screen else "in the celebration"
    folder = tempfile.mkdtemp(prefix="tk5vorn-window-")
    display = VirtualDisplay(*SCREEN)
    process = None
    try:
        process, window, records = open_game(game, reader, folder, display)
        window.exact_page("the title screen", lambda p: "ZORVANA" in "".join(p.rows))
        board = start_puzzle(window).board()
        arrows = solution(board, ANSWER)
        if on_win_screen:
            window.key("F5")  # no celebration: the win screen at once
            window.exact_page("the noise switched off", lambda p: "NOISE OFF" in p.text(22, 1, 40))
        for number, arrow in enumerate(arrows[:-1], start=1):
            window.key(arrow)
            board = slid(board, arrow)
            window.exact_page(f"COUNT {number}", lambda p: p.count() == str(number) and p.board() == board)
        window.key(arrows[-1])
        if on_win_screen:
            window.exact_page("the win screen", lambda p: "Esc to QUIT" in "".join(p.rows))
        else:
            time.sleep(1.5)
        if record_files(folder) != records:
            raise Failure(f"the record files changed before the win screen was left: {record_files(folder)}")
        ending, expected_status, said = OUTSIDE_ENDS[end]
        ending(window, process)
        status = process.wait(timeout=20)
        errors = process.stderr.read()
        if status != expected_status or said not in errors:
            raise Failure(f"{end} {moment}: status {status}, said {errors!r}")
        expect_won_records(folder, len(arrows), f"{end} {moment}")
    finally:
        clean_up(process, display, folder)


def plays_in_the_data_folder(game, reader):
    """Started from the desktop's menu, in a folder with no series: the window game plays
    in the player's data folder, as the terminal game does, prepared from the shipped series.
    Its sound is heard through SDL's disk driver: a key the game has no use for beeps,
    Shift alone does not. A hang-up ends it as closing the window does. A series
    chosen by name plays in a folder of its own there."""
    home = tempfile.mkdtemp(prefix="tk5vorn-window-home-")
    display = VirtualDisplay(*SCREEN)
    process = None
    sound = os.path.join(home, "sound.raw")
    try:
        environment = display.environment()
        environment.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), SDL_AUDIODRIVER="disk",
                           SDL_DISKAUDIOFILE=sound)
        process = subprocess.Popen(game_argv(game), cwd=home, env=environment, stderr=subprocess.PIPE, text=True)
        window = Window(display, reader, home)
        window.find(process)
        wait_for("the title screen",
                 lambda: subprocess.run([reader, "title", window.shot()], capture_output=True).returncode == 0)

        def heard():
            return os.path.exists(sound) and any(open(sound, "rb").read())
        window.key("shift")
        time.sleep(0.5)
        if heard():
            raise Failure("Shift alone sounded")
        window.key("Print")
        wait_for("the beep of a key the game has no use for", heard, timeout_s=10)
        # The terminal it was started from closed: the game ends by its rules, as when
        # its window is closed, not killed.
        process.send_signal(signal.SIGHUP)
        status = process.wait(timeout=20)
        folder = os.path.join(home, "data", "zorvana-letter-box")
        if status != 0 or sorted(os.listdir(folder)) != ["tk5vorn.mov", "tk5vorn.rnd", "tk5vorn.spd"]:
            raise Failure(f"from the menu: status {status}, data folder {sorted(os.listdir(folder))}")
        if record_files(folder) != {"tk5vorn.mov": struct.pack("<h", 999) + b" ", "tk5vorn.spd": b"59:59"}:
            raise Failure(f"the data folder's first records are {record_files(folder)}")

        # A shipped series by name: its title on the title screen, and a folder of its
        # own in the data folder, with first records, the whole series' left as it was.
        process = subprocess.Popen([*game_argv(game), "--series", "weather"], cwd=home, env=environment,
                                   stderr=subprocess.PIPE, text=True)
        window = Window(display, reader, home)
        window.find(process)
        weather_title = "Quandor Set #10 (Spanish/English): Weather and seasons"
        wait_for("the title screen of the weather series",
                 lambda: subprocess.run([reader, "title", window.shot(), weather_title],
                                        capture_output=True).returncode == 0)
        process.send_signal(signal.SIGHUP)
        status = process.wait(timeout=20)
        weather = os.path.join(folder, "series", "weather")
        if status != 0 or sorted(os.listdir(weather)) != ["tk5vorn.mov", "tk5vorn.rnd", "tk5vorn.spd"]:
            raise Failure(f"--series weather: status {status}, its folder {sorted(os.listdir(weather))}")
        if sorted(os.listdir(folder)) != ["series", "tk5vorn.mov", "tk5vorn.rnd", "tk5vorn.spd"]:
            raise Failure(f"--series weather changed the data folder: {sorted(os.listdir(folder))}")
    finally:
        clean_up(process, display, home)


LESSON = [("PLATA", "silver; money"), ("HOLAS", "hello"), ("GATOS", "cats")]


def deals_in_the_files_order(game, reader):
    """--in-order: the three puzzles of a lesson as its file has them; the two solved
    are printed on standard output, with their clues, once the game has ended."""
    folder = tempfile.mkdtemp(prefix="tk5vorn-window-")
    display = VirtualDisplay(*SCREEN)
    process = None
    try:
        write_series(folder)
        with open(os.path.join(folder, "tk5vorn.rnd"), "wb") as series:
            for word, clue in LESSON:
                series.write(word.encode() + b" " + clue.encode().ljust(20))
        process = subprocess.Popen(game_argv(game) + ["--in-order"], cwd=folder, env=display.environment(),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        window = Window(display, reader, folder)
        window.find(process)
        window.exact_page("the title screen", lambda p: "ZORVANA" in "".join(p.rows))
        for number, (answer, clue) in enumerate(LESSON, start=1):
            if number > 1:
                window.key("Return")
            board = start_puzzle(window).board()
            page = window.exact_page(f"puzzle {number}'s clue", lambda p, c=clue: c in "".join(p.rows))
            board = page.board()
            if number == len(LESSON):
                break
            if number == 1:
                window.key("F5")  # no celebration: each win screen at once
                window.exact_page("the noise switched off", lambda p: "NOISE OFF" in p.text(22, 1, 40))
            for arrow in solution(board, answer):
                window.key(arrow)
                board = slid(board, arrow)
                if solved(board, answer):
                    break
                window.exact_page("the move", lambda p, b=board: p.board() == b)
            window.exact_page(f"puzzle {number} won", lambda p: "Esc to QUIT" in "".join(p.rows))
        window.key("Escape")
        status = process.wait(timeout=20)
        said = process.stdout.read()
        expected = "# The words solved in this game\nPLATA  silver; money\nHOLAS  hello\n"
        if status != 0 or said != expected:
            raise Failure(f"after a lesson in order: status {status}, printed {said!r}")
    finally:
        clean_up(process, display, folder)


def main():
    game, reader = sys.argv[1:3]
    try:
        refuses_without_a_display(game)
        deals_in_the_files_order(game, reader)
        plays_in_the_window(game, reader)
        plays_in_the_data_folder(game, reader)
        # Each with a display of its own, three at a time.
        with ThreadPoolExecutor(max_workers=3) as pool:
            for done in [pool.submit(won_then_ended, game, reader, end, on_win_screen)
                         for end in OUTSIDE_ENDS for on_win_screen in (False, True)]:
                done.result()
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    print("the window: refused without a display; title, scramble, moves, resizes and close as they should;"
          " the records of a win kept when the window or the display is lost, or on a signal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
