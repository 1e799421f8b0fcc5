#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The real game in a real terminal: tk5vorn runs in tmux at 80x25 in a folder of its
own, with a puzzle file and record files made here, and is read back from the screen
as a player would see it.

    tmux_end_to_end.py TK5VORN play      title, start prompt, a move, help, Esc, resize
    tmux_end_to_end.py TK5VORN signals   SIGTERM in play, SIGHUP, a crash, Ctrl-Z and fg (the keypad
                                         still giving arrows), Ctrl-C,
                                         the terminal closed under the game
    tmux_end_to_end.py TK5VORN refusals  no terminal to play in; no puzzle to play; a dumb terminal
    tmux_end_to_end.py TK5VORN causes    LINES and COLUMNS of another size; a terminal too wide for the
                                         terminal library; too few descriptors: each said as it is
    tmux_end_to_end.py TK5VORN types     the common terminal types start; those without an alternate
                                         screen are left empty at the end
    tmux_end_to_end.py TK5VORN bell      over ssh no sound device is opened, and a refused key rings the
                                         terminal's bell, a move does not; the first hour after
                                         midnight rings it once
    tmux_end_to_end.py TK5VORN folders   where a game started anywhere plays: the data folder made from
                                         the shipped series, --folder, a series of one's own; --help
                                         and a wrong option touching no file; no series anywhere

The harness, a tmux server of each run's own, is tests/support/tmux_harness.py; the
time of day the games start at, tests/support/game_clock.py."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_clock import game_argv, game_command  # noqa: E402
from tmux_harness import (ENVIRONMENT, FIRST_RECORDS, PROMPT, SHIPPED_SERIES_TITLE, Failure, Terminal, at, blank_tile_at,  # noqa: E402
                          board_shown, count_shows_one, doubled, expect, expect_game_ends, make_folder,
                          no_game_on, play_until_board, run_scenario, settings_file, start_game,
                          start_prompt_shown, started_pid, title_shown, wait_for_exit)


def play(binary):
    folder = make_folder()
    terminal = Terminal(folder, "play")
    try:
        terminal.command("echo the-shell-before")
        before = settings_file(terminal, "before.txt")
        shell_screen = terminal.screen()

        screen = start_game(terminal, game_command(binary))
        expect(terminal.cursor() == (22, 32, True), f"the tall cursor after the Esc prompt, not {terminal.cursor()}")
        expect(all(line[79] == " " for line in screen), "column 80 stays empty", screen)

        # Too small a terminal shows the notice; back to size, the title again.
        terminal.tmux("resize-window", "-t", "game", "-x", "70", "-y", "25")
        terminal.wait_for(lambda s: any("at least 80 x 24" in line for line in s), "the notice for a small terminal")
        terminal.tmux("resize-window", "-t", "game", "-x", "80", "-y", "25")
        terminal.wait_for(title_shown, "the title screen after the resize")

        # The start prompt's "<F7>" blinks, drawn by the game itself: lit, then dark.
        terminal.keys("Escape")
        for lit in (True, False, True):
            f7 = doubled("<F7>") if lit else " " * 8
            terminal.wait_for(lambda s: start_prompt_shown(s) and at(s, 16, 33, f7),
                              "the start prompt with <F7> " + ("lit" if lit else "dark"), timeout_s=5.0)
        terminal.keys("F7")
        screen = terminal.wait_for(board_shown, "the board and its clue")
        expect(not terminal.cursor()[2], "the cursor is hidden during play")
        # An arrow towards the blank always moves a tile.
        blank_below = any(blank_tile_at(screen, 11, column) for column in (18, 20, 22))
        terminal.keys("Down" if blank_below else "Up")
        screen = terminal.wait_for(count_shows_one, "the COUNT box showing 1 after an arrow")
        terminal.keys("F1")
        terminal.wait_for(lambda s: at(s, 1, 1, doubled("     With the arrow keys on the Num Key")),
                          "the first help page")
        terminal.keys("F1")
        terminal.wait_for(lambda s: at(s, 22, 1, doubled("Type the F1 key to begin")), "the second help page")
        terminal.keys("F1")
        terminal.wait_for(count_shows_one, "the play screen again after the help")

        terminal.keys("Escape")
        screen = wait_for_exit(terminal, 0)
        expect(no_game_on(screen), "the shell's screen is given back", screen)
        # What the shell showed stands as it was, up to the prompt the game was started from.
        shell_lines = [line for line in shell_screen if line.strip()][:-1]
        expect(screen[:len(shell_lines)] == shell_lines, "the shell's lines stand as they were", screen)
        expect(settings_file(terminal, "after.txt") == before, "the terminal's settings are as they were")
    finally:
        terminal.close()


