// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/share_link.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace zorvana::tools {
namespace {

// A character's place is its six-bit value: A is 0, a is 26, 0 is 52, - is 62 and _ is 63. Neither
// & nor # is among them, so the encoded series cannot break up the fragment it stands in.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Raw deflate, with no zlib header or checksum: what a browser's DecompressionStream
// reads as "deflate-raw".
constexpr int kRawWindowBits = -15;
// Weighs memory against speed and size while deflating; inflated needs no matching value.
constexpr int kMemoryLevel = 8;

// Bits wait in the low end of bits until six can be taken; older ones above them are masked off.
// "A" is 01000001: 010000 gives Q, and the 01 left over is filled with zeros to 010000, another Q.
// No = padding is added.
std::string base64url(const std::string& bytes) {
  std::string out;
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : bytes) {
    bits = (bits << 8U) | static_cast<std::uint8_t>(c);
    held += 8;
    while (held >= 6) {
      held -= 6;
      out += kAlphabet[(bits >> static_cast<unsigned>(held)) & 0x3FU];
    }
  }
  if (held > 0) out += kAlphabet[(bits << static_cast<unsigned>(6 - held)) & 0x3FU];
  return out;
}

// The reverse: "QQ" is 16 and 16, twelve bits, of which the top eight give "A" and the last four
// are dropped. Any character outside the alphabet, = included, gives nothing.
std::optional<std::string> fromBase64url(std::string_view text) {
  std::string out;
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : text) {
    const std::size_t value = kAlphabet.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    bits = (bits << 6U) | static_cast<std::uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out += static_cast<char>((bits >> static_cast<unsigned>(held)) & 0xFFU);
    }
  }
  return out;
}

std::string deflated(const std::string& text) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
  // Room for the longest result deflate can give, so one call with Z_FINISH is enough; the string
  // is then cut to the bytes really written.
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));  // NOLINT: zlib's interface
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());  // NOLINT: zlib's interface
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::optional<std::string> inflated(const std::string& bytes, std::size_t mostBytes) {
  z_stream stream{};
  if (inflateInit2(&stream, kRawWindowBits) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));  // NOLINT: zlib's interface
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  std::array<char, 16384> block{};
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(block.data());  // NOLINT: zlib's interface
    stream.avail_out = static_cast<uInt>(block.size());
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(block.data(), block.size() - stream.avail_out);
    // Tested after each block, so a small input that swells enormously is stopped at most one
    // block of 16384 bytes past the limit. With a limit of 20000, the second full block makes
    // 32768 and ends the loop.
    if (out.size() > mostBytes) result = Z_MEM_ERROR;
    if (result == Z_BUF_ERROR && stream.avail_in == 0) break;  // the input ends before the stream does
  }
  inflateEnd(&stream);
  // Only a stream that reached its own end counts: input cut short, damaged or over the limit
  // gives nothing, not the part read so far.
  if (result != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace

std::string shareLink(const std::string& site, const std::string& seriesText, bool inOrder) {
  // Without a # find gives npos, and substr keeps the whole site.
  const std::string address = site.substr(0, site.find('#'));
  return address + "#" + kSeriesField + base64url(deflated(seriesText)) +
         (inOrder ? std::string("&") + kInOrderField : "");
}

std::optional<std::string> seriesOfLink(const std::string& link, std::size_t mostBytes) {
  const std::size_t hash = link.find('#');
  if (hash == std::string::npos) return std::nullopt;
  std::string_view fragment = std::string_view(link).substr(hash + 1);
  // Fields are taken one by one between the & signs, so the series is found before or after
  // order=file. The first series field decides: if it is damaged, no later one is tried.
  while (!fragment.empty()) {
    const std::size_t end = fragment.find('&');
    const std::string_view field = fragment.substr(0, end);
    if (field.starts_with(kSeriesField)) {
      const auto bytes = fromBase64url(field.substr(std::string_view(kSeriesField).size()));
      if (!bytes) return std::nullopt;
      return inflated(*bytes, mostBytes);
    }
    fragment = end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1);
  }
  return std::nullopt;
}

}  // namespace zorvana::tools
