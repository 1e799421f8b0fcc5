#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The real game in tmux, ended by every fault a terminal can bring, at every moment
that matters: SIGTERM, SIGHUP and SIGINT, and the terminal killed under the game,
on the title screen, during play and during the celebration of a win; every other
signal that would end it, by number; its input closed; a storm of resizes; a
terminal too small; a puzzle file full of control bytes and escapes; a record write
that fails; two games in one folder; a paste of a megabyte and keys in pieces; a
record file whose lock another program holds.
After each the terminal's settings (`stty -a`) are as they were, the record files
are whole, and nothing from the file reached the terminal as a control.

    terminal_faults.py TK5VORN signals | ending | ending-after-win | input-closed | together |
                               input-flood | killed | resizes | hostile | files | locked
    terminal_faults.py TK5VORN library-messages PRELOAD   (a library writing to standard error)

The tmux harness is tests/support/tmux_harness.py."""

import os
import random
import re
import resource
import signal
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import tmux_harness as harness  # noqa: E402
from game_clock import game_command  # noqa: E402
from tmux_harness import Failure, Terminal, at, doubled, expect  # noqa: E402

ANSWER = "HOLAS"
BLANK = "█"
TILE_CELLS = harness.TILE_CELLS
RECORDS = harness.FIRST_RECORDS
GAME_FILES = ("tk5vorn.rnd", *RECORDS)


def tiles_on(screen):
    return harness.tiles_on(screen)


def solving_arrows(tiles):
    """The fewest arrows from `tiles` (cells 1-6) to the answer with the blank last."""
    return harness.solving_arrows(tiles, ANSWER)


def count_shows(screen, moves):
    return at(screen, 21, 37, doubled(f"{moves:4d}"))


def win_until_celebration(terminal):
    """Plays the board to its win, one arrow at a time as each is shown; returns at the
    winning move, with the celebration under way."""
    screen = harness.play_until_board(terminal)
    arrows = solving_arrows(tiles_on(screen))
    for moves, arrow in enumerate(arrows, start=1):
        terminal.keys(arrow)
        if moves < len(arrows):
            terminal.wait_for(lambda s, m=moves: count_shows(s, m), f"the COUNT box at {moves}")
    time.sleep(0.3)
    expect(not win_screen_shown(terminal.screen()), "still celebrating")
    return len(arrows)


def win_screen_shown(screen):
    return any(doubled("Esc to QUIT") in line for line in screen)


def win_until_win_screen(terminal):
    """Plays the board to its win with the noise off, so that the win screen follows at
    once; returns the moves of the win, with the win screen waiting for Esc or Enter."""
    screen = harness.play_until_board(terminal)
    terminal.keys("F5")
    terminal.wait_for(lambda s: "N O I S E   O F F" in s[21], "the noise switched off")
    arrows = solving_arrows(tiles_on(screen))
    for moves, arrow in enumerate(arrows, start=1):
        terminal.keys(arrow)
        if moves < len(arrows):
            terminal.wait_for(lambda s, m=moves: count_shows(s, m), f"the COUNT box at {moves}")
    terminal.wait_for(win_screen_shown, "the win screen")
    return len(arrows)


# How each moment is reached; after a win, it tells the moves of the win.
MOMENTS = {
    "title": lambda terminal: None,
    "play": lambda terminal: harness.play_until_board(terminal) and None,
    "celebration": win_until_celebration,
    "win screen": win_until_win_screen,
}


def children(pid):
    found = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/children") as listed:
                found += [int(child) for child in listed.read().split()]
        except FileNotFoundError:
            pass
    return found


def game_pid(folder):
    """The game's process: the one started, or, when the game is started through a
    wrapper (faketime, say), the last of the processes it started in turn."""
    pid = harness.started_pid(folder)
    while following := children(pid):
        pid = following[0]
    return pid


def wrapped(folder):
    return game_pid(folder) != harness.started_pid(folder)


def expect_records_whole(folder, won_in=None):
    """The record files as they were; after a win in `won_in` moves, holding the
    records it beat, which any way out writes as Esc on the win screen does."""
    for name, content in RECORDS.items():
        with open(os.path.join(folder, name), "rb") as record:
            stored = record.read()
        if won_in is None:
            expect(stored == content, f"{name} as it was")
        elif name == "tk5vorn.mov":
            expect(stored == won_in.to_bytes(2, "little") + b" ", f"{name} holds the win's {won_in} moves, not {stored!r}")
        else:
            expect(re.fullmatch(rb"[0-5][0-9]:[0-5][0-9]", stored) is not None and stored < content,
                   f"{name} holds the win's time, not {stored!r}")
    made = [name for name in os.listdir(folder) if name.startswith("tk5vorn.") and name not in GAME_FILES]
    expect(not made, f"no file made beside the game's own, not {made}")


def terminal_modes(terminal):
    return terminal.tmux("display-message", "-p", "-t", "game",
                         "#{alternate_on} #{cursor_flag} #{keypad_flag} #{keypad_cursor_flag}").split()


def expect_modes_given_back(terminal):
    alternate, cursor, keypad, keypad_cursor = terminal_modes(terminal)
    expect(alternate == "0", "the alternate screen left")
    expect(cursor == "1", "the cursor shown")
    expect(keypad == "0" and keypad_cursor == "0", "the keypad back in numeric mode")


def signal_ends_game(binary, name, number, moment, reach):
    """Sends the signal once `reach` has brought the game to its moment: the game ends
    with the signal's status (through a wrapper such as faketime, with whatever status
    the wrapper gives), the terminal given back whole and the records whole; after a
    win, holding what it beat, which they did not before the signal."""
    folder = harness.make_folder()
    terminal = Terminal(folder, f"{name.lower()}-{moment.replace(' ', '-')}")
    try:
        terminal.command("ulimit -c 0")
        before = harness.settings_file(terminal, "before.txt")
        harness.start_game(terminal, binary, pid_file="game.pid")
        won_in = reach(terminal)
        won_in = won_in if isinstance(won_in, int) else None
        expect_records_whole(folder)
        through_wrapper = wrapped(folder)
        os.kill(game_pid(folder), number)
        if through_wrapper:
            screen = terminal.wait_for(lambda s: any(re.search(r"exit=\d+", line) for line in s), "the game's end")
        else:
            screen = harness.wait_for_exit(terminal, 128 + number)
        expect(harness.no_game_on(screen), "the shell's screen is given back", screen)
        expect_modes_given_back(terminal)
        expect(harness.settings_file(terminal, "after.txt") == before, "the terminal's settings are as they were")
        expect_records_whole(folder, won_in)
    except Failure as failure:
        raise Failure(f"{name} ({number}) on the {moment}: {failure}") from None
    finally:
        terminal.close()


def signals(binary):
    for name, number in (("SIGTERM", signal.SIGTERM), ("SIGHUP", signal.SIGHUP), ("SIGINT", signal.SIGINT)):
        for moment, reach in MOMENTS.items():
            signal_ends_game(binary, name, number, moment, reach)


def killed(binary):
    for moment, reach in MOMENTS.items():
        folder = harness.make_folder()
        terminal = Terminal(folder, f"killed-{moment.replace(' ', '-')}")
        try:
            harness.start_game(terminal, binary, pid_file="game.pid")
            won_in = reach(terminal)
            pid = game_pid(folder)
            subprocess.run(["tmux", "-L", terminal.socket, "kill-server"], env=harness.ENVIRONMENT,
                           capture_output=True, timeout=20)
            harness.expect_game_ends(pid, "the game goes on without its terminal")
            expect_records_whole(folder, won_in)
        except Failure as failure:
            raise Failure(f"killed terminal on the {moment}: {failure}") from None
        finally:
            terminal.close()


def resizes(binary):
    folder = harness.make_folder()
    terminal = Terminal(folder, "resizes")
    try:
        before = harness.settings_file(terminal, "before.txt")
        harness.start_game(terminal, binary)
        screen = harness.play_until_board(terminal)
        board = tiles_on(screen)
        # A storm: sizes large and small, far too small among them, with no pause between.
        sizes = random.Random(9).choices([(w, h) for w in (20, 60, 79, 80, 81, 120, 200) for h in (5, 24, 25, 26, 60)],
                                         k=80)
        for width, height in sizes:
            terminal.tmux("resize-window", "-t", "game", "-x", str(width), "-y", str(height))
        terminal.tmux("resize-window", "-t", "game", "-x", "80", "-y", "25")
        screen = terminal.wait_for(harness.board_shown, "the board after the storm")
        expect(tiles_on(screen) == board, "the board as it was before the storm", screen)
        # Too narrow for the 40 columns of play, then too low for its rows: the notice,
        # asking for what the play screen needs, and arrows that are not acted on
        # behind it; then the game again, as it was.
        for width, height in ((39, 25), (80, 23)):
            terminal.tmux("resize-window", "-t", "game", "-x", str(width), "-y", str(height))
            terminal.wait_for(lambda s: any("at least 40 x 24" in line for line in s), f"the notice at {width} x {height}")
            terminal.keys(*solving_arrows(board)[:3])
            time.sleep(0.3)
        terminal.tmux("resize-window", "-t", "game", "-x", "80", "-y", "25")
        screen = terminal.wait_for(harness.board_shown, "the board at 80 x 25 again")
        expect(tiles_on(screen) == board and count_shows(screen, 0), "no move made behind the notice", screen)
        terminal.keys(solving_arrows(board)[0])
        terminal.wait_for(lambda s: count_shows(s, 1), "a move after the storm")
        terminal.keys("Escape")
        screen = harness.wait_for_exit(terminal, 0)
        expect(harness.no_game_on(screen), "the shell's screen is given back", screen)
        expect(harness.settings_file(terminal, "after.txt") == before, "the terminal's settings are as they were")
    finally:
        terminal.close()
    # A game started in a terminal too small waits with the notice until it is large enough.
    folder = harness.make_folder()
    terminal = Terminal(folder, "small", width=60, height=20)
    try:
        terminal.command(f"{binary}; echo \"exit=$?\"")
        terminal.wait_for(lambda s: any("at least 80 x 24" in line for line in s), "the notice at 60 x 20")
        terminal.tmux("resize-window", "-t", "game", "-x", "80", "-y", "25")
        terminal.width, terminal.height = 80, 25
        terminal.wait_for(harness.title_shown, "the title once the terminal is large enough")
        terminal.keys("Escape")
        terminal.wait_for(harness.start_prompt_shown, "the start prompt")
        terminal.keys("F7")
        terminal.wait_for(harness.board_shown, "the board")
        terminal.keys("Escape")
        harness.wait_for_exit(terminal, 0)
    finally:
        terminal.close()


# Letters and a clue that would drive the terminal if they reached it as bytes:
# a title change, a screen clear, a bell and a C1 control sequence introducer.
HOSTILE_WORD = b"\x1b]2;P"
HOSTILE_CLUE = b"Z\x1b[2JZ\x07\x9b1mWNED\x1b]2;X\x07"


def hostile(binary):
    folder = harness.make_folder()
    with open(os.path.join(folder, "tk5vorn.rnd"), "wb") as out:
        out.write(HOSTILE_WORD + b"\x07" + HOSTILE_CLUE.ljust(20))
    terminal = Terminal(folder, "hostile")
    stream = os.path.join(folder, "stream.bin")
    try:
        before = harness.settings_file(terminal, "before.txt")
        terminal.tmux("pipe-pane", "-o", "-t", "game", f"cat >> {stream}")
        harness.start_game(terminal, binary)
        terminal.keys("Escape")
        terminal.wait_for(harness.start_prompt_shown, "the start prompt")
        terminal.keys("F7")
        # The clue stands on row 16 as glyphs: ← for Esc, • for the bell, ¢ for 0x9B.
        shown = doubled("Z←[2JZ•¢1mWNED←]2;X•")
        screen = terminal.wait_for(lambda s: shown in s[15], "the clue drawn as glyphs")
        tiles = tiles_on(screen)
        expect(sorted(tiles) == sorted("←]2;P" + BLANK), f"the letters as glyphs, not {tiles!r}", screen)
        terminal.keys("F2")  # the peek window shows the letters as glyphs too
        terminal.wait_for(lambda s: any(doubled("F1 = SEE next letter") in line for line in s), "the peek window")
        terminal.keys("F1")
        terminal.wait_for(lambda s: at(s, 9, 35, "←"), "the first letter peeked")
        terminal.keys("F2")
        terminal.wait_for(lambda s: shown in s[15], "the play screen again")
        terminal.keys("Escape")
        harness.wait_for_exit(terminal, 0)
        title = terminal.tmux("display-message", "-p", "-t", "game", "#{pane_title}").strip()
        expect("P" not in title and "X" not in title, f"the pane's title untouched, not {title!r}")
        expect(harness.settings_file(terminal, "after.txt") == before, "the terminal's settings are as they were")
        terminal.tmux("pipe-pane", "-t", "game")
        with open(stream, "rb") as out:
            output = out.read()
        expect(len(output) > 2000 and "←".encode() in output, "the terminal's output captured, with the glyphs")
        for sequence in (HOSTILE_WORD, b"Z\x1b[2JZ", b"Z\x07", b"\x9b1m", b"\x1b]2;X", b"\xc2\x9b"):
            expect(sequence not in output, f"the file's bytes {sequence!r} reached the terminal")
    finally:
        terminal.close()


# Every signal whose default ends a program, by number, sent during play: the game
# has no use for them, and each must still give the terminal back before it ends.
ENDING_SIGNALS = [("SIGQUIT", 3), ("SIGILL", 4), ("SIGTRAP", 5), ("SIGABRT", 6), ("SIGBUS", 7), ("SIGFPE", 8),
                  ("SIGUSR1", 10), ("SIGUSR2", 12), ("SIGALRM", 14), ("SIGSTKFLT", 16), ("SIGXCPU", 24),
                  ("SIGVTALRM", 26), ("SIGPROF", 27), ("SIGIO", 29), ("SIGPWR", 30), ("SIGSYS", 31),
                  ("SIGRTMIN", signal.SIGRTMIN), ("SIGRTMAX", signal.SIGRTMAX)]
# Ignored: a write they would stop fails as a file operation instead.
IGNORED_SIGNALS = [("SIGPIPE", 13), ("SIGXFSZ", 25)]
WON_MOMENTS = {"celebration": win_until_celebration, "win screen": win_until_win_screen}
# After a win, SIGSEGV too: sent by another process, it is no crash of the game's.
AFTER_WIN_SIGNALS = [*ENDING_SIGNALS, ("SIGSEGV", 11)]


def ending_after_win(binary):
    # Four games at a time, each in a tmux of its own: 38 games, on the win screen and
    # in the celebration, would take some minutes one after another.
    cases = [(name, number, moment, reach) for name, number in AFTER_WIN_SIGNALS
             for moment, reach in WON_MOMENTS.items()]
    with ThreadPoolExecutor(max_workers=4) as pool:
        for done in [pool.submit(signal_ends_game, binary, *case) for case in cases]:
            done.result()
    print(f"signals that end the game after a win, with its records written: {len(cases)} cases")


def ending(binary):
    for name, number in ENDING_SIGNALS:
        signal_ends_game(binary, name, number, "play", harness.play_until_board)
    folder = harness.make_folder()
    terminal = Terminal(folder, "ignored")
    try:
        harness.start_game(terminal, binary, pid_file="game.pid")
        harness.play_until_board(terminal)
        for name, number in IGNORED_SIGNALS:
            os.kill(game_pid(folder), number)
        terminal.keys("F1")
        terminal.wait_for(lambda s: not harness.board_shown(s), "the help page: the game goes on")
        terminal.keys("F1", "F1", "Escape")
        screen = harness.wait_for_exit(terminal, 0)
        expect(harness.no_game_on(screen), "the shell's screen is given back", screen)
    finally:
        terminal.close()
    print(f"signals that end the game, by number: {len(ENDING_SIGNALS)}; ignored: {len(IGNORED_SIGNALS)}")


def input_closed(binary):
    # The game reads keys from another terminal, which closes: its own terminal is
    # still there and is given back in full.
    folder = harness.make_folder()
    terminal = Terminal(folder, "input-closed")
    try:
        terminal.tmux("new-window", "-d", "-t", "game", "-n", "keys", "sleep 600")
        keys_tty = terminal.tmux("display-message", "-p", "-t", "game:keys", "#{pane_tty}").strip()
        before = harness.settings_file(terminal, "before.txt")
        terminal.command(f"{binary} < {keys_tty}; echo \"exit=$?\"")
        terminal.wait_for(harness.title_shown, "the title screen")
        terminal.tmux("kill-window", "-t", "game:keys")
        screen = harness.wait_for_exit(terminal, 0)
        expect(harness.no_game_on(screen), "the shell's screen is given back", screen)
        expect_modes_given_back(terminal)
        expect(harness.settings_file(terminal, "after.txt") == before, "the terminal's settings are as they were")
    finally:
        terminal.close()


TIMER = re.compile(r"║ (\d) (\d) : (\d) (\d) ║")


def timer_on(screen):
    """The TIMER box's MM:SS (the rightmost time on the play screen)."""
    times = [match for line in screen for match in TIMER.finditer(line) if match.start() > 40]
    expect(len(times) == 1, "the TIMER box on the screen", screen)
    return "{}{}:{}{}".format(*times[0].groups())


