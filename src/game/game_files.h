// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files the game opens at its start, and how (kGameFiles): kept with their names
// in the console model, where the play folder judges the same files before anything
// is made.
#include "console/game_file_names.h"
#include "puzzle_file/puzzle_format.h"
#include "records/records.h"
