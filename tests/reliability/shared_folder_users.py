#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The real game in a folder that others share, played in tmux by real Unix users
(numeric uids of no account, taken with setpriv; so the test needs root):

    shared_folder_users.py TK5VORN links      a classmate's symbolic links to another
                                              pupil's private file, into their home, and
                                              as the --folder and the data folder: refused
                                              before the terminal is taken, nothing written,
                                              and nothing made beside a refused file
    shared_folder_users.py TK5VORN classroom  two pupils of one group in the teacher's folder
                                              (install -d -m 2775 -g GROUP): both play and
                                              both set records; a record file the second
                                              cannot write is named with the fix
    shared_folder_users.py TK5VORN special    a FIFO and devices as the puzzle file and as
                                              a record file; SIGINT, SIGTERM and SIGHUP at
                                              every moment of the start
    shared_folder_users.py FOLDER_PROBE exchange
                                              a classmate swaps the class's folder for a link
                                              to another pupil's private folder and back, as
                                              fast as the system renames, while that pupil
                                              starts 200 games there: none plays, and none
                                              makes a file, in the private folder
    shared_folder_users.py TK5VORN-WINDOW window
                                              the window game refuses the same files before
                                              it opens a window: on a display that is not
                                              there, it never gets as far as to try

Without root (or setpriv) the two scenarios of users are skipped with a message
(exit status 77). The tmux harness is tests/support/tmux_harness.py."""

import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmux_harness as harness  # noqa: E402
from terminal_faults import (count_shows, expect_modes_given_back, solving_arrows,  # noqa: E402
                             tiles_on)
from tmux_harness import Failure, Terminal, expect  # noqa: E402

SKIPPED = 77
CLASS_GROUP = 4800
VICTIM, CLASSMATE = 4801, 4802  # two pupils, each with a group of their own and in the class's
SERIES = b"HOLAS " + b"hello".ljust(20)
FIRST_RECORDS = harness.FIRST_RECORDS


def can_change_user():
    if os.geteuid() != 0 or shutil.which("setpriv") is None:
        return False
    result = subprocess.run(["setpriv", f"--reuid={VICTIM}", f"--regid={VICTIM}", "--clear-groups", "true"],
                            capture_output=True, timeout=20)
    return result.returncode == 0


def as_user(uid, command):
    """The shell command run as `uid`, in its own group and the class's, with a home of its own."""
    return (f"setpriv --reuid={uid} --regid={uid} --groups={CLASS_GROUP} env HOME={home_of(uid)} "
            f"XDG_DATA_HOME= {command}")


def run_as(uid, *arguments):
    subprocess.run(["setpriv", f"--reuid={uid}", f"--regid={uid}", f"--groups={CLASS_GROUP}", *arguments],
                   check=True, capture_output=True, timeout=20)


BASE = None


def home_of(uid):
    return os.path.join(BASE, f"home-{uid}")


def make_base(binary):
    """A folder every user may pass through, with a private home for each pupil and a
    copy of the game that they may run (the build's folder may be root's alone);
    gives the folder and the game."""
    global BASE
    BASE = tempfile.mkdtemp(prefix="tk5vorn-users-")
    os.chmod(BASE, 0o755)
    for uid in (VICTIM, CLASSMATE):
        os.mkdir(home_of(uid), 0o700)
        os.chown(home_of(uid), uid, uid)
    game = os.path.join(BASE, "tk5vorn")
    shutil.copy(binary, game)
    os.chmod(game, 0o755)
    return BASE, game


def write_file(path, data, mode=0o644, owner=None):
    with open(path, "wb") as out:
        out.write(data)
    os.chmod(path, mode)
    if owner is not None:
        os.chown(path, owner, owner)


def read_file(path):
    with open(path, "rb") as source:
        return source.read()


def class_folder(name):
    # As the teacher makes it: group-writable, setgid, not sticky.
    folder = os.path.join(BASE, name)
    subprocess.run(["install", "-d", "-m", "2775", "-g", str(CLASS_GROUP), folder], check=True, timeout=20)
    write_file(os.path.join(folder, "tk5vorn.rnd"), SERIES)
    return folder