def together(binary):
    # Two games in one folder, as in a classroom's shared folder: both win, both
    # leave with Esc at the same moment. Both end well, and the folder keeps the
    # better of the two results in each record.
    folder = harness.make_folder()
    games = [Terminal(folder, f"together-{n}") for n in (1, 2)]
    try:
        results = []
        for terminal in games:
            harness.start_game(terminal, binary)
            screen = harness.play_until_board(terminal)
            terminal.keys("F5")  # no celebration: the win screen at once
            terminal.wait_for(lambda s: "N O I S E   O F F" in s[21], "the noise switched off")
            arrows = solving_arrows(tiles_on(screen))
            for moves, arrow in enumerate(arrows[:-1], start=1):
                terminal.keys(arrow)
                screen = terminal.wait_for(lambda s, m=moves: count_shows(s, m), f"the COUNT box at {moves}")
            time_before_last = timer_on(screen)
            terminal.keys(arrows[-1])
            results.append((len(arrows), time_before_last))
        for terminal in games:
            terminal.wait_for(lambda s: any(harness.doubled("YOU HOLD TWO RECORDS") in line for line in s), "both records held")
        for terminal in games:
            terminal.keys("Escape")
        for terminal in games:
            harness.wait_for_exit(terminal, 0)
        with open(os.path.join(folder, "tk5vorn.mov"), "rb") as record:
            moves = record.read()
        with open(os.path.join(folder, "tk5vorn.spd"), "rb") as record:
            time_text = record.read().decode()
        fewest = min(count for count, _ in results)
        expect(moves == bytes([fewest & 0xFF, fewest >> 8, 0x20]), f"the fewest moves, {fewest}, not {moves!r}")
        seconds = int(time_text[:2]) * 60 + int(time_text[3:])
        # Each game's time is read a move before its win: the win comes at that time or a second on.
        best = min(int(t[:2]) * 60 + int(t[3:]) for _, t in results)
        expect(best <= seconds <= best + 1, f"the fastest time, about {best} s, not {time_text}")
        made = [name for name in os.listdir(folder) if name.startswith("tk5vorn.") and name not in GAME_FILES]
        expect(not made, f"no file made beside the game's own, not {made}")
    finally:
        for terminal in games:
            terminal.close()


