// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/golden_page.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/screen_text.h"

namespace zorvana::testing {
namespace {

// Checks a shown page against a golden one, layer by layer, and reports each row that differs. The
// golden text and colour strings are first cut into full rows of glyphs, so that every cell is one
// entry however many UTF-8 bytes it takes. The wildcards are then replaced by what the screen
// shows, which leaves plain string comparisons. Foreground letters share one map for the whole
// page, and that map, turned into colour numbers, is the result.
constexpr int kRows = 25;

// The rows of a fixture, each filled to `width` glyphs with `filler`.
std::vector<std::vector<std::string>> rowsOf(std::string_view fixture, int width, const char* filler) {
  if (!fixture.empty() && fixture.front() == '\n') fixture.remove_prefix(1);
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (static_cast<int>(rows.size()) < kRows) {
    std::vector<std::string> glyphs;
    // Past the last line `start` is the size plus one, so the remaining rows get no glyphs and
    // become pure filler. An empty fixture gives one empty line and 24 such rows.
    if (start <= fixture.size()) {
      std::size_t end = fixture.find('\n', start);
      if (end == std::string_view::npos) end = fixture.size();
      for (std::size_t i = start; i < end;) {
        std::size_t length = 1;  // UTF-8: a lead byte and its continuation bytes
        while (i + length < end && (static_cast<unsigned char>(fixture[i + length]) & 0xC0U) == 0x80U)
          ++length;
        glyphs.emplace_back(fixture.substr(i, length));
        i += length;
      }
      start = end + 1;
    }
    EXPECT_LE(static_cast<int>(glyphs.size()), width) << "fixture row " << rows.size() + 1 << " is too long";
    // This also cuts a row that is too long, so after the failure above every row still has
    // exactly `width` cells.
    glyphs.resize(static_cast<std::size_t>(width), filler);
    rows.push_back(std::move(glyphs));
  }
  // A line break after row 25 is allowed, since `start` then equals the size; anything beyond it
  // leaves `start` smaller.
  EXPECT_GE(start, fixture.size()) << "the fixture has more than " << kRows << " rows";
  return rows;
}

std::vector<std::string> glyphsOf(const std::string& utf8) {
  std::vector<std::string> glyphs;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0U) == 0x80U && !glyphs.empty()) {
      glyphs.back() += c;
    } else {
      glyphs.emplace_back(1, c);
    }
  }
  return glyphs;
}

std::string joined(const std::vector<std::string>& glyphs) {
  std::string text;
  for (const std::string& glyph : glyphs) text += glyph;
  return text;
}

// Colours of a layer with the wildcards and the letters of one colour each resolved
// against what is shown; the letters found are kept in `letters`.
std::string resolved(const std::vector<std::string>& expected, const std::string& shown,
                     std::map<char, char>& letters) {
  std::string layer;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const char want = expected[i][0];
    const char have = i < shown.size() ? shown[i] : ' ';
    if (want == '?') {
      layer += have;
    } else if (want >= 'G' && want <= 'Z') {
      // emplace keeps an earlier binding, so the first cell with a letter fixes its colour. With
      // "GG" against "4a", G becomes 4, the wanted layer is "44" and the second cell differs.
      layer += letters.emplace(want, have).first->second;
    } else {
      layer += want;
    }
  }
  return layer;
}

// The place in the string is the colour: 'c' gives 12, 'g' gives 16 and 'v' gives 31. Any other
// character gives -1, such as the blank a letter takes beyond the end of a shown row.
int colourOfDigit(char digit) {
  const std::string steady = "0123456789abcdef";
  const std::string blinking = "ghijklmnopqrstuv";
  if (const auto at = steady.find(digit); at != std::string::npos) return static_cast<int>(at);
  if (const auto at = blinking.find(digit); at != std::string::npos) return static_cast<int>(at) + 16;
  return -1;
}

// The page as the three layers side by side, for the message of a failed comparison.
std::string dump(const TextScreen& screen, int page) {
  std::ostringstream out;
  out << "page " << page << " as shown (text | foreground | background):\n";
  for (int row = 1; row <= kRows; ++row) {
    out << (row < 10 ? " " : "") << row << " " << rowText(screen, page, row) << " | "
        << foregroundRow(screen, page, row) << " | " << backgroundRow(screen, page, row) << "\n";
  }
  return out.str();
}

}  // namespace

std::map<char, int> expectPage(const TextScreen& screen, int page, const GoldenPage& golden) {
  const int width = screen.width();
  const auto text = rowsOf(golden.text, width, " ");
  const auto foreground = rowsOf(golden.foreground, width, "7");
  const auto background = rowsOf(golden.background, width, "0");
  std::map<char, char> letters;
  bool differs = false;
  for (int row = 1; row <= kRows; ++row) {
    const auto r = static_cast<std::size_t>(row - 1);
    const std::vector<std::string> shownText = glyphsOf(rowText(screen, page, row));
    std::vector<std::string> wantedText = text[r];
    for (std::size_t i = 0; i < wantedText.size() && i < shownText.size(); ++i) {
      // The wildcard takes the shown glyph and so can't differ; a real question mark can't be
      // demanded.
      if (wantedText[i] == "?") wantedText[i] = shownText[i];
    }
    const auto compare = [&](const std::string& wanted, const std::string& shown, const char* layer) {
      EXPECT_EQ(shown, wanted) << layer << " of row " << row;
      // EXPECT_EQ lets the test go on, so all rows are compared before the page is printed once.
      differs = differs || shown != wanted;
    };
    compare(joined(wantedText), joined(shownText), "text");
    if (!golden.foreground.empty()) {
      const std::string shown = foregroundRow(screen, page, row);
      compare(resolved(foreground[r], shown, letters), shown, "foreground");
    }
    if (!golden.background.empty()) {
      const std::string shown = backgroundRow(screen, page, row);
      std::map<char, char> none;
      compare(resolved(background[r], shown, none), shown, "background");
    }
  }
  if (differs) ADD_FAILURE() << dump(screen, page);
  std::map<char, int> colours;
  for (const auto& [letter, digit] : letters) colours[letter] = colourOfDigit(digit);
  return colours;
}

}  // namespace zorvana::testing