def said(screen):
    # The lines as one text, as a message wraps from one to the next.
    return re.sub(r"\s+", " ", "".join(screen))


SETTINGS = iter(range(1, 1000))


def settings(terminal):
    """`stty -a` now, wherever the shell is; each in a file of its own, so that no
    earlier one is taken for it."""
    return harness.settings_file(terminal, os.path.join(terminal.folder, f"stty-{next(SETTINGS)}.txt"))


RUNS = iter(range(1, 1000))


def run_and_wait(terminal, command, status, meanwhile=lambda: None):
    """Runs the shell command, which ends with `echo exit=$?`, does what is to be done
    `meanwhile`, and waits for it to end with `status`; each run is told apart from
    the last by its number."""
    run = next(RUNS)
    terminal.command("clear")
    terminal.command(f"{command} run={run}")
    meanwhile()
    pattern = re.compile(rf"exit={status} run={run}\b")
    return terminal.wait_for(lambda s: pattern.search(said(s)) is not None, f"exit status {status}")


def refused(terminal, command, what, message):
    """Runs the game, which must end with status 1 on the shell's own screen, the
    terminal as it was, and `message` said."""
    before = settings(terminal)
    screen = run_and_wait(terminal, f"{command}; echo exit=$?", 1)
    expect(re.sub(r"\s+", " ", message) in said(screen), f"{what}: the message {message!r}", screen)
    expect(harness.no_game_on(screen), f"{what}: no game drawn", screen)
    expect_modes_given_back(terminal)
    expect(settings(terminal) == before, f"{what}: the terminal's settings")


def links(binary):
    base, binary = make_base(binary)
    terminal = Terminal(base, "links")
    try:
        private = os.path.join(home_of(VICTIM), "private")
        write_file(private, b"HOLAS secret", 0o600, VICTIM)
        made = os.path.join(home_of(VICTIM), "made")
        folder = class_folder("class")
        # The classmate's links: the records of the shared folder lead into the victim's home.
        run_as(CLASSMATE, "ln", "-s", private, os.path.join(folder, "tk5vorn.mov"))
        run_as(CLASSMATE, "ln", "-s", made, os.path.join(folder, "tk5vorn.spd"))
        terminal.command(f"cd {folder}")
        refused(terminal, as_user(VICTIM, binary), "the records",
                f"tk5vorn: cannot use {folder}/tk5vorn.spd: it is a symbolic link that belongs to uid {CLASSMATE}, "
                "and the game follows only the player's own links and root's")
        os.unlink(os.path.join(folder, "tk5vorn.spd"))
        write_file(os.path.join(folder, "tk5vorn.spd"), b"59:59", 0o666)
        refused(terminal, as_user(VICTIM, binary), "the moves record",
                f"tk5vorn: cannot use {folder}/tk5vorn.mov: it is a symbolic link that belongs to uid {CLASSMATE}")
        # A folder to play in, given or found, that is the classmate's link to the victim's home.
        run_as(CLASSMATE, "ln", "-s", home_of(VICTIM), os.path.join(folder, "lesson"))
        terminal.command(f"cd {base}")
        refused(terminal, as_user(VICTIM, f"{binary} --folder class/lesson"), "--folder",
                f"tk5vorn: cannot play in {folder}/lesson: {folder}/lesson is a symbolic link that belongs to uid "
                f"{CLASSMATE}")
        refused(terminal, as_user(VICTIM, f"env XDG_DATA_HOME={folder}/lesson {binary}"), "the data folder",
                f"{folder}/lesson is a symbolic link that belongs to uid {CLASSMATE}")
        # The classmate's link as the series of a folder without records: refused, and no record
        # file made there, which would block every later record of the class.
        folder = class_folder("refused")
        os.unlink(os.path.join(folder, "tk5vorn.rnd"))
        run_as(CLASSMATE, "ln", "-s", private, os.path.join(folder, "tk5vorn.rnd"))
        refused(terminal, as_user(VICTIM, f"{binary} --folder {folder}"), "the series",
                f"tk5vorn: cannot use {folder}/tk5vorn.rnd: it is a symbolic link that belongs to uid {CLASSMATE}")
        expect(os.listdir(folder) == ["tk5vorn.rnd"], f"nothing made beside it, not {os.listdir(folder)}")
        expect(read_file(private) == b"HOLAS secret", "the private file untouched")
        expect(sorted(os.listdir(home_of(VICTIM))) == ["private"], f"nothing made in the victim's home, "
               f"not {os.listdir(home_of(VICTIM))}")
    finally:
        terminal.close()