def input_flood(binary):
    # A paste of a megabyte on the title screen: the game stays small, beeps at
    # most 15 times, and the Esc typed after it is answered. Then ESC and the rest
    # of an arrow 40 ms apart, as over ssh, still move a tile.
    folder = harness.make_folder()
    terminal = Terminal(folder, "flood")
    try:
        terminal.command("export SSH_CONNECTION='192.0.2.1 50000 192.0.2.2 22'")
        harness.start_game(terminal, binary, pid_file="game.pid")
        pid = game_pid(folder)
        with open(os.path.join(folder, "paste.txt"), "w") as paste:
            paste.write("x" * (1 << 20))
        terminal.tmux("load-buffer", os.path.join(folder, "paste.txt"))
        terminal.tmux("paste-buffer", "-t", "game")
        deadline = time.monotonic() + 60

        def bytes_read():
            with open(f"/proc/{pid}/io") as io:
                return int(re.search(r"rchar: (\d+)", io.read()).group(1))
        while bytes_read() < 1 << 20:
            expect(time.monotonic() < deadline, "the paste read in a minute")
            time.sleep(0.1)
        # Typed once the paste has arrived: answered after the 15 keys held, at the most.
        terminal.keys("Escape")
        terminal.wait_for(harness.start_prompt_shown, "the start prompt after the paste and Esc")
        with open(f"/proc/{pid}/status") as status:
            resident_kb = int(re.search(r"VmHWM:\s+(\d+)", status.read()).group(1))
        expect(resident_kb < 64 * 1024, f"the game stayed small: at most {resident_kb} kB")
        print(f"peak memory with a paste of 1 MiB on the title screen: {resident_kb} kB")
        terminal.keys("F7")
        screen = terminal.wait_for(harness.board_shown, "the board and its clue")
        blank_below = any(harness.blank_tile_at(screen, 11, column) for column in (18, 20, 22))
        terminal.tmux("send-keys", "-t", "game", "Escape")
        time.sleep(0.04)
        terminal.tmux("send-keys", "-t", "game", "-l", "[B" if blank_below else "[A")
        terminal.wait_for(harness.count_shows_one, "the COUNT box showing 1 after an arrow in two pieces")
        terminal.keys("Escape")
        harness.wait_for_exit(terminal, 0)
    finally:
        terminal.close()