def signals(binary):
    # Each case: how the game is reached, what ends it, the exit status the shell sees,
    # and whether the terminal's screen is checked for being given back.
    def terminate(terminal, pid):
        os.kill(pid, signal.SIGTERM)
        return 128 + signal.SIGTERM, True

    def hang_up(terminal, pid):
        # Sent by hand, with the terminal still there: it is given back in full.
        os.kill(pid, signal.SIGHUP)
        return 128 + signal.SIGHUP, True

    def crash(terminal, pid):
        os.kill(pid, signal.SIGSEGV)
        return 128 + signal.SIGSEGV, True

    def suspend_then_interrupt(terminal, pid):
        terminal.keys("C-z")
        screen = terminal.wait_for(lambda s: any(line.startswith(PROMPT.strip()) for line in s) and no_game_on(s),
                                   "the shell while the game is stopped")
        terminal.command("fg; echo \"exit=$?\"")  # the first echo told of the stop
        terminal.wait_for(title_shown, "the title screen drawn again after fg")
        terminal.keys("C-c")
        return 128 + signal.SIGINT, True

    def suspend_in_play_then_interrupt(terminal, pid):
        # Play has begun once the game has put the keypad in application mode.
        terminal.wait_for(lambda s: terminal.tmux("display-message", "-p", "-t", "game", "#{keypad_flag}").strip()
                          == "1", "the keypad in application mode")
        terminal.keys("C-z")
        terminal.wait_for(lambda s: any(line.startswith(PROMPT.strip()) for line in s) and no_game_on(s),
                          "the shell while the game is stopped")
        terminal.command("fg; echo \"exit=$?\"")
        screen = terminal.wait_for(board_shown, "the board drawn again after fg")
        # The keypad sends arrows again, as before the stop.
        blank_below = any(blank_tile_at(screen, 11, column) for column in (18, 20, 22))
        terminal.keys("KP2" if blank_below else "KP8")
        terminal.wait_for(count_shows_one, "the COUNT box showing 1 after a keypad arrow")
        terminal.keys("C-c")
        return 128 + signal.SIGINT, True

    cases = [("sigterm", terminate, True), ("sighup", hang_up, False), ("crash", crash, False),
             ("suspend", suspend_then_interrupt, False), ("suspend-in-play", suspend_in_play_then_interrupt, True)]
    for name, end, in_play in cases:
        folder = make_folder()
        terminal = Terminal(folder, name)
        try:
            terminal.command("ulimit -c 0")
            before = settings_file(terminal, "before.txt")
            start_game(terminal, game_command(binary), pid_file="game.pid")
            if in_play:
                play_until_board(terminal)
            pid = started_pid(folder)
            status, given_back = end(terminal, pid)
            screen = wait_for_exit(terminal, status)
            if given_back:
                expect(no_game_on(screen), "the shell's screen is given back", screen)
            expect(settings_file(terminal, "after.txt") == before, "the terminal's settings are as they were")
        except Failure as failure:
            raise Failure(f"{name}: {failure}") from None
        finally:
            terminal.close()
    closed_terminal(binary)