def win(terminal, command):
    """Starts the game, resets the records with F10, wins with the noise off and
    leaves with Esc; returns the moves of the win."""
    harness.start_game(terminal, command)
    screen = harness.play_until_board(terminal)
    terminal.keys("F5")
    terminal.wait_for(lambda s: "N O I S E   O F F" in s[21], "the noise switched off")
    terminal.keys("F10")
    terminal.wait_for(lambda s: "9 9 9" in s[10] and "5 9 : 5 9" in s[15], "the records reset")
    arrows = solving_arrows(tiles_on(screen))
    for moves, arrow in enumerate(arrows[:-1], start=1):
        terminal.keys(arrow)
        terminal.wait_for(lambda s, m=moves: count_shows(s, m), f"the COUNT box at {moves}")
    terminal.keys(arrows[-1])
    terminal.wait_for(lambda s: any(harness.doubled("YOU HOLD TWO RECORDS") in line for line in s),
                      "both records held")
    terminal.keys("Escape")
    harness.wait_for_exit(terminal, 0)
    return len(arrows)


def classroom(binary):
    base, binary = make_base(binary)
    terminal = Terminal(base, "classroom")
    try:
        folder = class_folder("class")
        terminal.command(f"cd {base}; umask 022")
        for pupil in (VICTIM, CLASSMATE):
            moves = win(terminal, as_user(pupil, f"{binary} --folder {folder}"))
            expect(read_file(os.path.join(folder, "tk5vorn.mov")) == bytes([moves, 0, 0x20]),
                   f"uid {pupil}'s {moves} moves recorded")
            expect(read_file(os.path.join(folder, "tk5vorn.spd")) < b"59:59", f"uid {pupil}'s time recorded")
        for name in FIRST_RECORDS:
            status = os.stat(os.path.join(folder, name))
            expect(status.st_uid == VICTIM and status.st_gid == CLASS_GROUP and stat.S_IMODE(status.st_mode) == 0o664,
                   f"{name} made by the first pupil for the class: {status.st_uid}:{status.st_gid} "
                   f"{stat.S_IMODE(status.st_mode):o}")

        # Record files made for one pupil alone, as an older start made them: both named at once.
        folder = class_folder("older")
        for name, content in FIRST_RECORDS.items():
            write_file(os.path.join(folder, name), content, 0o644, VICTIM)
        refused(terminal, as_user(CLASSMATE, f"{binary} --folder {folder}"), "record files of another's",
                f"tk5vorn: cannot use {folder}/tk5vorn.spd: Permission denied (it belongs to uid {VICTIM}, with "
                f"mode 644, and the player may not write it: its owner can let the group write it with chmod g+w "
                f"{folder}/tk5vorn.spd); cannot use {folder}/tk5vorn.mov: Permission denied (it belongs to uid "
                f"{VICTIM}, with mode 644, and the player may not write it: its owner can let the group write it with "
                f"chmod g+w {folder}/tk5vorn.mov). A teacher makes a folder that a class shares with install -d -m "
                "2775 -g GROUP DIR")
        # A start in the folder itself (cd), which holds only the series: records that a first win beats,
        # as --folder makes them, for the whole class.
        folder = class_folder("cd")
        terminal.command(f"cd {folder}")
        harness.start_game(terminal, as_user(CLASSMATE, binary))
        screen = harness.play_until_board(terminal)
        expect("9 9 9" in screen[10] and "5 9 : 5 9" in screen[15], "the panel shows 999 and 59:59", screen)
        terminal.keys("Escape")
        harness.wait_for_exit(terminal, 0)
        for name, content in FIRST_RECORDS.items():
            status = os.stat(os.path.join(folder, name))
            expect(read_file(os.path.join(folder, name)) == content, f"{name} made with the first records")
            expect(status.st_gid == CLASS_GROUP and stat.S_IMODE(status.st_mode) == 0o664,
                   f"{name} made for the class: {status.st_gid} {stat.S_IMODE(status.st_mode):o}")
        terminal.command(f"cd {base}")
        folder = os.path.join(base, "older")
        # A series that the teacher left readable to no one else.
        write_file(os.path.join(folder, "tk5vorn.spd"), b"59:59", 0o666)
        write_file(os.path.join(folder, "tk5vorn.mov"), FIRST_RECORDS["tk5vorn.mov"], 0o666)
        os.chmod(os.path.join(folder, "tk5vorn.rnd"), 0o600)
        refused(terminal, as_user(CLASSMATE, f"{binary} --folder {folder}"), "a series of the teacher's alone",
                f"tk5vorn: cannot use {folder}/tk5vorn.rnd: Permission denied (it belongs to root, with mode 600, "
                f"and the player may not read it: its owner can let the group read it with chmod g+r "
                f"{folder}/tk5vorn.rnd. A teacher")
    finally:
        terminal.close()


