#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""A pupil's lessons in the real game, in tmux: a series of five dealt in the order of
its file with --in-order; two of them solved, the game left and started again, and
only the other three met before any repeat; the words solved printed on the shell's
screen once the game has given it back; a damaged progress file ignored with a
warning, the game played all the same.

    tmux_lessons.py TK5VORN

The harness is tests/support/tmux_harness.py."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import tmux_harness as harness  # noqa: E402
from game_clock import game_command  # noqa: E402
from tmux_harness import Failure, Terminal, at, doubled, expect  # noqa: E402

SERIES = [("HOLAS", "hello"), ("GATOS", "cats"), ("PERRO", "dog"), ("LECHE", "milk"), ("QUESO", "cheese")]


def make_lesson():
    folder = tempfile.mkdtemp(prefix="tk5vorn-lessons-")
    with open(os.path.join(folder, "tk5vorn.rnd"), "wb") as out:
        for word, clue in SERIES:
            out.write(word.encode() + b" " + clue.encode().ljust(20))
    for name, first in harness.FIRST_RECORDS.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(first)
    return folder


def clue_shown(screen):
    """The clue under the box, when the board is in play."""
    for word, clue in SERIES:
        if any(f"   {doubled(clue)}   " in line for line in screen):
            return clue
    return None


def board_in_play(screen):
    blanks = [cell for cell in harness.TILE_CELLS if harness.blank_tile_at(screen, *cell)]
    return len(blanks) == 1 and clue_shown(screen) is not None


def next_board(terminal, first):
    """From the title screen (or the win screen) to the next board; gives its clue."""
    terminal.keys("Escape" if first else "Enter")
    terminal.wait_for(harness.start_prompt_shown, "the start prompt")
    terminal.keys("F7")
    return clue_shown(terminal.wait_for(board_in_play, "the board and its clue"))


def solve(terminal, clue):
    answer = dict((c, w) for w, c in SERIES)[clue]
    if not any("N O I S E   O F F" in line for line in terminal.screen()):
        terminal.keys("F5")
        terminal.wait_for(lambda s: "N O I S E   O F F" in s[21], "the noise switched off")
    arrows = harness.solving_arrows(harness.tiles_on(terminal.screen()), answer)
    for moves, arrow in enumerate(arrows, start=1):
        terminal.keys(arrow)
        if moves < len(arrows):
            terminal.wait_for(lambda s, m=moves: at(s, 21, 37, doubled(f"{m:4d}")), f"the COUNT box at {moves}")
    terminal.wait_for(lambda s: any(doubled("Esc to QUIT") in line for line in s), "the win screen")


def start(terminal, data, *options):
    command = f"env XDG_DATA_HOME={data} {game_command(terminal.binary)} {' '.join(options)}"
    terminal.command(f"clear; {command}; echo \"exit=$?\"")
    return terminal.wait_for(harness.title_shown, "the title screen")


def lessons(binary):
    folder = make_lesson()
    data = tempfile.mkdtemp(prefix="tk5vorn-pupil-")
    terminal = Terminal(folder, "lessons")
    terminal.binary = binary
    try:
        # The teacher's order: the first three puzzles in the file's order, two solved.
        start(terminal, data, "--in-order")
        met = []
        for turn in range(3):
            met.append(next_board(terminal, turn == 0))
            if turn < 2:
                solve(terminal, met[-1])
        expect(met == ["hello", "cats", "dog"], f"the puzzles in the file's order, not {met}")
        terminal.keys("Escape")
        screen = harness.wait_for_exit(terminal, 0)
        expect(harness.no_game_on(screen) and not any("ZORVANA" in line for line in screen),
               "the shell's screen is given back", screen)
        words = [line.rstrip() for line in screen if line.strip()]
        expected = ["# The words solved in this game", "HOLAS  hello", "GATOS  cats"]
        at_words = next((i for i, line in enumerate(words) if line == expected[0]), None)
        expect(at_words is not None and words[at_words:at_words + 3] == expected,
               "the words solved, printed once the terminal is back", screen)

        # Started again at random: only the three not yet solved, then the round anew.
        start(terminal, data)
        again = []
        for turn in range(3):
            again.append(next_board(terminal, turn == 0))
            solve(terminal, again[-1])
        expect(sorted(again) == ["cheese", "dog", "milk"], f"the other three before any repeat, not {again}")
        terminal.keys("Escape")
        harness.wait_for_exit(terminal, 0)
        progress = os.path.join(data, "zorvana-letter-box", "progress")
        kept = os.listdir(progress)
        expect(len(kept) == 1, f"one progress file for the series, not {kept}")
        with open(os.path.join(progress, kept[0])) as text:
            expect(text.read().endswith("\nsolved\n"), "a round solved to its end starts afresh")

        # A damaged progress file: said once the game is over, and the game plays.
        with open(os.path.join(progress, kept[0]), "w") as damaged:
            damaged.write("tk5vorn progress 1\nnonsense\n")
        start(terminal, data)
        next_board(terminal, True)
        terminal.keys("Escape")
        screen = harness.wait_for_exit(terminal, 0)
        expect(any("is damaged; the puzzles solved before are not known" in line for line in screen),
               "the damaged progress file is told", screen)
    finally:
        terminal.close()


def main():
    return harness.run_scenario({"lessons": lessons}, "lessons", os.path.abspath(sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
