#include "window/game_window.h"

#include <SDL.h>

#include <string>

#include "window/picture_layout.h"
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

}  // namespace

GameWindow::GameWindow() {
  // Pixels are copied, never blended or smoothed: the picture stays crisp at any scale.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A still puzzle is no film: the desktop keeps its screen saver and its compositor.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failWith("cannot open a window");
  const int scale = startScale();
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kPictureWidth_px * scale,
                             kPictureHeight_px * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) failWith("cannot open a window");
  SDL_SetWindowMinimumSize(window_, kPictureWidth_px, kPictureHeight_px);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) failWith("cannot draw in the window");
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kPictureWidth_px,
                               kPictureHeight_px);
  if (texture_ == nullptr) failWith("cannot draw in the window");
  // Every key arrives as a key press; no text input method stands between.
  SDL_StopTextInput();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

GameWindow::~GameWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The sound, which shares SDL, lets go of it before the window does.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

void GameWindow::show(std::span<const std::uint8_t> rgba) {
  SDL_UpdateTexture(texture_, nullptr, rgba.data(), kPictureWidth_px * kBytesPerPixel);
  hasImage_ = true;
  draw();
}

void GameWindow::repaint() {
  draw();
}

void GameWindow::draw() {
  int width_px = 0;
  int height_px = 0;
  SDL_GetRendererOutputSize(renderer_, &width_px, &height_px);
  SDL_RenderClear(renderer_);
  if (hasImage_) {
    const PictureRect picture = pictureRectIn(width_px, height_px);
    const SDL_Rect target{picture.left_px, picture.top_px, picture.width_px(), picture.height_px()};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

void GameWindow::toggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  draw();
}

std::uint32_t GameWindow::windowId() const {
  return SDL_GetWindowID(window_);
}

}  // namespace zorvana::window