def special(binary):
    terminal = Terminal(tempfile.mkdtemp(prefix="tk5vorn-special-"), "special")
    try:
        terminal.command("ulimit -c 0")
        kinds = [("a FIFO", os.mkfifo), ("a device", lambda path: os.symlink("/dev/null", path)),
                 ("a device", lambda path: os.symlink("/dev/zero", path))]
        for name in ("tk5vorn.rnd", "tk5vorn.mov"):
            for kind, make in kinds:
                folder = harness.make_folder()
                os.unlink(os.path.join(folder, name))
                make(os.path.join(folder, name))
                terminal.command(f"cd {folder}")
                refused(terminal, binary, f"{kind} as {name}",
                        f"tk5vorn: cannot use {folder}/{name}: it is {kind}, not a regular file")
                shutil.rmtree(folder)
        # Each signal at each moment of the start, from the program's first instructions to the title.
        folder = harness.make_folder()
        terminal.command(f"cd {folder}")
        before = settings(terminal)
        for name, number in (("SIGINT", signal.SIGINT), ("SIGTERM", signal.SIGTERM), ("SIGHUP", signal.SIGHUP)):
            for delay_s in (0.0, 0.005, 0.02, 0.05, 0.1, 0.3):
                pid_file = os.path.join(folder, "game.pid")
                if os.path.exists(pid_file):
                    os.unlink(pid_file)
                # Told by a shell of no job control: an interactive one drops what follows an interrupt.
                command = f"sh -c 'sh -c \"echo \\$\\$ > game.pid; exec {binary}\"; echo exit=$? $0'"

                def send(pid_file=pid_file, delay_s=delay_s, number=number):
                    deadline = time.monotonic() + 10
                    while not os.path.exists(pid_file) or os.path.getsize(pid_file) == 0:
                        expect(time.monotonic() < deadline, "the game started")
                        time.sleep(0.001)
                    time.sleep(delay_s)
                    with open(pid_file) as pid:
                        os.kill(int(pid.read()), number)
                try:
                    run_and_wait(terminal, command, 128 + number, send)
                    expect_modes_given_back(terminal)
                except Failure as failure:
                    raise Failure(f"{name} {delay_s * 1000:.0f} ms into the start: {failure}") from None
        expect(settings(terminal) == before, "the terminal's settings are as they were")
        shutil.rmtree(folder)
    finally:
        terminal.close()


# The classmate's side: lesson and other exchanged by one call, over and over.
SWAP_LOOP = """
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
folder = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)
RENAME_EXCHANGE = 2
while True:
    if libc.renameat2(folder, b"lesson", folder, b"other", RENAME_EXCHANGE) != 0:
        sys.exit(f"renameat2: {os.strerror(ctypes.get_errno())}")
"""
STARTS = int(os.environ.get("STARTS", "200"))


