// SPDX-License-Identifier: GPL-2.0-or-later
#include "png_file.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace zorvana::testing {
namespace {

// Encodes a screen image as PNG bytes, writes them to disk, and separately hashes the raw pixels.
// pngBytes flattens the image into rows, wraps them in a stored zlib stream, and frames header and
// stream as chunks that each end in a CRC-32. The hash reads image.rgba directly, so it does not
// depend on the PNG encoding.
std::uint32_t crc32(const std::string& bytes, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc ^= static_cast<std::uint8_t>(bytes[i]);
    // The mask is all ones when the low bit is set and zero otherwise, which applies the
    // polynomial without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1U) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFFU));
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is appended, because the CRC covers the type and data but not the
  // length.
  const std::size_t typeAt = out.size();
  out += type;
  out += data;
  appendBigEndian(out, crc32(out, typeAt));
}

// A zlib stream of stored deflate blocks, at most 65535 bytes each.
std::string storedZlib(const std::string& raw) {
  std::string out = "\x78\x01";
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char c : raw) {
    a = (a + static_cast<std::uint8_t>(c)) % 65521U;
    b = (b + a) % 65521U;
  }
  std::size_t at = 0;
  // The body runs once even for empty input, so a final block always exists. 70000 bytes give
  // blocks of 65535 and 4465, and only the second is flagged final.
  do {
    const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
    out.push_back(at + length == raw.size() ? '\x01' : '\x00');
    const auto len = static_cast<std::uint16_t>(length);
    const auto nlen = static_cast<std::uint16_t>(~len);
    for (const std::uint16_t v : {len, nlen}) {
      out.push_back(static_cast<char>(v & 0xFFU));
      out.push_back(static_cast<char>(v >> 8U));
    }
    out.append(raw, at, length);
    at += length;
  } while (at < raw.size());
  // The checksum is big-endian, unlike the little-endian block lengths above.
  appendBigEndian(out, (b << 16U) | a);
  return out;
}

}  // namespace

std::string pngBytes(const pixels::ScreenImage& image) {
  std::string raw;
  for (int y = 0; y < image.height; ++y) {
    raw.push_back('\0');  // no filter
    for (int x = 0; x < image.width; ++x) {
      const Rgb colour = image.pixel(x, y);
      // Alpha is dropped here, though imageHash still covers it.
      raw += {static_cast<char>(colour.red), static_cast<char>(colour.green), static_cast<char>(colour.blue)};
    }
  }
  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(image.width));
  appendBigEndian(header, static_cast<std::uint32_t>(image.height));
  // The explicit length keeps the zero bytes, which would otherwise end the string.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", storedZlib(raw));
  appendChunk(png, "IEND", "");
  return png;
}

void writePng(const pixels::ScreenImage& image, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << pngBytes(image);
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::uint64_t imageHash(const pixels::ScreenImage& image) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const std::uint8_t byte : image.rgba) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  }
  return hash;
}

}  // namespace zorvana::testing
