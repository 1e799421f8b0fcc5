// SPDX-License-Identifier: GPL-2.0-or-later
#include <iostream>
#include <string>
#include <vector>

#include "tools/puzzle_tool.h"

// Passes the words after the program name to runPuzzleTool, whose result becomes the exit status.
int main(int argc, char** argv) {
  // With argc 0 there is no name to skip, and the range is empty.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zorvana::tools::runPuzzleTool(arguments, std::cout, std::cerr);
}