def refusals(binary):
    # Without a terminal the game says so and draws nothing.
    result = subprocess.run(game_argv(binary), stdin=subprocess.DEVNULL, capture_output=True, timeout=20)
    expect(result.returncode == 1, f"exit status 1 without a terminal, not {result.returncode}")
    expect(result.stdout == b"", f"nothing drawn without a terminal, not {result.stdout!r}")
    expect(result.stderr == b"tk5vorn: standard input and standard output must be a terminal\n",
           f"the reason on standard error, not {result.stderr!r}")

    # A game that cannot start gives the terminal back before it tells why.
    folder = make_folder()
    open(os.path.join(folder, "tk5vorn.rnd"), "wb").close()
    terminal = Terminal(folder, "refusal")
    try:
        before = settings_file(terminal, "before.txt")
        terminal.command(f"{game_command(binary)}; echo \"exit=$?\"")
        screen = wait_for_exit(terminal, 1)
        expect(any(line.startswith("tk5vorn: tk5vorn.rnd holds no puzzles") for line in screen),
               "the reason on the shell's screen", screen)
        # Nor can it start on a terminal that cannot place its cursor.
        terminal.command(f"TERM=dumb {game_command(binary)}; echo \"dumb-exit=$?\"")
        screen = terminal.wait_for(lambda s: any(line.rstrip() == "dumb-exit=1" for line in s), "exit status 1")
        expect(any(line.startswith('tk5vorn: cannot use a terminal of type "dumb"') for line in screen),
               "the reason for a terminal that cannot be used", screen)
        # A terminal type that would retitle and clear the terminal is only shown.
        terminal.command("TERM=$(printf '\\033]0;PWNED\\007\\033[2J') " + game_command(binary) + "; echo \"hostile-exit=$?\"")
        screen = terminal.wait_for(lambda s: any(line.rstrip() == "hostile-exit=1" for line in s), "exit status 1")
        said = " ".join(line.strip() for line in screen)
        expect(r'"\x1b]0;PWNED\x07\x1b[2J"' in said, "the terminal's type shown with escapes", screen)
        expect(any(line.startswith("tk5vorn: tk5vorn.rnd holds no puzzles") for line in screen),
               "the screen not cleared", screen)
        title = terminal.tmux("display-message", "-p", "-t", "game", "#{pane_title}").strip()
        expect(title != "PWNED", "the terminal not retitled")
        # A terminal the system has no description of: the message names the fix.
        terminal.command(f"clear; TERM=no-such-terminal {game_command(binary)}; echo \"unknown-exit=$?\"")
        screen = terminal.wait_for(lambda s: any(line.rstrip() == "unknown-exit=1" for line in s), "exit status 1")
        said = " ".join(line.strip() for line in screen)
        expect('tk5vorn: unknown terminal type "no-such-terminal"' in said and "TERM=xterm-256color" in said and
               "apt install ncurses-term" in said, "the fix for an unknown terminal", screen)
        expect(settings_file(terminal, "after.txt") == before, "the terminal's settings are as they were")
    finally:
        terminal.close()


def causes(binary):
    folder = make_folder()
    terminal = Terminal(folder, "causes")
    try:
        # A size left in the environment for another terminal: this one's 80 x 25 counts.
        terminal.command(f"COLUMNS=10 LINES=5 {binary}; echo \"exit=$?\"")
        terminal.wait_for(title_shown, "the title screen, not the notice of a small terminal")
        terminal.keys("C-c")
        wait_for_exit(terminal, 128 + signal.SIGINT)
        # What keeps the terminal library from starting is said as it is, never as an
        # unknown terminal. (A terminal that gives no size takes LINES and COLUMNS.)
        cases = [("stty cols 40000", "tk5vorn: the terminal is 40000 columns by 25 rows, more than the 32767"),
                 ("stty cols 0 rows 0; export COLUMNS=32768", "tk5vorn: COLUMNS=32768 in the environment is more"),
                 ("stty cols 0 rows 0; export LINES=40000", "tk5vorn: LINES=40000 in the environment is more")]
        # A sanitized build's runtime needs descriptors of its own for its checks, and
        # fails first with few of them: the optimised build alone tries the limits.
        linked = subprocess.run(["ldd", binary], capture_output=True, text=True).stdout
        if "libasan" not in linked and "libubsan" not in linked:
            # The fewest fail at a file of the game's own, which the message names.
            cases += [(f"ulimit -n {n}", (f"tk5vorn: cannot read the terminal's description: too many files open "
                                          f"(ulimit -n is {n})", ": Too many open files (")) for n in range(6, 13)]
        for number, (setup, said) in enumerate(cases):
            ended = f"ended-{number}=1"
            terminal.command(f"clear; ({setup}; exec {binary}); echo \"ended-{number}=$?\"; stty cols 80 rows 25")
            screen = terminal.wait_for(lambda s: title_shown(s) or any(ended in line for line in s),
                                       f"an ending or the title after {setup}")
            if title_shown(screen):
                # With some limits the game finds the descriptors it needs, and plays.
                expect(setup.startswith("ulimit"), f"the game played after {setup}", screen)
                terminal.keys("C-c")
                terminal.wait_for(lambda s: any(f"ended-{number}=" in line for line in s), "the game's end")
                continue
            text = "".join(line.rstrip("\n") for line in screen)
            expect(any(words in text for words in ((said,) if isinstance(said, str) else said)),
                   f"after {setup}: {said}", screen)
            expect("unknown terminal type" not in text, f"after {setup}: no word of an unknown terminal", screen)
    finally:
        terminal.close()


