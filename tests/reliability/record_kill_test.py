#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""A save of both records killed at every system call it makes: the probe (one save,
as a win screen left with Esc makes it) runs under strace, which kills it with
SIGKILL on entering the n-th call of each kind, for every n the save reaches. After
each kill every record file is exactly as it was or exactly as the save leaves it,
with the bytes behind the record kept, and nothing else lies in the folder.

    record_kill_test.py PROBE"""

import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

OLD = {"tk5vorn.mov": bytes([0x2C, 0x01, 0x20]) + b" kept", "tk5vorn.spd": b"10:00 kept"}
# Under strace the leak checker of a sanitized build cannot run: it is left out.
ENVIRONMENT = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
NEW = {"tk5vorn.mov": bytes([0x2A, 0x00, 0x20]) + b" kept", "tk5vorn.spd": b"03:07 kept"}


def fresh_folder():
    folder = tempfile.mkdtemp(prefix="tk5vorn-kill-")
    for name, content in OLD.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(content)
    return folder


def calls_of_the_save(probe):
    """Every system call the probe makes from its first look at a record file on,
    counted by kind, with how many of that kind came before."""
    folder = fresh_folder()
    try:
        trace = subprocess.run(["strace", "-qq", "-o", "/dev/stdout", probe], cwd=folder, env=ENVIRONMENT,
                               capture_output=True, text=True, timeout=60).stdout
    finally:
        shutil.rmtree(folder)
    seen = collections.Counter()
    calls = []
    started = False
    for line in trace.splitlines():
        match = re.match(r"(\w+)\(", line)
        if not match:
            continue
        name = match.group(1)
        seen[name] += 1
        started = started or "tk5vorn." in line
        if started:
            calls.append((name, seen[name]))
    return calls


def main():
    probe = os.path.abspath(sys.argv[1])
    calls = calls_of_the_save(probe)
    if not any(name == "pwrite64" for name, _ in calls):
        print(f"FAILED: the save writes no record in place: {calls}")
        return 1
    outcomes = collections.Counter()
    for name, nth in calls:
        folder = fresh_folder()
        try:
            result = subprocess.run(["strace", "-qq", "-o", "/dev/null", "-e", "trace=" + name, "-e",
                                     f"inject={name}:signal=SIGKILL:when={nth}", probe],
                                    cwd=folder, env=ENVIRONMENT, capture_output=True, timeout=60)
            for file, old in OLD.items():
                with open(os.path.join(folder, file), "rb") as record:
                    content = record.read()
                if content not in (old, NEW[file]):
                    print(f"FAILED: killed at {name} #{nth}: {file} holds {content!r}")
                    return 1
                outcomes[(file, "new" if content == NEW[file] else "old")] += 1
            if sorted(os.listdir(folder)) != sorted(OLD):
                print(f"FAILED: killed at {name} #{nth}: the folder holds {sorted(os.listdir(folder))}")
                return 1
            if result.returncode not in (0, -9, 137):
                print(f"FAILED: killed at {name} #{nth}: exit status {result.returncode}")
                return 1
        finally:
            shutil.rmtree(folder)
    print(f"kills at {len(calls)} system calls of a save; every file old or new: {dict(outcomes)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