def files(binary):
    # A record write that fails for good in the real terminal: no file may grow, not
    # even by the few bytes of a record. F10 ends the game with UNDEFINED ERROR (the
    # signal that would have stopped the write is ignored), to be read at 80 x 24 as
    # at 80 x 25; the record files are as they were and the terminal is given back.
    for height in (25, 24):
        folder = harness.make_folder()
        terminal = Terminal(folder, f"files-{height}", height=height)
        try:
            before = harness.settings_file(terminal, "before.txt")
            # No file may grow from the title screen on (the limit set from outside, as a
            # library the game is started with may make a file of its own as it loads).
            harness.start_game(terminal, binary, pid_file="game.pid")
            resource.prlimit(harness.started_pid(folder), resource.RLIMIT_FSIZE, (0, 0))
            # On 24 rows the play screen starts from its second row: look for its texts anywhere.
            terminal.keys("Escape")
            terminal.wait_for(lambda s: any(doubled(" to start ") in line for line in s), "the start prompt")
            terminal.keys("F7")
            terminal.wait_for(lambda s: any(doubled("hello") in line for line in s), "the clue")
            terminal.keys("F10")
            terminal.wait_for(lambda s: at(s, 1, 1, doubled("UNDEFINED ERROR, terminating program")),
                              f"the message of the error at 80 x {height}", timeout_s=5.0)
            screen = harness.wait_for_exit(terminal, 1)
            expect(harness.no_game_on(screen), "the shell's screen is given back", screen)
            # Then one line that says what failed: the file and the system's reason.
            said = "".join(line.rstrip() for line in screen)
            expect("tk5vorn: the game ended on an error: tk5vorn.spd: " in said and "File too large" in said and
                   f"(in {folder})" in said, "what failed, on standard error", screen)
            expect(harness.settings_file(terminal, "after.txt") == before, "the terminal's settings are as they were")
            for name, content in RECORDS.items():
                with open(os.path.join(folder, name), "rb") as record:
                    expect(record.read() == content, f"{name} as it was")
        except Failure as failure:
            raise Failure(f"at 80 x {height}: {failure}") from None
        finally:
            terminal.close()