def types(binary):
    folder = make_folder()
    terminal = Terminal(folder, "types")
    try:
        # Descriptions that Debian's base set lacks, and terminals with no alternate screen.
        for term in ["xterm-kitty", "alacritty", "foot", "st-256color", "xterm-16color",
                     "vt100", "vt220", "linux", "ansi"]:
            terminal.command(f"TERM={term} {game_command(binary)}; echo \"exit=$?\"")
            terminal.wait_for(title_shown, f"the title screen with TERM={term}")
            terminal.keys("C-c")
            screen = wait_for_exit(terminal, 128 + signal.SIGINT)
            expect(no_game_on(screen), f"TERM={term}: the game's screen is gone at the end", screen)
            terminal.command("clear")
            terminal.wait_for(lambda s: all(not line.strip() for line in s[1:]), "a cleared screen")
        # Esc in play, with no alternate screen: the page the game clears on its way out
        # is what the terminal keeps, with the shell's prompt after it.
        terminal.command(f"TERM=vt100 {binary}; echo \"exit=$?\"")
        play_until_board(terminal)
        terminal.keys("Escape")
        screen = wait_for_exit(terminal, 0)
        expect(no_game_on(screen) and not any("║" in line or "█" in line for line in screen),
               "TERM=vt100: the game's page cleared after Esc", screen)
    finally:
        terminal.close()


def bell(binary):
    # Over ssh no sound device is opened, so a beep rings the terminal's bell. Played at
    # times of day chosen here, as the rules beep once in the first hour after midnight.
    def bell_terminal(name, time_of_day):
        folder = make_folder()
        terminal = Terminal(folder, name)
        stream = os.path.join(folder, "stream.bin")
        terminal.tmux("pipe-pane", "-o", "-t", "game", f"cat >> {stream}")
        terminal.command(f"SSH_CONNECTION='192.0.2.1 50000 192.0.2.2 22' {game_command(binary, time_of_day)}; "
                         "echo \"exit=$?\"")
        terminal.wait_for(title_shown, "the title screen")

        def bells():
            with open(stream, "rb") as out:
                return out.read().count(b"\x07")
        return terminal, bells

    def settle(bells, count, timeout_s=5.0):
        # The stream is written by tmux as it goes: wait until it has this many bells.
        deadline = time.monotonic() + timeout_s
        while bells() != count and time.monotonic() < deadline:
            time.sleep(0.05)
        return bells()

    def move(terminal, screen):
        blank_below = any(blank_tile_at(screen, 11, column) for column in (18, 20, 22))
        terminal.keys("Down" if blank_below else "Up")
        terminal.wait_for(count_shows_one, "the move")

    # In the afternoon: a refused key rings it, the click of a move does not.
    terminal, bells = bell_terminal("bell", "14:00:00")
    try:
        terminal.keys("Escape")
        terminal.wait_for(start_prompt_shown, "the start prompt")
        before = bells()
        terminal.keys("x")  # refused at the start prompt: a beep
        expect(settle(bells, before + 1) == before + 1, "one bell for the refused key")
        terminal.keys("F7")
        move(terminal, terminal.wait_for(board_shown, "the board"))
        time.sleep(0.5)
        expect(bells() == before + 1, "no bell for the click of a move")
        terminal.keys("x")  # refused in play: the game's own warning tone
        expect(settle(bells, before + 2) == before + 2, "a bell for the key refused in play")
        terminal.keys("Escape")
        wait_for_exit(terminal, 0)
    finally:
        terminal.close()

    # Started at 00:30, the first refresh of the clock beeps once; started just before
    # midnight, the first refresh after it does, whether play began before or after.
    for name, time_of_day in [("bell-after-midnight", "00:30:00"), ("bell-at-midnight", "23:59:57")]:
        terminal, bells = bell_terminal(name, time_of_day)
        try:
            terminal.keys("Escape")
            terminal.wait_for(start_prompt_shown, "the start prompt")
            before = bells()
            terminal.keys("F7")
            screen = terminal.wait_for(board_shown, "the board")
            expect(settle(bells, before + 1, timeout_s=10.0) == before + 1, f"{name}: one bell for midnight")
            move(terminal, screen)
            time.sleep(0.5)
            expect(bells() == before + 1, f"{name}: midnight beeps only once")
            terminal.keys("Escape")
            wait_for_exit(terminal, 0)
        finally:
            terminal.close()


