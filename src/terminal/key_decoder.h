// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Turns the bytes a terminal sends into the game's keys. Known sequences become their
// keys; any other escape sequence, however long, becomes one unknown key, so that no
// part of it can pass for a key of the game (the final "A" of an unknown sequence
// is not the letter A). A lone Esc is told apart from the start of a sequence by
// time, which the caller passes in.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace zorvana::terminal {

// Any sequence that is not a key of the game.
inline constexpr Key kUnknownKey = Key::Unknown;

// How long a lone Esc waits for the rest of a sequence, and how long a sequence that
// has begun may take to arrive in full. Over a remote link the pieces of a sequence
// arrive further apart; once a sequence has been seen to arrive split, the wait
// grows for the rest of the run, to twice the gap seen and a local wait more, up to
// the longest.
inline constexpr double kEscapeDelay_s = 0.025;
inline constexpr double kRemoteEscapeDelay_s = 0.15;
inline constexpr double kLongestEscapeDelay_s = 0.4;
inline constexpr double kSequenceDelay_s = 0.1;
// The rest of a sequence that arrives this soon after its Esc was given alone is
// still taken for the rest of that sequence.
inline constexpr double kLateRestWindow_s = 1.0;

enum class Link { Local, Remote };

struct KeyBinding {
  std::string sequence;
  Key key;
};

enum class InputEncoding { Utf8, Bytes };

// The sequences of common terminals, for keys that the terminal's description lacks.
std::vector<KeyBinding> commonKeyBindings();

class KeyDecoder {
 public:
  // Earlier bindings win over later ones with the same sequence.
  KeyDecoder(const std::vector<KeyBinding>& bindings, InputEncoding encoding, Link link = Link::Local);

  void feed(std::string_view bytes, double now_s);
  // The next whole key, if one is there by now_s.
  std::optional<Key> next(double now_s);
  // When a sequence that has begun must be decided, if one has begun.
  [[nodiscard]] std::optional<double> decisionDue_s() const;
  // How long a lone Esc waits now.
  [[nodiscard]] double escapeDelay_s() const { return escapeDelay_s_; }

 private:
  struct Decoded {
    std::size_t length = 0;
    Key key;
  };
  [[nodiscard]] std::optional<Decoded> decodeEscape() const;
  [[nodiscard]] std::optional<Decoded> decodeText() const;
  [[nodiscard]] bool isBindingPrefix(std::string_view bytes) const;
  [[nodiscard]] bool startsWithBinding(std::string_view bytes) const;
  void noteSplitSequence(double gap_s);

  std::map<std::string, Key, std::less<>> bindings_;
  InputEncoding encoding_;
  std::string pending_;
  double pendingSince_s_ = 0.0;
  double lastFeed_s_ = 0.0;
  double escapeDelay_s_;
  // When a lone Esc was given for want of the rest, the time it arrived.
  std::optional<double> escapeGivenAlone_s_;
};

}  // namespace zorvana::terminal
