#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The README's steps for a class's shared folder, taken as written by a teacher and
two pupils who are real Unix users (numeric uids of no account, taken with setpriv;
so the test needs root): the teacher, in no group of the class's, makes the folder
and packs a series into it; each pupil plays it in tmux and wins, and the second
pupil's game may write the records the first pupil's game made.

    class_folder_steps.py README TK5VORN TK5VORN-PUZZLES

Without root (or setpriv) it is skipped with a message (exit status 77)."""

import os
import re
import stat
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shared_folder_users as users  # noqa: E402
import tmux_harness as harness  # noqa: E402
from terminal_faults import count_shows, solving_arrows, tiles_on  # noqa: E402
from tmux_harness import Failure, Terminal, expect  # noqa: E402

TEACHER = 4803  # a group of the teacher's own, and not the class's


def readme_steps(readme):
    """The commands of the README's class-folder section: the teacher's, then the pupil's."""
    with open(readme, encoding="utf-8") as text:
        section = text.read().split("### A class's shared folder\n", 1)[1].split("\n#", 1)[0]
    commands = [line[4:] for line in section.splitlines() if line.startswith("    ")]
    expect(len(commands) == 3, f"the section's three commands, not {commands}")
    return commands[:2], commands[2]


def as_written(command, folder, game, tool):
    """The command with this machine's folder, programs and class group in its place."""
    command = command.replace("/srv/spanish", folder).replace(" pupils ", f" {users.CLASS_GROUP} ")
    command = re.sub(r"^tk5vorn-puzzles ", f"{tool} ", command)
    return re.sub(r"^tk5vorn ", f"{game} ", command)


def teacher_runs(command):
    """A teacher's command: `sudo` as root, with the teacher's $USER; the rest as the teacher."""
    environment = dict(os.environ, USER=str(TEACHER), HOME=users.home_of(TEACHER))
    if command.startswith("sudo "):
        argv = ["sh", "-c", command[len("sudo "):]]
    else:
        argv = ["setpriv", f"--reuid={TEACHER}", f"--regid={TEACHER}", "--clear-groups", "sh", "-c", command]
    result = subprocess.run(argv, cwd=users.home_of(TEACHER), env=environment, capture_output=True, text=True,
                            timeout=60)
    expect(result.returncode == 0, f"the teacher's {command!r}: status {result.returncode}, {result.stderr!r}")
    return result.stdout


def pupil_wins(terminal, command):
    """A pupil starts the game, wins with the noise off and leaves with Esc."""
    harness.start_game(terminal, command)
    screen = harness.play_until_board(terminal)
    terminal.keys("F5")
    terminal.wait_for(lambda s: "N O I S E   O F F" in s[21], "the noise switched off")
    arrows = solving_arrows(tiles_on(screen))
    for moves, arrow in enumerate(arrows[:-1], start=1):
        terminal.keys(arrow)
        terminal.wait_for(lambda s, m=moves: count_shows(s, m), f"the COUNT box at {moves}")
    terminal.keys(arrows[-1])
    terminal.wait_for(lambda s: any(harness.doubled("Esc to QUIT") in line for line in s), "the win screen")
    terminal.keys("Escape")
    return harness.wait_for_exit(terminal, 0)


def main():
    readme, game, tool = (os.path.abspath(argument) for argument in sys.argv[1:4])
    if not users.can_change_user():
        print("class folder steps: skipped, as this test cannot play as other users here (it needs root and setpriv)")
        return users.SKIPPED
    base, game = users.make_base(game)
    os.mkdir(users.home_of(TEACHER), 0o700)
    os.chown(users.home_of(TEACHER), TEACHER, TEACHER)
    copied_tool = os.path.join(base, "tk5vorn-puzzles")
    subprocess.run(["cp", tool, copied_tool], check=True)
    folder = os.path.join(base, "spanish")
    terminal = Terminal(base, "steps")
    try:
        teacher_steps, pupil_step = readme_steps(readme)
        users.write_file(os.path.join(users.home_of(TEACHER), "my-words.txt"), b"HOLAS  hello\n", 0o644, TEACHER)
        said = "".join(teacher_runs(as_written(step, folder, game, copied_tool)) for step in teacher_steps)
        for name in harness.FIRST_RECORDS:
            expect(f"{folder}/{name}: made, holding the record" in said, f"pack made {name}: {said!r}")
            status = os.stat(os.path.join(folder, name))
            expect(status.st_gid == users.CLASS_GROUP and stat.S_IMODE(status.st_mode) & 0o020,
                   f"{name} writable by the class: {status.st_gid} {stat.S_IMODE(status.st_mode):o}")
        terminal.command(f"cd {base}; umask 022")
        for pupil in (users.VICTIM, users.CLASSMATE):
            screen = pupil_wins(terminal, users.as_user(pupil, as_written(pupil_step, folder, game, copied_tool)))
            expect(not any("cannot" in line for line in screen), f"uid {pupil} played without a complaint", screen)
        moves = users.read_file(os.path.join(folder, "tk5vorn.mov"))
        expect(moves != harness.FIRST_RECORDS["tk5vorn.mov"], f"the class's record of moves set: {moves!r}")
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        terminal.close()
    print("class folder steps: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
