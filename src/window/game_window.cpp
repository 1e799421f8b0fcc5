// SPDX-License-Identifier: GPL-2.0-or-later
#include "window/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "window/display_watch.h"
#include "window/picture_layout.h"
#include "window/signal_quits.h"
#include "window/window_closed.h"

namespace zorvana::window {
namespace {

constexpr const char* kWindowTitle = "Zorvana Letter Box";
constexpr int kBytesPerPixel = 4;

[[noreturn]] void failWith(const char* what) {
  throw NoWindow(std::string(what) + ": " + SDL_GetError());
}

int startScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return startScaleFor(usable.w, usable.h);
}

// The window's pixel value of each colour met so far; the PC has sixteen.
class ColourCache {
 public:
  explicit ColourCache(const SDL_PixelFormat* format) : format_(format) {}
  Uint32 valueOf(const std::uint8_t* rgba) {
    const Uint32 key = static_cast<Uint32>(rgba[0]) << 16U | static_cast<Uint32>(rgba[1]) << 8U | rgba[2];
    if (key != lastKey_ || !known_) {
      lastKey_ = key;
      lastValue_ = SDL_MapRGB(format_, rgba[0], rgba[1], rgba[2]);
      known_ = true;
    }
    return lastValue_;
  }

 private:
  const SDL_PixelFormat* format_;
  Uint32 lastKey_ = 0;
  Uint32 lastValue_ = 0;
  bool known_ = false;
};

}  // namespace

GameWindow::GameWindow() {
  // A still puzzle is no film: the desktop keeps its screen saver and its compositor.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failWith("cannot open a window");
  quitOnEndingSignals();
  // On X11 the window's pixels are the program's to write, shared with the X server,
  // with no graphics driver behind them. Elsewhere (Wayland) SDL has no such pixels and
  // puts them in a texture of its own.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11")
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const int scale = startScale();
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kPictureWidth_px * scale, kPictureHeight_px * scale, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) failWith("cannot open a window");
  watchDisplay(window_);
  SDL_SetWindowMinimumSize(window_, kPictureWidth_px, kPictureHeight_px);
  if (SDL_GetWindowSurface(window_) == nullptr) failWith("cannot draw in the window");
  // Every key arrives as a key press; no text input method stands between.
  SDL_StopTextInput();
  drawAll();
}

GameWindow::~GameWindow() {
  // A window or display that has gone can be asked nothing more (Xlib, given back its
  // own handlers, would end the program over the errors); the program is ending.
  if (displayLoss() != DisplayLoss::Intact) return;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The sound, which shares SDL, lets go of it before the window does.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

void GameWindow::showParts(std::span<const std::uint8_t> rgba, std::span<const PixelRect> parts) {
  // The first picture is drawn whole.
  if (picture_.size() != rgba.size()) {
    picture_.assign(rgba.begin(), rgba.end());
    drawAll();
    return;
  }
  if (parts.empty()) return;
  for (const PixelRect& part : parts) {
    for (int y = part.top_px; y < part.top_px + part.height_px; ++y) {
      const std::size_t offset =
          (static_cast<std::size_t>(y) * kPictureWidth_px + static_cast<std::size_t>(part.left_px)) *
          kBytesPerPixel;
      std::memcpy(picture_.data() + offset, rgba.data() + offset,
                  static_cast<std::size_t>(part.width_px) * kBytesPerPixel);
    }
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  if (!drawPicture(surface, parts)) {
    drawAll();
    return;
  }
  const PictureRect picture = pictureRectIn(surface->w, surface->h);
  std::vector<SDL_Rect> updated;
  updated.reserve(parts.size());
  for (const PixelRect& part : parts) {
    updated.push_back(SDL_Rect{picture.left_px + part.left_px * picture.scale,
                               picture.top_px + part.top_px * picture.scale, part.width_px * picture.scale,
                               part.height_px * picture.scale});
  }
  SDL_UpdateWindowSurfaceRects(window_, updated.data(), static_cast<int>(updated.size()));
}

void GameWindow::repaint() {
  drawAll();
}

void GameWindow::drawAll() {
  // Asked anew each time: a resized window has new pixels.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  const std::array<PixelRect, 1> whole = {PixelRect{0, 0, kPictureWidth_px, kPictureHeight_px}};
  if (!picture_.empty() && !drawPicture(surface, whole)) blitPicture(surface);
  SDL_UpdateWindowSurface(window_);
}

bool GameWindow::drawPicture(SDL_Surface* surface, std::span<const PixelRect> parts) {
  if (surface->format->BytesPerPixel != kBytesPerPixel) return false;
  const PictureRect picture = pictureRectIn(surface->w, surface->h);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  ColourCache colours(surface->format);
  auto* const pixels = static_cast<std::uint8_t*>(surface->pixels);
  std::vector<Uint32> line;
  for (const PixelRect& part : parts) {
    line.resize(static_cast<std::size_t>(part.width_px) * static_cast<std::size_t>(picture.scale));
    for (int y = part.top_px; y < part.top_px + part.height_px; ++y) {
      // One magnified line of the part, then copied onto each window line it covers.
      const std::size_t sourcePixel =
          static_cast<std::size_t>(y) * kPictureWidth_px + static_cast<std::size_t>(part.left_px);
      const std::uint8_t* source = picture_.data() + sourcePixel * kBytesPerPixel;
      for (int x = 0; x < part.width_px; ++x) {
        const Uint32 value = colours.valueOf(source + static_cast<std::size_t>(x) * kBytesPerPixel);
        std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(x) * picture.scale, picture.scale, value);
      }
      const int left_px = picture.left_px + part.left_px * picture.scale;
      for (int copy = 0; copy < picture.scale; ++copy) {
        const int windowY = picture.top_px + y * picture.scale + copy;
        if (windowY < 0 || windowY >= surface->h) continue;
        // A window narrower than the picture shows its middle: only what falls inside is written.
        const int first = std::max(0, -left_px);
        const int last = std::min(static_cast<int>(line.size()), surface->w - left_px);
        if (first >= last) continue;
        std::uint8_t* target = pixels +
                               static_cast<std::size_t>(windowY) * static_cast<std::size_t>(surface->pitch) +
                               static_cast<std::size_t>(left_px + first) * kBytesPerPixel;
        std::memcpy(target, line.data() + first, static_cast<std::size_t>(last - first) * kBytesPerPixel);
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

void GameWindow::blitPicture(SDL_Surface* surface) {
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(picture_.data(), kPictureWidth_px, kPictureHeight_px, 32,
                                         kPictureWidth_px * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
  if (source == nullptr) return;
  const PictureRect picture = pictureRectIn(surface->w, surface->h);
  SDL_Rect target{picture.left_px, picture.top_px, picture.width(), picture.height()};
  SDL_BlitScaled(source, nullptr, surface, &target);
  SDL_FreeSurface(source);
}

void GameWindow::toggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  drawAll();
}

}  // namespace zorvana::window
