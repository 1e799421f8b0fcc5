// SPDX-License-Identifier: GPL-2.0-or-later
// Whole screens of the game rendered to pixels and compared with a stored hash. On
// a mismatch the image is written as a PNG beside the test, to be looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "pixels/screen_image.h"
#include "png_file.h"
#include "support/scripted_game.h"
#include "support/title_page.h"

namespace zorvana::testing {
namespace {

constexpr pixels::BlinkPhase kAllLit{.textLit = true, .cursorLit = true};

void expectGolden(const pixels::ScreenImage& image, std::uint64_t expectedHash, const std::string& name) {
  const std::uint64_t hash = imageHash(image);
  if (hash == expectedHash) return;
  const std::string path = std::filesystem::absolute(name + ".actual.png").string();
  writePng(image, path);
  ADD_FAILURE() << name << ": the render differs (hash 0x" << std::hex << hash << "); see " << path;
}

TEST(GoldenRender, TitleScreen) {
  const TextScreen title = titlePage();
  ASSERT_EQ(title.width(), 80);
  expectGolden(pixels::renderScreen(title, kAllLit), 0x6318cd502d0a9eefULL, "title-screen");
}

TEST(GoldenRender, PlayScreenWhenPlayBegins) {
  ScriptedGame g;
  g.withPuzzles({{"HOLAS", "hello"}}).withRecords();
  g.startFirstPuzzle();
  g.run();
  ASSERT_TRUE(g.scriptEnded);
  ASSERT_EQ(g.screen().width(), 40);
  expectGolden(pixels::renderScreen(g.screen(), kAllLit), 0xcce89f4778232071ULL, "play-screen");
}

}  // namespace
}  // namespace zorvana::testing
