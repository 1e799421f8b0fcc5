// SPDX-License-Identifier: GPL-2.0-or-later
// Reads a screenshot of the game's window (a binary PPM of the whole window) as a
// player's eyes would, for the test under a virtual X display:
//
//   screenshot_reader title SHOT.ppm   is it the title screen, pixel for pixel, as the
//                                      pixel renderer draws it at the window's scale?
//   screenshot_reader read SHOT.ppm    the page it shows, read back cell by cell from its
//                                      pixels through the font, then drawn again by the
//                                      renderer and compared with every pixel of the shot
//
// `read` prints "scale S left L top T", "exact yes" or "exact no: ...", "columns C",
// then the 25 rows as UTF-8. Both exit 0 when the shot is exact, 1 when it is not.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/vga_palette.h"
#include "pixels/font.h"
#include "pixels/screen_image.h"
#include "support/scripted_game.h"
#include "window/picture_layout.h"

namespace {

using zorvana::Rgb;
using zorvana::window::kPictureHeight_px;
using zorvana::window::kPictureWidth_px;
using zorvana::window::PictureRect;

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  [[nodiscard]] Rgb at(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

std::optional<Shot> readPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  Shot shot;
  int maximum = 0;
  in >> magic;
  // Comments may stand between the numbers of the header.
  auto number = [&in](int& value) {
    while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
    in >> value;
  };
  if (magic != "P6") return std::nullopt;
  number(shot.width);
  number(shot.height);
  number(maximum);
  in.get();
  if (!in || maximum != 255 || shot.width <= 0 || shot.height <= 0) return std::nullopt;
  shot.rgb.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 3);
  in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
  if (!in) return std::nullopt;
  return shot;
}

Rgb imagePixel(const zorvana::pixels::ScreenImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * kPictureWidth_px + static_cast<std::size_t>(x)) * 4;
  return Rgb{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

// How many pixels of the shot differ from the image magnified into the window as the
// window lays it out, black all round.
long differences(const Shot& shot, const zorvana::pixels::ScreenImage& image) {
  const PictureRect picture = zorvana::window::pictureRectIn(shot.width, shot.height);
  long count = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const int px = x - picture.left_px;
      const int py = y - picture.top_px;
      const bool inside = px >= 0 && py >= 0 && px < picture.width() && py < picture.height();
      const Rgb expected = inside ? imagePixel(image, px / picture.scale, py / picture.scale) : Rgb{};
      if (!(shot.at(x, y) == expected)) ++count;
    }
  }
  return count;
}

int paletteIndex(const Rgb& colour) {
  for (std::size_t i = 0; i < zorvana::kVgaPalette.size(); ++i) {
    if (zorvana::kVgaPalette[i] == colour) return static_cast<int>(i);
  }
  return -1;
}

// The character code of each glyph's pattern; a blank first, so that a cell of one
// colour reads as a blank rather than as code 0 or 255.
std::map<zorvana::pixels::Glyph, int> glyphCodes() {
  std::map<zorvana::pixels::Glyph, int> codes;
  codes.emplace(zorvana::pixels::kFontGlyphs[' '], ' ');
  for (int code = 0; code < 256; ++code)
    codes.emplace(zorvana::pixels::kFontGlyphs[static_cast<std::size_t>(code)], code);
  return codes;
}

// One cell read back: the glyph whose lit pixels are those of one colour, that colour
// its foreground and the other its background. Nothing when no glyph fits.
std::optional<zorvana::Cell> readCell(const zorvana::pixels::ScreenImage& base, int columns, int row,
                                      int column, const std::map<zorvana::pixels::Glyph, int>& codes) {
  const int cellWidth = kPictureWidth_px / columns;
  const int stretch = cellWidth / zorvana::pixels::kGlyphWidth;
  const int left = column * cellWidth;
  const int top = row * zorvana::pixels::kGlyphHeight;
  std::vector<int> colours;
  for (int y = 0; y < zorvana::pixels::kGlyphHeight; ++y) {
    for (int x = 0; x < cellWidth; ++x) {
      const int index = paletteIndex(imagePixel(base, left + x, top + y));
      if (index < 0) return std::nullopt;
      if (std::find(colours.begin(), colours.end(), index) == colours.end()) colours.push_back(index);
    }
  }
  if (colours.size() > 2) return std::nullopt;
  if (colours.size() == 1) {
    // A cell of one colour: a blank on a background (0-7), or a full block in a bright colour.
    zorvana::Cell cell;
    if (colours[0] < 8) {
      cell.attribute.background = static_cast<std::uint8_t>(colours[0]);
    } else {
      cell.code = zorvana::cp437::kFullBlock;
      cell.attribute.foreground = static_cast<std::uint8_t>(colours[0]);
    }
    return cell;
  }
  for (const int foreground : colours) {
    const int background = foreground == colours[0] ? colours[1] : colours[0];
    if (background >= 8) continue;
    zorvana::pixels::Glyph pattern{};
    bool fits = true;
    for (int y = 0; y < zorvana::pixels::kGlyphHeight && fits; ++y) {
      for (int x = 0; x < cellWidth; ++x) {
        const bool lit = paletteIndex(imagePixel(base, left + x, top + y)) == foreground;
        const int glyphX = x / stretch;
        // A doubled glyph shows each of its pixels twice across.
        if (x % stretch != 0) {
          fits = fits && lit == ((pattern[static_cast<std::size_t>(y)] >> (7 - glyphX) & 1U) != 0);
          continue;
        }
        if (lit) pattern[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80U >> glyphX);
      }
    }
    const auto found = codes.find(pattern);
    if (!fits || found == codes.end()) continue;
    zorvana::Cell cell;
    cell.code = static_cast<std::uint8_t>(found->second);
    cell.attribute.foreground = static_cast<std::uint8_t>(foreground);
    cell.attribute.background = static_cast<std::uint8_t>(background);
    return cell;
  }
  return std::nullopt;
}

