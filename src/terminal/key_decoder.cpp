// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/key_decoder.h"

#include <algorithm>
#include <utility>

#include "console/cp437.h"
#include "console/keys.h"
#include "console/pc_keys.h"

namespace zorvana::terminal {
namespace {

constexpr char kEscape = '\x1b';
constexpr std::size_t kLongestSequence = 32;  // a control sequence longer than this is garbage
constexpr std::size_t kLongestString = 256;   // and so is a longer control string

bool inRange(char c, int low, int high) {
  const auto value = static_cast<unsigned char>(c);
  return value >= low && value <= high;
}

// A number of a control sequence's parameters, or -1.
int parameterOf(std::string_view text) {
  if (text.empty() || text.size() > 3) return -1;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<Key> keyOfFinal(char final) {
  switch (final) {
    case 'A':
      return Key::Up;
    case 'B':
      return Key::Down;
    case 'C':
      return Key::Right;
    case 'D':
      return Key::Left;
    case 'H':
      return Key::Home;
    case 'F':
      return Key::End;
    case 'P':
      return Key::F1;
    case 'Q':
      return Key::F2;
    case 'R':
      return Key::F3;
    case 'S':
      return Key::F4;
    default:
      return std::nullopt;
  }
}

std::optional<Key> keyOfNumber(int number) {
  switch (number) {
    case 1:
    case 7:
      return Key::Home;
    case 2:
      return Key::Insert;
    case 3:
      return Key::Delete;
    case 4:
    case 8:
      return Key::End;
    case 5:
      return Key::PageUp;
    case 6:
      return Key::PageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Key::extended(static_cast<std::uint8_t>(Key::F1.scanCode() + number - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Key::extended(static_cast<std::uint8_t>(Key::F6.scanCode() + number - 17));
    case 23:
      return Key::F11;
    case 24:
      return Key::F12;
    default:
      return std::nullopt;
  }
}

// xterm's keys with modifiers: "Esc [ 1 ; m A" and "Esc [ n ; m ~", where m - 1
// holds Shift (1), Alt (2) and Ctrl (4). The PC's key for them is decided where the
// window's and the browser's are.
std::optional<Key> modifiedKey(std::string_view parameters, char final) {
  const std::size_t semicolon = parameters.find(';');
  if (semicolon == std::string_view::npos) return std::nullopt;
  const int number = parameterOf(parameters.substr(0, semicolon));
  const int modifiers = parameterOf(parameters.substr(semicolon + 1)) - 1;
  if (number < 0 || modifiers < 0 || modifiers > 15) return std::nullopt;
  const std::optional<Key> key = final == '~'  ? keyOfNumber(number)
                                 : number == 1 ? keyOfFinal(final)
                                               : std::nullopt;
  if (!key) return std::nullopt;
  // Meta (8) the PC does not have: such a key is none of its keys.
  if ((modifiers & 8) != 0) return Key::Unknown;
  return keys::pcKeyFor(
      *key, {.shift = (modifiers & 1) != 0, .ctrl = (modifiers & 4) != 0, .alt = (modifiers & 2) != 0});
}

}  // namespace

std::vector<KeyBinding> commonKeyBindings() {
  const std::string e = "\x1b";
  return {
      // Cursor keys, normal and application mode.
      {e + "[A", Key::Up},
      {e + "[B", Key::Down},
      {e + "[C", Key::Right},
      {e + "[D", Key::Left},
      {e + "OA", Key::Up},
      {e + "OB", Key::Down},
      {e + "OC", Key::Right},
      {e + "OD", Key::Left},
      {e + "[H", Key::Home},
      {e + "OH", Key::Home},
      {e + "[1~", Key::Home},
      {e + "[7~", Key::Home},
      {e + "[F", Key::End},
      {e + "OF", Key::End},
      {e + "[4~", Key::End},
      {e + "[8~", Key::End},
      {e + "[2~", Key::Insert},
      {e + "[3~", Key::Delete},
      {e + "[5~", Key::PageUp},
      {e + "[6~", Key::PageDown},
      // Function keys of xterm, the VT220 family and the Linux console.
      {e + "OP", Key::F1},
      {e + "OQ", Key::F2},
      {e + "OR", Key::F3},
      {e + "OS", Key::F4},
      {e + "[11~", Key::F1},
      {e + "[12~", Key::F2},
      {e + "[13~", Key::F3},
      {e + "[14~", Key::F4},
      {e + "[15~", Key::F5},
      {e + "[17~", Key::F6},
      {e + "[18~", Key::F7},
      {e + "[19~", Key::F8},
      {e + "[20~", Key::F9},
      {e + "[21~", Key::F10},
      {e + "[23~", Key::F11},
      {e + "[24~", Key::F12},
      {e + "[[A", Key::F1},
      {e + "[[B", Key::F2},
      {e + "[[C", Key::F3},
      {e + "[[D", Key::F4},
      {e + "[[E", Key::F5},
      // The numeric keypad in application mode: with Num Lock off its digits are arrows.
      {e + "Ox", Key::Up},
      {e + "Ot", Key::Left},
      {e + "Ov", Key::Right},
      {e + "Or", Key::Down},
      {e + "Ow", Key::Home},
      {e + "Oy", Key::PageUp},
      {e + "Oq", Key::End},
      {e + "Os", Key::PageDown},
      {e + "Op", Key::Insert},
      {e + "On", Key::Delete},
      {e + "OM", Key::Enter},
      {e + "Ok", Key::plain('+')},
      {e + "Om", Key::plain('-')},
      {e + "Oj", Key::plain('*')},
      {e + "Oo", Key::plain('/')},
  };
}

KeyDecoder::KeyDecoder(const std::vector<KeyBinding>& bindings, InputEncoding encoding, Link link)
    : encoding_(encoding), escapeDelay_s_(link == Link::Remote ? kRemoteEscapeDelay_s : kEscapeDelay_s) {
  for (const KeyBinding& binding : bindings) {
    if (binding.sequence.size() > 1 && binding.sequence[0] == kEscape) {
      bindings_.try_emplace(binding.sequence, binding.key);
    }
  }
}

void KeyDecoder::feed(std::string_view bytes, double now_s) {
  if (bytes.empty()) return;
  const bool loneEscapeWaiting = pending_.size() == 1 && pending_[0] == kEscape;
  if (loneEscapeWaiting && (bytes[0] == '[' || bytes[0] == 'O')) noteSplitSequence(now_s - pendingSince_s_);
  const std::optional<double> givenAlone = std::exchange(escapeGivenAlone_s_, std::nullopt);
  if (pending_.empty() && givenAlone && now_s - *givenAlone < kLateRestWindow_s &&
      startsWithBinding(std::string(1, kEscape).append(bytes))) {
    // The rest of a sequence whose Esc had to be given alone: the Esc is gone, but
    // the rest is still the key that was typed, not letters of its own.
    noteSplitSequence(now_s - *givenAlone);
    pending_.push_back(kEscape);
  }
  if (pending_.empty()) pendingSince_s_ = now_s;
  pending_.append(bytes);
  lastFeed_s_ = now_s;
}

void KeyDecoder::noteSplitSequence(double gap_s) {
  escapeDelay_s_ = std::clamp(2.0 * gap_s + kEscapeDelay_s, escapeDelay_s_, kLongestEscapeDelay_s);
}

std::optional<double> KeyDecoder::decisionDue_s() const {
  if (pending_.empty()) return std::nullopt;
  const bool loneEscape = pending_.size() == 1 && pending_[0] == kEscape;
  return pendingSince_s_ + (loneEscape ? escapeDelay_s_ : std::max(kSequenceDelay_s, 2.0 * escapeDelay_s_));
}

std::optional<Key> KeyDecoder::next(double now_s) {
  if (pending_.empty()) return std::nullopt;
  std::optional<Decoded> decoded = pending_[0] == kEscape ? decodeEscape() : decodeText();
  if (!decoded) {
    // Not complete yet: wait for the rest until its time is up, then decide.
    if (now_s < *decisionDue_s()) return std::nullopt;
    const bool loneEscape = pending_ == std::string(1, kEscape);
    if (loneEscape) escapeGivenAlone_s_ = pendingSince_s_;
    decoded = Decoded{pending_.size(), loneEscape ? Key::Esc : kUnknownKey};
  }
  pending_.erase(0, decoded->length);
  pendingSince_s_ = lastFeed_s_;
  return decoded->key;
}

bool KeyDecoder::startsWithBinding(std::string_view bytes) const {
  for (std::size_t length = std::min(bytes.size(), kLongestSequence); length >= 2; --length) {
    if (bindings_.contains(bytes.substr(0, length))) return true;
  }
  return false;
}

bool KeyDecoder::isBindingPrefix(std::string_view bytes) const {
  const auto it = bindings_.lower_bound(bytes);
  return it != bindings_.end() && it->first.size() > bytes.size() && it->first.starts_with(bytes);
}

std::optional<KeyDecoder::Decoded> KeyDecoder::decodeEscape() const {
  const std::string_view p = pending_;
  for (std::size_t length = std::min(p.size(), kLongestSequence); length >= 2; --length) {
    const auto it = bindings_.find(p.substr(0, length));
    if (it != bindings_.end()) return Decoded{length, it->second};
  }
  if (p.size() == 1 || isBindingPrefix(p)) return std::nullopt;
  const char second = p[1];
  if (second == kEscape) return Decoded{1, Key::Esc};  // Esc, then a sequence of its own
  if (second == '[') {
    // A control sequence: parameters, intermediates, one final byte.
    std::size_t i = 2;
    while (i < p.size() && inRange(p[i], 0x30, 0x3F)) ++i;
    while (i < p.size() && inRange(p[i], 0x20, 0x2F)) ++i;
    if (i == p.size()) {
      if (i >= kLongestSequence) return Decoded{i, kUnknownKey};  // no end in sight: garbage
      return std::nullopt;
    }
    if (inRange(p[i], 0x40, 0x7E)) {
      const std::optional<Key> key = modifiedKey(p.substr(2, i - 2), p[i]);
      return Decoded{i + 1, key.value_or(kUnknownKey)};
    }
    return Decoded{i, kUnknownKey};  // broken off by a byte that has no place in it
  }
  if (second == 'O') {
    if (p.size() < 3) return std::nullopt;
    return Decoded{3, kUnknownKey};
  }
  if (second == ']' || second == 'P' || second == '_' || second == '^') {
    // A control string, ended by BEL or by Esc and backslash.
    for (std::size_t i = 2; i < p.size() && i < kLongestString; ++i) {
      if (p[i] == '\a') return Decoded{i + 1, kUnknownKey};
      if (p[i] == kEscape && i + 1 < p.size()) return Decoded{p[i + 1] == '\\' ? i + 2 : i, kUnknownKey};
    }
    if (p.size() >= kLongestString) return Decoded{p.size(), kUnknownKey};
    return std::nullopt;
  }
  return Decoded{2, kUnknownKey};  // Alt and a key
}

std::optional<KeyDecoder::Decoded> KeyDecoder::decodeText() const {
  const std::string_view p = pending_;
  const auto lead = static_cast<unsigned char>(p[0]);
  if (lead < 0x80) {
    if (lead == 0) return Decoded{1, kUnknownKey};          // a lone NUL would look like half an extended key
    if (lead == 0x7F) return Decoded{1, Key::plain('\b')};  // Backspace, as the PC gives it
    return Decoded{1, Key::plain(static_cast<char>(lead))};
  }
  if (encoding_ == InputEncoding::Bytes) return Decoded{1, kUnknownKey};
  std::size_t length = 0;
  char32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07U;
  } else {
    return Decoded{1, kUnknownKey};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= p.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(p[i]);
    if ((next & 0xC0U) != 0x80U) return Decoded{i, kUnknownKey};
    value = (value << 6U) | (next & 0x3FU);
  }
  // A character of the PC set arrives as its code, as a PC keyboard with that code page gives it.
  const int code = cp437::fromUnicode(value);
  if (code <= 0) return Decoded{length, kUnknownKey};
  return Decoded{length, Key::plain(static_cast<char>(code))};
}

}  // namespace zorvana::terminal
