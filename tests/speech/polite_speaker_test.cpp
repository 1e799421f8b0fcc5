// SPDX-License-Identifier: GPL-2.0-or-later
// The game's lines as the speech service is asked to say them: queued one after the
// other, and what is still being said cut off only by a key of the player's.
#include "speech/polite_speaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zorvana::speech {
namespace {

// What the service is asked, in order: a line as itself, a cut-off as "<stop>".
class RecordedOutput final : public SpeechOutput {
 public:
  explicit RecordedOutput(std::vector<std::string>& asked) : asked_(asked) {}
  void say(const std::string& words) override { asked_.push_back(words); }
  void stop() override { asked_.emplace_back("<stop>"); }

 private:
  std::vector<std::string>& asked_;
};

// A step: a line the game says, or "<key>" for a key of the player's.
std::vector<std::string> askedFor(const std::vector<std::string>& steps) {
  std::vector<std::string> asked;
  PoliteSpeaker speaker(std::make_unique<RecordedOutput>(asked));
  for (const std::string& step : steps) {
    if (step == "<key>") {
      speaker.playerActed();
    } else {
      speaker.say(step);
    }
  }
  return asked;
}

TEST(PoliteSpeaker, LinesWaitForEachOtherUnlessTheSecondAnswersANewKey) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    std::vector<std::string> asked;
  };
  const std::vector<Case> cases = {
      {"the lines of one key follow each other",
       {"<key>", "S moved left; count 29; solved: BESOS", "Well done!"},
       {"<stop>", "S moved left; count 29; solved: BESOS", "Well done!"}},
      {"lines that come with no key never cut one off",
       {"Zorvana Letter Box", "scrambling word", "type F7 to start"},
       {"Zorvana Letter Box", "scrambling word", "type F7 to start"}},
      {"a move cuts off the count before it",
       {"<key>", "B moved down; count 1", "<key>", "O moved left; count 2"},
       {"<stop>", "B moved down; count 1", "<stop>", "O moved left; count 2"}},
      {"keys that say nothing cut off once, at the next line",
       {"the box: B E S / blank O S", "<key>", "<key>", "<key>", "no tile can move down"},
       {"the box: B E S / blank O S", "<stop>", "no tile can move down"}},
      {"an empty line is not said, and keeps the key for the next",
       {"type F7 to start", "<key>", "", "the box: B E S / blank O S"},
       {"type F7 to start", "<stop>", "the box: B E S / blank O S"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(askedFor(c.steps), c.asked) << c.what;
  }
}

}  // namespace
}  // namespace zorvana::speech
