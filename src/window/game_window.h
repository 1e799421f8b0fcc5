#pragma once
// The desktop window that shows the PC's screen: an SDL window whose picture is the
// 640x400 image magnified by a whole number, centred on black, switched to the whole
// screen and back on request.
#include <cstdint>
#include <span>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace zorvana::window {

class GameWindow {
 public:
  // Opens the window at the largest whole magnification that fits the desktop;
  // throws NoWindow when SDL cannot.
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Shows a 640x400 image, four bytes a pixel (red, green, blue, alpha), row by row.
  void show(std::span<const std::uint8_t> rgba);
  // Draws the last image again, for a window that was resized or uncovered.
  void repaint();
  void toggleFullscreen();
  [[nodiscard]] std::uint32_t windowId() const;

 private:
  void draw();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool hasImage_ = false;
};

}  // namespace zorvana::window
