// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen_model.h"

#include <algorithm>
#include <cstdlib>

// Turns a terminal's byte stream into a grid of cells, one UTF-8 string each, stored row after
// row. Bytes enter through feed, which has take consume one item at a time; take hands control
// sequences to control and characters to put, and these share the cursor. The readers leave grid
// and cursor alone.
ScreenModel::ScreenModel(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), " ") {}

const std::string& ScreenModel::at(int row, int column) const {
  return cells_[(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_)) +
                static_cast<std::size_t>(column)];
}

std::string ScreenModel::letters() const {
  std::string text;
  // Rows run together too, so a search must leave spaces out: "to start" is found as "tostart".
  for (const std::string& cell : cells_) {
    if (cell != " ") text += cell;
  }
  return text;
}

std::string ScreenModel::rows() const {
  std::string text;
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) text += at(row, column);
    text += '\n';
  }
  return text;
}

void ScreenModel::feed(std::string_view bytes) {
  // An item cut off by the end of a read waits in pending_: "ESC[1" and then "0;5H" are taken as
  // one cursor move.
  const std::string data = pending_ + std::string(bytes);
  std::size_t i = 0;
  while (i < data.size() && take(data, i)) {
  }
  pending_ = data.substr(i);
}

bool ScreenModel::take(std::string_view data, std::size_t& i) {
  const auto c = static_cast<unsigned char>(data[i]);
  if (c == 0x1b) {
    if (i + 1 >= data.size()) return false;
    const char kind = data[i + 1];
    if (kind == '[') {
      std::size_t end = i + 2;
      while (end < data.size() && (data[end] < 0x40 || data[end] > 0x7e)) ++end;
      if (end >= data.size()) return false;
      control(data.substr(i + 2, end - i - 2), data[end]);
      i = end + 1;
    } else if (kind == '(' || kind == ')') {
      // The byte after the bracket belongs to the sequence; left behind, it would be drawn as a
      // character.
      if (i + 2 >= data.size()) return false;
      i += 3;
    } else {
      i += 2;
    }
    return true;
  }
  if (c < 0x20) {
    if (c == '\b') column_ = std::max(0, column_ - 1);
    if (c == '\r') column_ = 0;
    if (c == '\n') row_ = std::min(rows_ - 1, row_ + 1);
    ++i;
    return true;
  }
  // The lead byte gives the length: 0xE2 means three bytes, which together fill one cell.
  const std::size_t length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
  if (i + length > data.size()) return false;
  put(std::string(data.substr(i, length)));
  i += length;
  return true;
}

void ScreenModel::control(std::string_view parameters, char final) {
  const std::string text(parameters);
  const int first = text.empty() || text[0] == '?' ? 0 : std::atoi(text.c_str());
  const std::size_t semicolon = text.find(';');
  const int second = semicolon == std::string::npos ? 0 : std::atoi(text.c_str() + semicolon + 1);
  const int count = std::max(1, first);
  switch (final) {
    case 'H':
    case 'f':
      // Positions count from 1 and a missing one means 1: "10;5" gives row 9, column 4, and no
      // parameters the top left.
      row_ = std::clamp(std::max(1, first) - 1, 0, rows_ - 1);
      column_ = std::clamp(std::max(1, second) - 1, 0, columns_ - 1);
      break;
    case 'C':
      column_ = std::min(columns_ - 1, column_ + count);
      break;
    case 'D':
      column_ = std::max(0, column_ - count);
      break;
    case 'J':
      if (first == 2) std::fill(cells_.begin(), cells_.end(), " ");
      break;
    default:
      break;
  }
}

void ScreenModel::put(std::string character) {
  if (row_ < rows_ && column_ < columns_) {
    cells_[(static_cast<std::size_t>(row_) * static_cast<std::size_t>(columns_)) +
           static_cast<std::size_t>(column_)] = std::move(character);
  }
  // The column may rest one past the last cell, where further characters are dropped, not wrapped,
  // until the cursor moves back.
  column_ = std::min(columns_, column_ + 1);
}
