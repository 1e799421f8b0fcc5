#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The Debian packages, built from a copy of the tree as a distribution builds them
(dpkg-buildpackage -us -uc -b), then looked at and played as a player gets them:

- each package holds what it should, where Debian keeps it, and together they hold
  everything that the build installs;
- lintian finds no error; the version is the game's own;
- unpacked with dpkg into an empty folder, the game there finds its series beside
  it and reaches the title screen, and the puzzle tool checks that series;
- installed with apt into a fresh Debian (debootstrap, as root, when it is there),
  the terminal game alone brings no SDL2, the window game does, and the terminal
  game plays its title screen and the first records from /usr/share/games.

    debian_package_test.py SOURCE-DIRECTORY VERSION"""

import fnmatch
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_harness import Failure, Terminal, expect, start_prompt_shown, title_shown, doubled  # noqa: E402

GAME, WINDOW = "zorvana-letter-box", "zorvana-letter-box-window"
SERIES = "usr/share/games/zorvana-letter-box"
DOCS = "usr/share/doc/zorvana-letter-box"
PACKAGE_FILES = {
    GAME: {"usr/games/tk5vorn", "usr/games/tk5vorn-puzzles", f"{SERIES}/tk5vorn.rnd", f"{SERIES}/quandor-set-10.txt",
           "usr/share/man/man6/tk5vorn.6.gz", "usr/share/man/man1/tk5vorn-puzzles.1.gz", f"{DOCS}/copyright",
           f"{DOCS}/changelog.gz", f"{DOCS}/NOTICE", "usr/share/lintian/overrides/zorvana-letter-box"},
    WINDOW: {"usr/games/tk5vorn-window", "usr/share/applications/tk5vorn-window.desktop",
             "usr/share/icons/hicolor/64x64/apps/tk5vorn-window.png",
             "usr/share/icons/hicolor/192x192/apps/tk5vorn-window.png", "usr/share/man/man6/tk5vorn-window.6.gz",
             "usr/share/doc/zorvana-letter-box-window"},
}
# The series by level and topic, each packed beside its text, as the index names them.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "series", "index"),
          encoding="utf-8") as index:
    PACKAGE_FILES[GAME] |= {f"{SERIES}/series/index"} | {
        f"{SERIES}/series/{line.split()[0]}.{kind}" for line in index
        if line.strip() and not line.startswith("#") and line.split()[0] != "whole" for kind in ("rnd", "txt")}
# What the build installs that Debian has of its own: the licence's text, which
# debian/copyright names in /usr/share/common-licenses.
NOT_PACKAGED = "usr/share/doc/*/COPYING"
FIRST_RECORDS = {"tk5vorn.mov": bytes([0xE7, 0x03, 0x20]), "tk5vorn.spd": b"59:59"}


def run(command, **options):
    result = subprocess.run(command, capture_output=True, text=True, stdin=subprocess.DEVNULL, **options)
    if result.returncode != 0:
        raise Failure(f"{' '.join(command)} ended with {result.returncode}:\n{result.stdout[-3000:]}"
                      f"{result.stderr[-3000:]}")
    return result.stdout


def copy_of_tree(source, into):
    """The tree as a fresh clone has it, with what is not yet committed: no build folders."""
    try:
        listing = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                                 capture_output=True, check=True).stdout.decode().split("\0")
    except (OSError, subprocess.CalledProcessError):
        listing = None
    if listing is None:
        def build_folders(folder, names):
            if os.path.samefile(folder, source):
                return [name for name in names if name in ("build", ".git") or
                        (name.startswith("build-") and os.path.isdir(os.path.join(folder, name)))]
            return []

        shutil.copytree(source, into, symlinks=True, ignore=build_folders)
        return
    for name in filter(None, listing):
        if os.path.lexists(os.path.join(source, name)):
            os.makedirs(os.path.dirname(os.path.join(into, name)), exist_ok=True)
            shutil.copy2(os.path.join(source, name), os.path.join(into, name), follow_symlinks=False)


def build(tree):
    environment = dict(os.environ)
    environment.setdefault("DEB_BUILD_OPTIONS", f"parallel={os.cpu_count() or 1}")
    log = os.path.join(os.path.dirname(tree), "build.log")
    with open(log, "w") as out:
        status = subprocess.run(["dpkg-buildpackage", "-us", "-uc", "-b"], cwd=tree, env=environment, stdout=out,
                                stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL).returncode
    if status != 0:
        with open(log) as said:
            raise Failure("dpkg-buildpackage failed:\n" + "".join(said.readlines()[-60:]))


def files_of(deb):
    """The files and links of a package, without its folders."""
    names = set()
    for line in run(["dpkg-deb", "-c", deb]).splitlines():
        kind, name = line[0], line.split(None, 5)[5].split(" -> ")[0]
        if kind != "d":
            names.add(os.path.normpath(name))
    return names


def installed_files(destdir):
    names = set()
    for folder, _, files in os.walk(destdir):
        for name in files:
            path = os.path.relpath(os.path.join(folder, name), destdir)
            if fnmatch.fnmatch(path, NOT_PACKAGED):
                continue
            # Debian compresses the manual pages and keeps the documentation in the
            # package's own folder.
            if path.startswith("usr/share/man/"):
                path += ".gz"
            elif path.startswith("usr/share/doc/"):
                path = f"{DOCS}/{name}"
            names.add(path)
    return names


def check_contents(tree, debs, version):
    contents = {package: files_of(deb) for package, deb in debs.items()}
    for package, expected in PACKAGE_FILES.items():
        expect(contents[package] == expected, f"{package} holds {sorted(contents[package] - expected)} more and "
                                              f"lacks {sorted(expected - contents[package])}")
    installed = installed_files(os.path.join(tree, "debian", "tmp"))
    packaged = contents[GAME] | contents[WINDOW]
    expect(installed <= packaged, f"installed but in no package: {sorted(installed - packaged)}")
    for package, deb in debs.items():
        expect(run(["dpkg-deb", "-f", deb, "Version"]).strip() == version, f"{package} is not at version {version}")
    # The sound is loaded at run time: the linker cannot see SDL2, so the packages say it.
    # Only suggested by the terminal game, whose plain install must not bring a desktop's libraries.
    suggested = run(["dpkg-deb", "-f", debs[GAME], "Suggests"])
    expect("libsdl2-2.0-0" in suggested, "the game does not suggest SDL2")
    # Nor can it see the speech service's client library, which the service brings.
    expect("speech-dispatcher" in suggested, "the game does not suggest the speech service")
    expect(run(["dpkg-deb", "-f", debs[GAME], "Recommends"]).strip() == "", "the game recommends packages")
    depends = run(["dpkg-deb", "-f", debs[WINDOW], "Depends"])
    expect("libsdl2-2.0-0" in depends and f"{GAME} (= {version})" in depends, f"the window game depends on {depends}")


def check_lintian(changes):
    result = subprocess.run(["lintian", "--tag-display-limit", "0", changes], capture_output=True, text=True,
                            stdin=subprocess.DEVNULL)
    said = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:", "I:")]
    for line in said:
        print("lintian:", line)
    expect(not any(line.startswith("E:") for line in said) and result.returncode in (0, 1) and
           "E:" not in result.stderr, "lintian reports errors")


def play_title(command, home, what):
    """Starts the game by `command` in tmux: its title screen, then the start prompt
    with the first records of a data folder that it has made in `home`."""
    folder = tempfile.mkdtemp(prefix="tk5vorn-deb-")
    terminal = Terminal(folder, "debian-package")
    try:
        terminal.command(f"{command}; echo \"exit=$?\"")
        terminal.wait_for(title_shown, f"the title screen of {what}")
        terminal.keys("Escape")
        terminal.wait_for(lambda s: start_prompt_shown(s) and any(doubled("  999") in line for line in s) and
                          any(doubled("59:59") in line for line in s), f"the first records of {what}")
        terminal.keys("Escape")
    finally:
        terminal.close()
    data = os.path.join(home, ".local", "share", "zorvana-letter-box")
    for name, first in FIRST_RECORDS.items():
        with open(os.path.join(data, name), "rb") as record:
            expect(record.read() == first, f"{what}: {name} is not the first record")
    return os.path.join(data, "tk5vorn.rnd")


def same_bytes(one, other):
    with open(one, "rb") as a, open(other, "rb") as b:
        return a.read() == b.read()


def unpacked_root(work, debs):
    """The packages unpacked by dpkg into an empty folder: the game finds its series
    beside it, wherever the tree lies."""
    root = os.path.join(work, "root")
    for folder in ("var/lib/dpkg/info", "var/lib/dpkg/updates"):
        os.makedirs(os.path.join(root, folder))
    for name in ("status", "available"):
        open(os.path.join(root, "var/lib/dpkg", name), "w").close()
    # The libraries are the machine's: this root has none.
    run(["dpkg", f"--root={root}", "--force-not-root", "--force-depends", "--log=/dev/null", "-i", *debs.values()])
    for package in (GAME, WINDOW):
        listed = {os.path.normpath(line.lstrip("/")) for line in
                  run(["dpkg", f"--root={root}", "-L", package]).splitlines() if line.strip()}
        missing = [name for name in PACKAGE_FILES[package] if name not in listed or
                   not os.path.lexists(os.path.join(root, name))]
        expect(not missing, f"dpkg --root did not install {missing} of {package}")
    series = os.path.join(root, SERIES, "tk5vorn.rnd")
    said = run([os.path.join(root, "usr/games/tk5vorn-puzzles"), "check", series])
    expect("puzzles" in said, f"the puzzle tool on the installed series said {said!r}")
    home = os.path.join(work, "home")
    os.mkdir(home)
    copied = play_title(f"env -u XDG_DATA_HOME HOME={home} {root}/usr/games/tk5vorn", home, "the unpacked game")
    expect(same_bytes(copied, series), "the unpacked game did not start from its own series")


def debian_root(work, debs, version):
    """A fresh Debian with the packages installed by apt, as a player installs them."""
    root = os.path.join(work, "chroot")
    run(["debootstrap", "--variant=minbase", "bookworm", root, "http://deb.debian.org/debian"], timeout=600)
    for deb in debs.values():
        shutil.copy(deb, os.path.join(root, "tmp"))
    inside = {package: "/tmp/" + os.path.basename(deb) for package, deb in debs.items()}
    apt = ["chroot", root, "env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "install", "-y", "-q"]
    run(["chroot", root, "apt-get", "update", "-q"], timeout=300)
    def installed_count():
        return run(["chroot", root, "dpkg-query", "-W", "-f", "${Status}\n"]).count("install ok installed")

    # As a player installs it, recommendations and all.
    before = installed_count()
    run([*apt, inside[GAME]], timeout=300)
    print(f"apt install {GAME}: {installed_count() - before} packages")
    def has_sdl():
        return any(name.startswith("libsdl2-2.0-0") for name in os.listdir(os.path.join(root, "var/lib/dpkg/info")))

    expect(not has_sdl(), "the terminal game alone brought SDL2")
    run([*apt, inside[WINDOW]], timeout=300)
    expect(has_sdl(), "the window game did not bring SDL2")
    # Both games start with the libraries their packages brought.
    for game in ("tk5vorn", "tk5vorn-window"):
        said = run(["chroot", root, f"/usr/games/{game}", "--version"])
        expect(version in said, f"{game} --version said {said!r}")
    # No /proc in this root: the game does not know where it lies and finds the series
    # where the package put it.
    copied = play_title(f"chroot {root} env -i HOME=/root TERM=tmux-256color LANG=C.UTF-8 /usr/games/tk5vorn",
                        os.path.join(root, "root"), "the installed game")
    expect(same_bytes(copied, os.path.join(root, SERIES, "tk5vorn.rnd")), "the installed game's series")


def main():
    source, version = os.path.abspath(sys.argv[1]), sys.argv[2]
    work = tempfile.mkdtemp(prefix="tk5vorn-debian-")
    try:
        tree = os.path.join(work, "zorvana-letter-box")
        copy_of_tree(source, tree)
        build(tree)
        architecture = run(["dpkg", "--print-architecture"]).strip()
        debs = {package: os.path.join(work, f"{package}_{version}_{architecture}.deb") for package in (GAME, WINDOW)}
        for package, deb in debs.items():
            expect(os.path.isfile(deb), f"no {os.path.basename(deb)}: the changelog's version is not {version}")
            print(f"{os.path.basename(deb)}: {os.path.getsize(deb)} bytes")
        check_contents(tree, debs, version)
        check_lintian(os.path.join(work, f"{GAME}_{version}_{architecture}.changes"))
        unpacked_root(work, debs)
        if os.geteuid() == 0 and shutil.which("debootstrap"):
            debian_root(work, debs, version)
        else:
            print("debian package: no fresh Debian root (it needs root and debootstrap)")
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("debian package: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
