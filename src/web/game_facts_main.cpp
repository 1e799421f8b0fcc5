// SPDX-License-Identifier: GPL-2.0-or-later
// Writes game_facts.js, the page's module of what it must know of the game: the
// picture's size, the largest file it may offer as a series, and the palette the
// picture is drawn in, from the game's own definitions. Run when the page is built.
//
// usage: game_facts OUTPUT_FILE
#include <fstream>
#include <iomanip>
#include <iostream>

#include "console/vga_palette.h"
#include "pixels/screen_image.h"
#include "puzzle_file/series_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: game_facts OUTPUT_FILE\n";
    return 2;
  }
  std::ofstream out(argv[1]);  // NOLINT: the one argument
  out << "// SPDX-License-Identifier: GPL-2.0-or-later\n"
         "// What the page knows of the game, written when the game is built, from its\n"
         "// own definitions (src/web/game_facts_main.cpp).\n"
      << "export const SCREEN_WIDTH_PX = " << zorvana::pixels::kImageWidth << ";\n"
      << "export const SCREEN_HEIGHT_PX = " << zorvana::pixels::kImageHeight << ";\n"
      << "// A larger file offered as a series is refused from its size, never read.\n"
      << "export const MOST_SERIES_BYTES = " << zorvana::series::kMostFileBytes << ";\n"
      << "// The PC's sixteen colours, by their numbers.\n"
      << "export const PALETTE = Object.freeze([";
  const char* separator = "";
  for (const zorvana::Rgb& colour : zorvana::kVgaPalette) {
    out << separator << "'#" << std::hex << std::setfill('0');
    for (const int part : {colour.red, colour.green, colour.blue}) out << std::setw(2) << part;
    out << "'";
    separator = ", ";
  }
  out << "]);\n";
  out.close();
  return out ? 0 : 1;
}