def listing(folder):
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else None


def file_bytes(path):
    with open(path, "rb") as data:
        return data.read()


def folders(binary):
    series = os.path.join(os.path.dirname(os.path.dirname(binary)), "share", "zorvana-letter-box", "tk5vorn.rnd")
    expect(os.path.isfile(series), f"the shipped series beside the program, at {series}")
    folder = tempfile.mkdtemp(prefix="tk5vorn-folders-")
    home, start = os.path.join(folder, "home"), os.path.join(folder, "start")
    os.mkdir(home)
    os.mkdir(start)
    data = os.path.join(home, ".local", "share", "zorvana-letter-box")
    player = dict(ENVIRONMENT, HOME=home)
    player.pop("XDG_DATA_HOME", None)

    # The answers that touch no file, in a folder that must stay empty.
    for arguments, status, output in [(["--help"], 0, "stdout"), (["--version"], 0, "stdout"),
                                      (["--bogus"], 2, "stderr"), (["--folder"], 2, "stderr")]:
        result = subprocess.run([*game_argv(binary), *arguments], cwd=start, env=player, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=20)
        expect(result.returncode == status, f"{arguments}: exit status {result.returncode}, not {status}")
        said = getattr(result, output)
        expect("tk5vorn" in said, f"{arguments}: nothing said on {output}: {said!r}")
        if status == 2:
            expect("usage: tk5vorn [--folder DIR] [--series NAME] [--list-series] [--in-order] [--speak] "
                   "[--help] [--version]" in said, f"{arguments}: no usage line")
        expect(listing(start) == [] and listing(home) == [], f"{arguments} made files: {listing(start)} {listing(home)}")

    def shows_records(screen):
        return start_prompt_shown(screen) and any(doubled("  999") in line for line in screen) and \
            any(doubled("59:59") in line for line in screen)

    terminal = Terminal(start, "folders")
    try:
        launch = f"env -u XDG_DATA_HOME HOME={home} {game_command(binary)}"
        # Started anywhere: the data folder, made from the shipped series with first records.
        terminal.command(f"{launch}; echo \"exit=$?\"")
        terminal.wait_for(lambda screen: title_shown(screen, SHIPPED_SERIES_TITLE),
                          "the title screen of a game started in an empty folder")
        terminal.keys("Escape")
        terminal.wait_for(shows_records, "the start prompt and records of 999 moves and 59:59")
        terminal.keys("C-c")
        wait_for_exit(terminal, 128 + signal.SIGINT)
        expect(listing(data) == ["tk5vorn.mov", "tk5vorn.rnd", "tk5vorn.spd"], f"the data folder holds {listing(data)}")
        expect(file_bytes(os.path.join(data, "tk5vorn.rnd")) == file_bytes(series), "the data folder's series")
        for name, first in FIRST_RECORDS.items():
            expect(file_bytes(os.path.join(data, name)) == first, f"{name} holds {file_bytes(os.path.join(data, name))}")
        expect(listing(start) == ["tmux.conf"], f"the start folder holds {listing(start)}")

        # --folder: that folder, made and prepared in the same way.
        # Cleared first, so that the exit status waited for is this run's, not the last.
        terminal.command(f"clear; {launch} --folder mine; echo \"exit=$?\"")
        terminal.wait_for(lambda screen: title_shown(screen, SHIPPED_SERIES_TITLE), "the title screen with --folder")
        terminal.keys("C-c")
        wait_for_exit(terminal, 128 + signal.SIGINT)
        mine = os.path.join(start, "mine")
        expect(listing(mine) == ["tk5vorn.mov", "tk5vorn.rnd", "tk5vorn.spd"], f"--folder made {listing(mine)}")

        # A series of one's own in the current directory is played there.
        own = os.path.join(start, "own")
        os.mkdir(own)
        with open(os.path.join(own, "tk5vorn.rnd"), "wb") as out:
            out.write(b"HOLAS " + b"hello".ljust(20))
        terminal.command(f"clear; cd own && {launch}; echo \"exit=$?\"; cd ..")
        terminal.wait_for(lambda screen: title_shown(screen, "own/tk5vorn.rnd"),
                          "the title screen of a series of one's own, named by its file")
        play_until_board(terminal)
        terminal.keys("Escape")
        wait_for_exit(terminal, 0)
        expect(listing(own) == ["tk5vorn.mov", "tk5vorn.rnd", "tk5vorn.spd"], f"the own series' folder holds {listing(own)}")

        # A shipped series by name, even from the own series' folder: played in the data
        # folder's series/NAME with records of its own, a win there leaving the whole
        # series' records as they were.
        weather = os.path.join(data, "series", "weather")
        terminal.command(f"clear; cd own && {launch} --series weather; echo \"exit=$?\"; cd ..")
        terminal.wait_for(lambda screen: title_shown(screen, SHIPPED_SERIES_TITLE + ": Weather and seasons"),
                          "the title screen of the weather series")
        terminal.keys("Escape")
        terminal.wait_for(shows_records, "the weather series' first records")
        terminal.keys("C-c")
        wait_for_exit(terminal, 128 + signal.SIGINT)
        shipped_weather = os.path.join(os.path.dirname(series), "series", "weather.rnd")
        expect(listing(weather) == ["tk5vorn.mov", "tk5vorn.rnd", "tk5vorn.spd"], f"series/weather holds {listing(weather)}")
        expect(file_bytes(os.path.join(weather, "tk5vorn.rnd")) == file_bytes(shipped_weather), "the weather series")
        expect(listing(own) == ["tk5vorn.mov", "tk5vorn.rnd", "tk5vorn.spd"], f"--series touched {listing(own)}")

        # No series anywhere: refused with where it should be, before anything is made.
        if not os.path.exists("/usr/local/share/zorvana-letter-box/tk5vorn.rnd"):
            lonely = os.path.join(folder, "lonely", "bin")
            os.makedirs(lonely)
            shutil.copy(binary, lonely)
            shutil.rmtree(data)
            terminal.command(f"env -u XDG_DATA_HOME HOME={home} {game_command(os.path.join(lonely, 'tk5vorn'))}; echo \"exit=$?\"")
            screen = wait_for_exit(terminal, 1)
            expect(any(f"{data}/tk5vorn.rnd is missing" in line for line in screen) or
                   f"{data}/tk5vorn.rnd is missing" in "".join(line.rstrip() for line in screen),
                   "where the series should be", screen)
            expect(listing(data) is None, f"a refused start made {listing(data)}")
    finally:
        terminal.close()
        shutil.rmtree(folder, ignore_errors=True)


def closed_terminal(binary):
    # The terminal goes away under the game: it must end, not hang or spin on it.
    folder = make_folder()
    terminal = Terminal(folder, "closed")
    try:
        start_game(terminal, game_command(binary), pid_file="game.pid")
        play_until_board(terminal)
        pid = started_pid(folder)
    finally:
        terminal.close()
    expect_game_ends(pid, "closed: the game goes on without its terminal")


def main():
    binary, scenario = sys.argv[1], sys.argv[2]
    scenarios = {"play": play, "signals": signals, "refusals": refusals, "causes": causes, "types": types,
                 "bell": bell, "folders": folders}
    return run_scenario(scenarios, scenario, os.path.abspath(binary))


if __name__ == "__main__":
    sys.exit(main())
