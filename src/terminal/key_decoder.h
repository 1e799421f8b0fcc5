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
inline const std::string& kUnknownKey = keys::kUnknown;

// How long a lone Esc waits for the rest of a sequence, and how long a sequence that
// has begun may take to arrive in full.
inline constexpr double kEscapeDelay_s = 0.025;
inline constexpr double kSequenceDelay_s = 0.1;

struct KeyBinding {
  std::string sequence;
  std::string key;
};

enum class InputEncoding { Utf8, Bytes };

// The sequences of common terminals, for keys that the terminal's description lacks.
std::vector<KeyBinding> commonKeyBindings();

class KeyDecoder {
 public:
  // Earlier bindings win over later ones with the same sequence.
  KeyDecoder(const std::vector<KeyBinding>& bindings, InputEncoding encoding);

  void feed(std::string_view bytes, double now_s);
  // The next whole key, if one is there by now_s.
  std::optional<std::string> next(double now_s);
  // When a sequence that has begun must be decided, if one has begun.
  [[nodiscard]] std::optional<double> decisionDue_s() const;

 private:
  struct Decoded {
    std::size_t length = 0;
    std::string key;
  };
  [[nodiscard]] std::optional<Decoded> decodeEscape() const;
  [[nodiscard]] std::optional<Decoded> decodeText() const;
  [[nodiscard]] bool isBindingPrefix(std::string_view bytes) const;

  std::map<std::string, std::string, std::less<>> bindings_;
  InputEncoding encoding_;
  std::string pending_;
  double pendingSince_s_ = 0.0;
  double lastFeed_s_ = 0.0;
};

}  // namespace zorvana::terminal
