// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Just enough of a terminal to know what a program has drawn: cursor addressing and
// moves, clearing, and UTF-8 characters; colours and modes are passed over.
#include <string>
#include <string_view>
#include <vector>

class ScreenModel {
 public:
  ScreenModel(int rows = 25, int columns = 80);
  // Bytes as the program sent them, in pieces of any size.
  void feed(std::string_view bytes);
  // The character at a cell, from 0, as UTF-8.
  [[nodiscard]] const std::string& at(int row, int column) const;
  // Everything on the screen in reading order, without its blanks.
  [[nodiscard]] std::string letters() const;
  // The screen as lines of text, for a report of what went wrong.
  [[nodiscard]] std::string rows() const;

 private:
  // Takes one control or character at `i`; false when it is not complete yet.
  bool take(std::string_view data, std::size_t& i);
  void control(std::string_view parameters, char final);
  void put(std::string character);

  int rows_;
  int columns_;
  std::vector<std::string> cells_;
  int row_ = 0;
  int column_ = 0;
  std::string pending_;
};
