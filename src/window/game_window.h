// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The desktop window that shows the PC's screen: the 640x400 picture magnified by a
// whole number, centred on black, switched to the whole screen and back on request.
// Drawn by the program into the window's own pixels, only where the picture changed:
// no graphics driver is started for a picture that changes a few cells a second.
#include <cstdint>
#include <span>
#include <vector>

#include "pixels/picture_changes.h"

struct SDL_Window;
struct SDL_Surface;

namespace zorvana::window {

using pixels::PixelRect;

class GameWindow {
 public:
  // Opens the window at the largest whole magnification that fits the desktop;
  // throws NoWindow when SDL cannot.
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Shows a 640x400 picture, four bytes a pixel (red, green, blue, alpha), row by row,
  // known to differ from the one shown only inside `parts`: nothing else is compared,
  // copied or drawn. The first picture is drawn whole.
  void showParts(std::span<const std::uint8_t> rgba, std::span<const PixelRect> parts);
  // Draws the whole window again, for a window that was resized or uncovered.
  void repaint();
  void toggleFullscreen();

 private:
  void drawAll();
  // Draws these parts of the picture, magnified, into the window's pixels; false when
  // the window has no pixels to draw into now.
  bool drawPicture(SDL_Surface* surface, std::span<const PixelRect> parts);
  // The same through SDL, for windows of other than four bytes a pixel.
  void blitPicture(SDL_Surface* surface);

  SDL_Window* window_ = nullptr;
  std::vector<std::uint8_t> picture_;  // what the window shows, 640x400 RGBA; empty before the first
};

}  // namespace zorvana::window