def lock_held(path):
    """Whether another program holds the file's lock (tried without waiting)."""
    import fcntl
    with open(path, "rb") as held:
        try:
            fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            return True
        fcntl.flock(held, fcntl.LOCK_UN)
        return False


def locked(binary):
    # A classmate holds the moves record's lock (as flock FILE sleep 600 does) when a pupil who
    # has won leaves the win screen with Esc. Left alone, the game waits two seconds
    # for it, then ends with UNDEFINED ERROR and says which file; SIGINT, SIGTERM or
    # SIGHUP in that wait end it at once with the signal's status. Either way the
    # terminal is given back, the held file is as it was and the time, whose file is
    # free, is written on the signal's way out.
    for name, number in (("waited out", None), ("SIGINT", signal.SIGINT), ("SIGTERM", signal.SIGTERM),
                         ("SIGHUP", signal.SIGHUP)):
        folder = harness.make_folder()
        terminal = Terminal(folder, f"locked-{name.replace(' ', '-').lower()}")
        holder = None
        try:
            terminal.command("ulimit -c 0")
            before = harness.settings_file(terminal, "before.txt")
            harness.start_game(terminal, binary, pid_file="game.pid")
            won_in = win_until_win_screen(terminal)
            moves_file = os.path.join(folder, "tk5vorn.mov")
            # As flock(1) holds it, in one process that nothing outlives.
            holder = subprocess.Popen([sys.executable, "-c", "import fcntl, sys, time; held = open(sys.argv[1], 'rb'); "
                                       "fcntl.flock(held, fcntl.LOCK_EX); time.sleep(600)", moves_file],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 10
            while not lock_held(moves_file):
                expect(time.monotonic() < deadline, "the classmate's flock holds the lock")
                time.sleep(0.01)
            pid = game_pid(folder)
            terminal.keys("Escape")
            left_s = time.monotonic()
            if number is None:
                screen = harness.wait_for_exit(terminal, 1)
                waited_s = time.monotonic() - left_s
                expect(2.0 <= waited_s < 8.0, f"the lock waited for two seconds, not {waited_s:.1f} s")
                said = "".join(line.rstrip() for line in screen)
                expect("tk5vorn: the game ended on an error: tk5vorn.mov: another program has held its lock for 2 "
                       "seconds, and the record was not written" in said, "the file and the cause said", screen)
            else:
                time.sleep(0.5)
                expect(harness.running(pid), "the game waits for the lock")
                os.kill(pid, number)
                screen = harness.wait_for_exit(terminal, 128 + number)
                expect(time.monotonic() - left_s < 2.0, "the signal ended the wait at once")
            expect(harness.no_game_on(screen), "the shell's screen is given back", screen)
            expect_modes_given_back(terminal)
            expect(harness.settings_file(terminal, "after.txt") == before, "the terminal's settings are as they were")
            with open(moves_file, "rb") as moves:
                expect(moves.read() == RECORDS["tk5vorn.mov"], "the held moves record as it was")
            with open(os.path.join(folder, "tk5vorn.spd"), "rb") as speed:
                stored = speed.read()
            if number is None:
                expect(stored == RECORDS["tk5vorn.spd"], f"the time as it was, after the failure, not {stored!r}")
            else:
                expect(re.fullmatch(rb"[0-5][0-9]:[0-5][0-9]", stored) is not None and stored < RECORDS["tk5vorn.spd"],
                       f"the win's time written on the way out, not {stored!r} (won in {won_in})")
        except Failure as failure:
            raise Failure(f"{name}: {failure}") from None
        finally:
            if holder is not None:
                holder.kill()
                holder.wait()
            terminal.close()
    print("a held lock: waited out in two seconds, and ended at once by SIGINT, SIGTERM and SIGHUP")


LIBRARY_MESSAGE = "Failed to create secure directory (/proc/pulse): Permission denied"


def library_messages(binary, preload):
    # A library writes to standard error while the game is on the title screen: not a
    # character of it reaches the game's screen, and the message is there, whole, on
    # the shell's screen once the game has given the terminal back, whether the game
    # is left with Esc or ended by a signal it has no use for, or by a crash (which
    # ends it at once, where it stands).
    def leave_with_esc(terminal, folder):
        harness.play_until_board(terminal)
        terminal.keys("Escape")
        return 0

    def end_by_signal(terminal, folder):
        os.kill(game_pid(folder), signal.SIGUSR1)
        return 128 + signal.SIGUSR1

    def crash(terminal, folder):
        open(os.path.join(folder, "library-crash"), "w").close()
        return 128 + signal.SIGILL

    for name, end in (("esc", leave_with_esc), ("sigusr1", end_by_signal), ("crash", crash)):
        folder = harness.make_folder()
        terminal = Terminal(folder, f"library-{name}")
        try:
            terminal.command("ulimit -c 0")
            # The sanitizers' runtime must come first among the libraries; here it follows the stand-in.
            harness.start_game(terminal, f"env LD_PRELOAD={preload} "
                                         f"ASAN_OPTIONS=${{ASAN_OPTIONS:+$ASAN_OPTIONS:}}verify_asan_link_order=0 "
                                         f"{binary}", pid_file="game.pid")
            open(os.path.join(folder, "library-speak"), "w").close()
            deadline = time.monotonic() + 10
            while not os.path.exists(os.path.join(folder, "library-spoke")):
                expect(time.monotonic() < deadline, "the library has written its message")
                time.sleep(0.05)
            time.sleep(0.3)  # time enough for any of it to be drawn
            screen = terminal.screen()
            expect(harness.title_shown(screen), "the title screen as it was", screen)
            expect(not any("secure" in line or "Permission" in line for line in screen),
                   "nothing of the message on the game's screen", screen)
            screen = harness.wait_for_exit(terminal, end(terminal, folder))
            expect(harness.no_game_on(screen), "the shell's screen is given back", screen)
            expect(any(line.rstrip() == LIBRARY_MESSAGE for line in screen), "the message after the game", screen)
        except Failure as failure:
            raise Failure(f"{name}: {failure}") from None
        finally:
            terminal.close()


def main():
    binary, scenario = sys.argv[1], sys.argv[2]
    if scenario == "library-messages":
        preload = os.path.abspath(sys.argv[3])
        scenarios = {scenario: lambda game: library_messages(game, preload)}
    else:
        scenarios = {"signals": signals, "ending": ending, "ending-after-win": ending_after_win,
                     "input-closed": input_closed, "together": together,
                     "input-flood": input_flood, "killed": killed, "resizes": resizes, "hostile": hostile,
                     "files": files, "locked": locked}
    # Every scenario starts the game from the shell in its terminal.
    return harness.run_scenario(scenarios, scenario, game_command(os.path.abspath(binary)))


if __name__ == "__main__":
    sys.exit(main())
