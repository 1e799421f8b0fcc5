// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the title screen as the pixel renderer draws it, raw RGBA, once with the
// cursor lit and once dark, for the browser test to compare the page's canvas with.
#include <cstdio>
#include <fstream>
#include <string>

#include "pixels/screen_image.h"
#include "support/title_page.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web_title_image FOLDER\n");
    return 2;
  }
  const zorvana::TextScreen title = zorvana::testing::titlePage();
  for (const bool lit : {true, false}) {
    const auto image = zorvana::pixels::renderScreen(title, {.textLit = true, .cursorLit = lit});
    const std::string path =
        std::string(argv[1]) + (lit ? "/title-cursor-lit.rgba" : "/title-cursor-dark.rgba");
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.rgba.data()),  // NOLINT: bytes of the image
              static_cast<std::streamsize>(image.rgba.size()));
    if (!out) {
      std::fprintf(stderr, "web_title_image: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