def exchange(probe):
    base, probe = make_base(probe)
    mine = os.path.join(home_of(VICTIM), "mine")
    os.mkdir(mine, 0o700)
    os.chown(mine, VICTIM, VICTIM)
    folder = class_folder("class")
    lesson = os.path.join(folder, "lesson")
    subprocess.run(["install", "-d", "-m", "2775", "-g", str(CLASS_GROUP), lesson], check=True, timeout=20)
    write_file(os.path.join(lesson, "tk5vorn.rnd"), SERIES)
    # Held by the teacher whatever its name is at the moment: its records are taken away
    # before each start, so that every start makes them.
    lesson_itself = os.open(lesson, os.O_RDONLY | os.O_DIRECTORY)
    run_as(CLASSMATE, "ln", "-s", mine, os.path.join(folder, "other"))
    swapper = subprocess.Popen(["setpriv", f"--reuid={CLASSMATE}", f"--regid={CLASSMATE}",
                                f"--groups={CLASS_GROUP}", sys.executable, "-c", SWAP_LOOP, folder],
                               stderr=subprocess.PIPE)
    played, refusals, inside = 0, {}, []
    private_names = {mine, os.path.realpath(mine)}
    try:
        time.sleep(0.2)
        if swapper.poll() is not None:
            raise Failure(f"the classmate's exchange does not run: {swapper.stderr.read()!r}")
        for _ in range(STARTS):
            for name in FIRST_RECORDS:
                try:
                    os.unlink(name, dir_fd=lesson_itself)
                except FileNotFoundError:
                    pass
            result = subprocess.run(["setpriv", f"--reuid={VICTIM}", f"--regid={VICTIM}", f"--groups={CLASS_GROUP}",
                                     "env", f"HOME={home_of(VICTIM)}", "XDG_DATA_HOME=", probe, "--folder", lesson],
                                    cwd=base, capture_output=True, text=True, timeout=20)
            said_now = result.stdout.strip()
            if said_now.startswith("played "):
                played += 1
                # As the system names the folder from the inside: not looked up again here,
                # where the names change all the time.
                where = said_now[len("played "):]
                if any(where == private or where.startswith(private + os.sep) for private in private_names):
                    inside.append(where)
            else:
                expect(result.returncode == 1 and said_now.startswith("refused "),
                       f"a start that does not play is refused, not {result.returncode} {said_now!r} "
                       f"{result.stderr!r}")
                reason = re.sub(r"/\S*", "PATH", said_now)
                refusals[reason] = refusals.get(reason, 0) + 1
        expect(swapper.poll() is None, "the classmate exchanged the folders all along")
    finally:
        swapper.kill()
        swapper.wait()
        os.close(lesson_itself)
    print(f"exchange: {STARTS} starts, {played - len(inside)} played in the class's folder, {len(inside)} in the private one; "
          f"refused: {refusals}")
    expect(not inside, f"{len(inside)} of {STARTS} games played in the private folder")
    expect(os.listdir(mine) == [], f"nothing made in the private folder, not {os.listdir(mine)}")
    expect(played > 0, "some starts found the class's folder in its place")


def window(binary):
    folder = harness.make_folder()
    try:
        for name, make, said in (("tk5vorn.rnd", os.mkfifo, "it is a FIFO, not a regular file"),
                                 ("tk5vorn.mov", lambda path: os.symlink("/dev/zero", path),
                                  "it is a device, not a regular file")):
            path = os.path.join(folder, name)
            os.rename(path, path + ".kept")
            make(path)
            environment = dict(os.environ, DISPLAY=":4242")  # no such display
            environment.pop("WAYLAND_DISPLAY", None)
            result = subprocess.run([binary], cwd=folder, env=environment, stdin=subprocess.DEVNULL,
                                    capture_output=True, text=True, timeout=20)
            expect(result.returncode == 1, f"{name}: exit status 1, not {result.returncode}")
            expect(result.stderr.startswith(f"tk5vorn-window: cannot use {folder}/{name}: {said}"),
                   f"{name}: the file named before any window, not {result.stderr!r}")
            os.unlink(path)
            os.rename(path + ".kept", path)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    binary, scenario = os.path.abspath(sys.argv[1]), sys.argv[2]
    if scenario in ("links", "classroom", "exchange") and not can_change_user():
        print(f"{scenario}: skipped, as this test cannot play as other users here (it needs root and setpriv)")
        return SKIPPED
    try:
        return harness.run_scenario({"links": links, "classroom": classroom, "special": special, "window": window,
                                     "exchange": exchange}, scenario, binary)
    finally:
        if BASE is not None:
            shutil.rmtree(BASE, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
