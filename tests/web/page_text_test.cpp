// SPDX-License-Identifier: GPL-2.0-or-later
// The text a screen reader finds beside the canvas: the page in view, row by row.
#include "web/page_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvana::web {
namespace {

std::string lineOf(const std::string& text, int row) {
  std::size_t start = 0;
  for (int i = 1; i < row; ++i) start = text.find('\n', start) + 1;
  return text.substr(start, text.find('\n', start) - start);
}

TEST(PageText, TheShownPageIsItsRowsInUtf8WithNoTrailingBlanks) {
  TextScreen screen;
  screen.setTextWidth(40);
  screen.moveCursor(9, 18);
  screen.writeText("\xC9\xCD\xBB Ni\xA4o");  // a frame's corner and line, and an Ñ
  screen.moveCursor(25, 40);
  screen.writeText("X");
  const std::string text = pageTextOf(screen);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kScreenRows);
  EXPECT_EQ(lineOf(text, 1), "");
  EXPECT_EQ(lineOf(text, 9), std::string(17, ' ') + "╔═╗ Niño");
  EXPECT_EQ(lineOf(text, 25), std::string(39, ' ') + "X");
}

TEST(PageText, WhatIsWrittenOnAPageNotInViewIsNotRead) {
  TextScreen screen;
  screen.setTextWidth(40);  // eight pages
  screen.selectPages(1, 0);
  screen.moveCursor(1, 1);
  screen.writeText("hidden");
  EXPECT_EQ(lineOf(pageTextOf(screen), 1), "");
  screen.selectPages(1, 1);
  EXPECT_EQ(lineOf(pageTextOf(screen), 1), "hidden");
}

}  // namespace
}  // namespace zorvana::web