// The 640x400 picture inside the shot, one pixel for each square of the scale.
zorvana::pixels::ScreenImage unmagnified(const Shot& shot) {
  const PictureRect picture = zorvana::window::pictureRectIn(shot.width, shot.height);
  zorvana::pixels::ScreenImage base;
  for (int y = 0; y < kPictureHeight_px; ++y) {
    for (int x = 0; x < kPictureWidth_px; ++x) {
      const Rgb colour = shot.at(picture.left_px + x * picture.scale, picture.top_px + y * picture.scale);
      const std::size_t i =
          (static_cast<std::size_t>(y) * kPictureWidth_px + static_cast<std::size_t>(x)) * 4;
      base.rgba[i] = colour.red;
      base.rgba[i + 1] = colour.green;
      base.rgba[i + 2] = colour.blue;
      base.rgba[i + 3] = 255;
    }
  }
  return base;
}

int readPage(const Shot& shot) {
  const PictureRect picture = zorvana::window::pictureRectIn(shot.width, shot.height);
  std::cout << "scale " << picture.scale << " left " << picture.left_px << " top " << picture.top_px << "\n";
  const zorvana::pixels::ScreenImage base = unmagnified(shot);
  const auto codes = glyphCodes();
  std::string best;
  long bestDifferences = -1;
  int bestColumns = 0;
  for (const int columns : {40, 80}) {
    zorvana::Page page{};
    std::ostringstream text;
    for (int row = 0; row < zorvana::kScreenRows; ++row) {
      std::string codesOfRow;
      for (int column = 0; column < columns; ++column) {
        const auto cell = readCell(base, columns, row, column, codes);
        page[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
            cell.value_or(zorvana::Cell{});
        codesOfRow += cell ? static_cast<char>(cell->code) : '?';
      }
      text << zorvana::cp437::toUtf8(codesOfRow) << "\n";
    }
    zorvana::pixels::ScreenImage drawn;
    zorvana::pixels::renderPage(page, columns, zorvana::pixels::CursorView{}, zorvana::pixels::BlinkPhase{},
                                drawn);
    const long count = differences(shot, drawn);
    if (bestDifferences < 0 || count < bestDifferences) {
      bestDifferences = count;
      best = text.str();
      bestColumns = columns;
    }
  }
  if (bestDifferences == 0) {
    std::cout << "exact yes\n";
  } else {
    std::cout << "exact no: " << bestDifferences << " pixels differ from the page read back\n";
  }
  std::cout << "columns " << bestColumns << "\n" << best;
  return bestDifferences == 0 ? 0 : 1;
}

int compareWithTitle(const Shot& shot, const std::string& seriesTitle) {
  zorvana::testing::ScriptedGame game;
  game.withPuzzles({{"PLATA", "silver; money"}}).withRecords();
  if (!seriesTitle.empty()) game.game.seriesTitle = seriesTitle;
  game.run();  // no keys: the title screen waits for Esc
  long fewest = -1;
  bool litFewest = true;
  for (const bool cursorLit : {true, false}) {
    const auto image =
        zorvana::pixels::renderScreen(game.screen(), zorvana::pixels::BlinkPhase{true, cursorLit});
    const long count = differences(shot, image);
    if (fewest < 0 || count < fewest) {
      fewest = count;
      litFewest = cursorLit;
    }
  }
  if (fewest == 0) {
    std::cout << "the title screen, pixel for pixel, its cursor " << (litFewest ? "lit" : "dark") << "\n";
    return 0;
  }
  std::cout << fewest << " pixels differ from the title screen\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::string(argv[1]) == "title")) {
    std::cerr << "usage: screenshot_reader title SHOT.ppm [SERIES-TITLE] | read SHOT.ppm\n";
    return 2;
  }
  const std::string command = argv[1];
  const auto shot = readPpm(argv[2]);
  if (!shot) {
    std::cerr << "screenshot_reader: " << argv[2] << " is not a binary PPM\n";
    return 2;
  }
  if (command == "title") return compareWithTitle(*shot, argc == 4 ? argv[3] : "");
  if (command == "read") return readPage(*shot);
  std::cerr << "screenshot_reader: unknown command " << command << "\n";
  return 2;
}
