# SPDX-License-Identifier: GPL-2.0-or-later
"""The game in a real terminal, for the tests that play it there: a tmux server of
its own (its own socket, so that runs never meet each other or a player's tmux) with
one pane running a shell in a folder of the test's, read back as a player sees it;
and what the game's screens look like in that 80-column terminal.

Used by tests/terminal/tmux_end_to_end.py, tests/reliability/terminal_faults.py,
tests/reliability/shared_folder_users.py and
tests/tools/install_layout_test.sh (through the first)."""

import atexit
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from collections import deque

PROMPT = "tk5vorn-test$ "
ENVIRONMENT = {name: value for name, value in os.environ.items() if name not in ("TMUX", "TMUX_PANE")}
ENVIRONMENT.update(LC_ALL="C.UTF-8", LANG="C.UTF-8")
# The games keep each player's progress in the data folder: the tests' games keep theirs
# in a folder of the run's own, never in the home of whoever runs the tests.
ENVIRONMENT["XDG_DATA_HOME"] = tempfile.mkdtemp(prefix="tk5vorn-data-")
atexit.register(shutil.rmtree, ENVIRONMENT["XDG_DATA_HOME"], True)


class Failure(Exception):
    pass


class Terminal:
    """One tmux server with one pane running a shell in `folder`."""

    def __init__(self, folder, name, width=80, height=25):
        self.socket = f"tk5vorn-{name}-{os.getpid()}"
        self.folder = folder
        self.width, self.height = width, height
        config = os.path.join(folder, "tmux.conf")
        with open(config, "w") as out:
            out.write("set -g escape-time 0\nset -g default-terminal tmux-256color\n")
        shell = f"env PS1='{PROMPT}' ENV= sh -i"
        self.tmux("-f", config, "new-session", "-d", "-x", str(width), "-y", str(height),
                  "-c", folder, "-s", "game", shell)
        self.wait_for(lambda s: any(line.startswith(PROMPT.strip()) for line in s), "the shell's prompt")

    def tmux(self, *arguments):
        result = subprocess.run(["tmux", "-L", self.socket, *arguments], env=ENVIRONMENT,
                                capture_output=True, text=True, timeout=20)
        if result.returncode != 0:
            raise Failure(f"tmux {' '.join(arguments)}: {result.stderr.strip()}")
        return result.stdout

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], env=ENVIRONMENT,
                       capture_output=True, timeout=20)
        shutil.rmtree(self.folder, ignore_errors=True)

    def screen(self):
        # tmux leaves out the blanks at the end of a line: put them back.
        lines = self.tmux("capture-pane", "-p", "-t", "game").split("\n")
        return [line.ljust(self.width) for line in (lines + [""] * self.height)[:self.height]]

    def cursor(self):
        x, y, shown = self.tmux("display-message", "-p", "-t", "game",
                                "#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return int(y), int(x), shown == "1"

    def keys(self, *names):
        self.tmux("send-keys", "-t", "game", *names)

    def command(self, text):
        self.tmux("send-keys", "-t", "game", "-l", text)
        self.keys("Enter")

    def wait_for(self, check, what, timeout_s=15.0):
        deadline = time.monotonic() + timeout_s
        while True:
            screen = self.screen()
            if check(screen):
                return screen
            if time.monotonic() > deadline:
                raise Failure(f"waited in vain for {what}; the screen:\n" + "\n".join(screen))
            time.sleep(0.05)


def at(screen, row, column, text):
    """Whether `text` stands on screen row `row` from column `column` (both from 1)."""
    return screen[row - 1][column - 1:column - 1 + len(text)] == text


def doubled(text):
    """A text of the 40-column screen as it stands in 80 terminal columns."""
    return "".join(c + " " for c in text)


def expect(condition, what, screen=None):
    if not condition:
        raise Failure(what + ("" if screen is None else "; the screen:\n" + "\n".join(screen)))


def make_folder():
    folder = tempfile.mkdtemp(prefix="tk5vorn-e2e-")
    with open(os.path.join(folder, "tk5vorn.rnd"), "wb") as out:
        out.write(b"HOLAS " + b"hello".ljust(20))
    with open(os.path.join(folder, "tk5vorn.mov"), "wb") as out:
        out.write(bytes([0xE7, 0x03, 0x20]))  # 999 moves
    with open(os.path.join(folder, "tk5vorn.spd"), "wb") as out:
        out.write(b"59:59")
    return folder


SHIPPED_SERIES_TITLE = "Quandor Set #10 (Spanish/English)"
TITLE_TEXTS = [
    (2, 31, "ZORVANA  LETTER  BOX"),
    (6, 6, "=" * 70),
    (16, 6, "Instructions for this program can be requested from within the program"),
    (17, 6, "by typing the F1 key.  For additional information and a listing of"),
    (18, 6, "other available programs, type README at the DOS prompt."),
    (20, 6, "This program is not warranted or guaranteed in any way, and we will"),
    (21, 6, "not be liable for any losses incurred by its use."),
    (23, 6, "Type the Esc key to begin :"),
    (1, 2, "╔" + "═" * 76 + "╗"),
    (24, 2, "╚" + "═" * 76 + "╝"),
]


def title_shown(screen, series=None):
    """The title screen, with `series` named on its series line when given (centred
    as the game centres it: a half column to the even one)."""
    if series is not None and not at(screen, 3, round((80 - len(series)) / 2) + 1, series):
        return False
    return all(at(screen, row, column, text) for row, column, text in TITLE_TEXTS)


def start_prompt_shown(screen):
    # Row 16 from column 11 of the 40-column page: "<F7>" blinks, the rest stands.
    return at(screen, 16, 21, doubled(" Type ")) and at(screen, 16, 41, doubled(" to start "))


TILE_CELLS = [(row, column) for row in (9, 11) for column in (18, 20, 22)]


def blank_tile_at(screen, row, column):
    # A block two columns wide, at terminal column 2c-1 of its cell.
    return at(screen, row, 2 * column - 1, "██")


def tiles_on(screen):
    """The six cells of the box, in reading order, the blank as █."""
    return "".join(screen[row - 1][2 * column - 2] for row, column in TILE_CELLS)


def solving_arrows(tiles, answer):
    """The fewest arrows from `tiles` (cells 1-6) to `answer` with the blank last."""
    goal = answer + "█"
    came_from = {tiles: None}
    queue = deque([tiles])
    while queue:
        board = queue.popleft()
        if board == goal:
            path = []
            while came_from[board] is not None:
                board, arrow = came_from[board]
                path.append(arrow)
            return path[::-1]
        blank = board.index("█")
        for arrow, source, allowed in (("Down", blank - 3, blank >= 3), ("Up", blank + 3, blank < 3),
                                       ("Right", blank - 1, blank % 3 != 0), ("Left", blank + 1, blank % 3 != 2)):
            if not allowed:
                continue
            cells = list(board)
            cells[blank], cells[source] = cells[source], cells[blank]
            following = "".join(cells)
            if following not in came_from:
                came_from[following] = (board, arrow)
                queue.append(following)
    raise Failure(f"the board {tiles} cannot be solved")


def board_shown(screen):
    blanks = [cell for cell in TILE_CELLS if blank_tile_at(screen, *cell)]
    return len(blanks) == 1 and any(doubled("hello") in line for line in screen)


def count_shows_one(screen):
    # The COUNT box's figure: "   1" in columns 19-22 of row 21.
    return at(screen, 21, 37, doubled("   1"))


# The record files a new folder gets, that a first win beats.
FIRST_RECORDS = {"tk5vorn.mov": bytes([0xE7, 0x03, 0x20]), "tk5vorn.spd": b"59:59"}


def start_game(terminal, binary, pid_file=None):
    launcher = f"sh -c 'echo $$ > {pid_file}; exec {binary}'" if pid_file else binary
    terminal.command(f"{launcher}; echo \"exit=$?\"")
    return terminal.wait_for(title_shown, "the title screen")


def play_until_board(terminal):
    terminal.keys("Escape")
    terminal.wait_for(start_prompt_shown, "the start prompt")
    terminal.keys("F7")
    return terminal.wait_for(board_shown, "the board and its clue")


def wait_for_exit(terminal, status):
    # Anywhere on a line: a hung-up game leaves the cursor where it was.
    pattern = re.compile(rf"exit={status}\b")
    return terminal.wait_for(lambda s: any(pattern.search(line) for line in s), f"exit status {status}")


def settings_file(terminal, name):
    terminal.command(f"stty -a > {name}; echo saved-{name}")
    terminal.wait_for(lambda s: any(line.rstrip() == f"saved-{name}" for line in s), f"stty into {name}")
    with open(os.path.join(terminal.folder, name)) as saved:
        return saved.read()


def no_game_on(screen):
    return not any("ZORVANA" in line or "LETTER  BOX" in line or doubled("hello") in line for line in screen)


def run_scenario(scenarios, scenario, *arguments):
    """Plays the scenario of that name with these arguments and says how it went, on
    standard output for the test's log; gives the test's exit status."""
    try:
        scenarios[scenario](*arguments)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print(f"{scenario}: passed")
    return 0


def running(pid):
    """Whether the process still runs (a zombie waiting for its parent has ended)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def started_pid(folder, pid_file="game.pid"):
    """The process start_game wrote to `pid_file` in `folder`."""
    with open(os.path.join(folder, pid_file)) as written:
        return int(written.read())


def expect_game_ends(pid, what, timeout_s=10.0):
    """Waits for the game to end of itself; one that goes on is killed, and that is
    the failure `what` names."""
    deadline = time.monotonic() + timeout_s
    while running(pid):
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            raise Failure(what)
        time.sleep(0.05)
