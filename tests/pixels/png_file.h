// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Writes a screen image as a PNG file, so that a failing golden render can be looked at.
#include <string>

#include "pixels/screen_image.h"

namespace zorvana::testing {

// The PNG's bytes: 8-bit RGB, stored without compression (plain and dependency-free).
std::string pngBytes(const pixels::ScreenImage& image);
void writePng(const pixels::ScreenImage& image, const std::string& path);

// A 64-bit FNV-1a hash of the image's pixels, the compact form of a golden render.
std::uint64_t imageHash(const pixels::ScreenImage& image);

}  // namespace zorvana::testing
