# SPDX-License-Identifier: GPL-2.0-or-later
"""The local time of day at which the tests start the real game.

By default the game runs on the computer's clock, and every test must then pass at
any hour. ZORVANA_TEST_TIME_OF_DAY=HH:MM:SS starts every game of a run at that time
of day instead (./check runs the tests that play the real programs once more at
00:30, the hour whose first clock refresh beeps); a test that checks what a given
hour does asks for its own time. The harness itself never runs under the faked
clock: Python's sleep fails there."""

import os
import shlex

AT_TIME_OF_DAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "at-time-of-day")


def run_time_of_day():
    """The time of day this run asks the games to start at, or None for the real clock."""
    return os.environ.get("ZORVANA_TEST_TIME_OF_DAY") or None


def game_argv(program, time_of_day=None):
    """The words that start `program` at `time_of_day`, else at the run's time of day."""
    time_of_day = time_of_day or run_time_of_day()
    return [AT_TIME_OF_DAY, time_of_day, program] if time_of_day else [program]


def game_command(program, time_of_day=None):
    """The same as a command for the shell."""
    return shlex.join(game_argv(program, time_of_day))
