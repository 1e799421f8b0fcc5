// SPDX-License-Identifier: GPL-2.0-or-later
// Bytes from the terminal as the game's keys: known sequences, a lone Esc told from a
// sequence by time, and unknown input that must come as one harmless key.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "support/key_names.h"

namespace zorvana::terminal {
namespace {

// Readable names for keys and bytes, so that a failure says which key came instead.
std::string nameOf(Key key) {
  return keyName(key);
}
std::string nameOf(const std::string& bytes) {
  std::string name;
  for (const char c : bytes) name += "<" + std::to_string(static_cast<unsigned char>(c)) + ">";
  return name;
}

// Feeds all bytes at once at t = 0 and takes every key by `at_s`.
std::vector<std::string> decodeAll(KeyDecoder& decoder, const std::string& bytes, double at_s = 1.0) {
  decoder.feed(bytes, 0.0);
  std::vector<std::string> keys;
  while (auto key = decoder.next(at_s)) keys.push_back(nameOf(*key));
  return keys;
}

KeyDecoder commonDecoder() {
  return KeyDecoder(commonKeyBindings(), InputEncoding::Utf8);
}

using Names = std::vector<std::string>;

TEST(KeyDecoder, KnownSequencesAndPlainBytesBecomeTheGamesKeys) {
  struct Case {
    std::string bytes;
    Key key;
  };
  const Case cases[] = {
      {"\x1b[A", Key::Up},      {"\x1bOB", Key::Down},      {"\x1b[C", Key::Right},
      {"\x1bOD", Key::Left},    {"\x1bOP", Key::F1},        {"\x1b[12~", Key::F2},
      {"\x1b[18~", Key::F7},    {"\x1b[21~", Key::F10},     {"\x1b[24~", Key::F12},
      {"\x1b[[A", Key::F1},     {"\x1b[1~", Key::Home},     {"\x1b[F", Key::End},
      {"\x1b[5~", Key::PageUp}, {"\x1b[6~", Key::PageDown}, {"\x1b[2~", Key::Insert},
      {"\x1b[3~", Key::Delete}, {"\x1bOx", Key::Up},        {"\x1bOt", Key::Left},
      {"\x1bOv", Key::Right},   {"\x1bOr", Key::Down},      {"\x1bOM", Key::Enter},
      {"\r", Key::Enter},       {" ", Key::Space},          {"a", Key::plain('a')},
      {"7", Key::plain('7')},   {"\x7f", Key::plain('\b')}, {"\x01", Key::plain('\x01')},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder = commonDecoder();
    EXPECT_EQ(decodeAll(decoder, c.bytes), Names{nameOf(c.key)}) << nameOf(c.bytes);
  }
}

TEST(KeyDecoder, XtermsKeysWithModifiersAreThePcsKeysAsInTheWindow) {
  struct Case {
    std::string bytes;
    Key key;
  };
  const Case cases[] = {
      {"\x1b[18;2~", Key::extended(90)},   // Shift+F7 does not start a puzzle
      {"\x1b[1;2P", Key::extended(84)},    // Shift+F1
      {"\x1b[15;5~", Key::extended(98)},   // Ctrl+F5
      {"\x1b[1;3S", Key::extended(107)},   // Alt+F4
      {"\x1b[24;2~", Key::extended(136)},  // Shift+F12
      {"\x1b[1;2A", Key::Up},              // Shift+Up is still Up
      {"\x1b[6;2~", Key::PageDown},
      {"\x1b[3;5~", kUnknownKey},  // Ctrl+Delete
  };
  for (const Case& c : cases) {
    KeyDecoder decoder = commonDecoder();
    EXPECT_EQ(decodeAll(decoder, c.bytes), Names{nameOf(c.key)}) << nameOf(c.bytes);
  }
}

TEST(KeyDecoder, LoneEscIsGivenOnceTheEscapeDelayHasPassed) {
  KeyDecoder decoder = commonDecoder();
  decoder.feed("\x1b", 10.0);
  EXPECT_EQ(decoder.next(10.0), std::nullopt);
  ASSERT_TRUE(decoder.decisionDue_s().has_value());
  EXPECT_DOUBLE_EQ(*decoder.decisionDue_s(), 10.0 + kEscapeDelay_s);
  EXPECT_LE(kEscapeDelay_s, 0.025);
  EXPECT_EQ(decoder.next(10.0 + kEscapeDelay_s), Key::Esc);
  EXPECT_FALSE(decoder.decisionDue_s().has_value());

  // The rest of a sequence that arrives within the delay makes it a sequence.
  decoder.feed("\x1b", 20.0);
  EXPECT_EQ(decoder.next(20.01), std::nullopt);
  decoder.feed("[", 20.01);
  decoder.feed("B", 20.02);
  EXPECT_EQ(decoder.next(20.02), Key::Down);
}

// ESC, then the rest of an arrow's sequence 40 ms later, as over a slow link.
TEST(KeyDecoder, ASequenceThatArrivesInPiecesIsStillItsKey) {
  struct Case {
    const char* name;
    Link link;
    Names firstTime;
    Names secondTime;
    double delayAfter_s;
  };
  const std::string up = nameOf(Key::Up);
  const Case cases[] = {
      // Locally the first split comes too late for the short wait: the Esc is given,
      // the rest is still the arrow; from then on the wait is long enough.
      // The wait then is twice the gap and a local wait.
      {"local", Link::Local, {nameOf(Key::Esc), up}, {up}, 0.105},
      {"remote", Link::Remote, {up}, {up}, kRemoteEscapeDelay_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder(commonKeyBindings(), InputEncoding::Utf8, c.link);
    double now_s = 100.0;
    for (const Names* expected : {&c.firstTime, &c.secondTime}) {
      Names keys;
      decoder.feed("\x1b", now_s);
      for (int ms = 1; ms <= 40; ++ms) {
        if (auto key = decoder.next(now_s + ms / 1000.0)) keys.push_back(nameOf(*key));
      }
      decoder.feed("[A", now_s + 0.040);
      while (auto key = decoder.next(now_s + 1.0)) keys.push_back(nameOf(*key));
      EXPECT_EQ(keys, *expected);
      now_s += 10.0;
    }
    EXPECT_NEAR(decoder.escapeDelay_s(), c.delayAfter_s, 1e-9);
  }
  // A lone Esc is still answered without a noticeable wait.
  KeyDecoder local(commonKeyBindings(), InputEncoding::Utf8, Link::Local);
  local.feed("\x1b", 0.0);
  EXPECT_EQ(local.next(kEscapeDelay_s), Key::Esc);
}

TEST(KeyDecoder, LettersTypedAfterAnEscStayLetters) {
  KeyDecoder decoder = commonDecoder();
  decoder.feed("\x1b", 0.0);
  EXPECT_EQ(decoder.next(kEscapeDelay_s), Key::Esc);
  decoder.feed("[", 0.2);  // typed by hand: one key a read
  decoder.feed("A", 0.3);
  Names keys;
  while (auto key = decoder.next(1.0)) keys.push_back(nameOf(*key));
  EXPECT_EQ(keys, (Names{nameOf(Key::plain('[')), nameOf(Key::plain('A'))}));
  EXPECT_EQ(decoder.escapeDelay_s(), kEscapeDelay_s);
}

TEST(KeyDecoder, UnknownSequencesComeAsOneUnknownKeyEach) {
  struct Case {
    std::string bytes;
    Names keys;
  };
  const std::string unknown = nameOf(kUnknownKey);
  const Case cases[] = {
      {"\x1b[1;5A", {unknown}},                         // Ctrl-Up: its final A is no letter A
      {"\x1b[1;5A\x1b[A", {unknown, nameOf(Key::Up)}},  // and what follows is read as usual
      {"\x1b[1;9A", {unknown}},                         // Meta, which the PC has not
      {"\x1bOZ", {unknown}},
      {"\x1bx", {unknown}},  // Alt-x
      {"\x1b]0;title\x07q", {unknown, nameOf(Key::plain('q'))}},
      {"\x1b[" + std::string(40, '1') + "~", {unknown}},
      {"\x1b[1\x01", {unknown, nameOf(Key::plain('\x01'))}},  // broken off by a control byte
      {"\x1b\x1b[A", {nameOf(Key::Esc), nameOf(Key::Up)}},
      {std::string(1, '\0'), {unknown}},  // never half of an extended key
      {"\xff", {unknown}},
      {"\xc3\x28", {unknown, nameOf(Key::plain('('))}},  // a broken character
  };
  for (const Case& c : cases) {
    KeyDecoder decoder = commonDecoder();
    EXPECT_EQ(decodeAll(decoder, c.bytes), c.keys) << nameOf(c.bytes);
  }
}

TEST(KeyDecoder, SequenceCutShortIsDecidedAfterItsDelay) {
  KeyDecoder decoder = commonDecoder();
  decoder.feed("\x1b[1", 0.0);
  EXPECT_EQ(decoder.next(kEscapeDelay_s + 0.001), std::nullopt);  // longer than a lone Esc may wait
  EXPECT_EQ(decoder.next(kSequenceDelay_s), kUnknownKey);
  EXPECT_EQ(decoder.next(kSequenceDelay_s), std::nullopt);
}

TEST(KeyDecoder, CharactersOfThePcSetArriveAsTheirCodes) {
  KeyDecoder decoder = commonDecoder();
  EXPECT_EQ(decodeAll(decoder, "\xc3\xa9\xc3\xb1"),
            (Names{nameOf(Key::plain('\x82')), nameOf(Key::plain('\xA4'))}));  // é ñ
  EXPECT_EQ(decodeAll(decoder, "\xe2\x82\xac"), Names{nameOf(kUnknownKey)});   // € is not in the set
  // A character split between two reads waits for its second half.
  decoder.feed("\xc3", 0.0);
  EXPECT_EQ(decoder.next(0.0), std::nullopt);
  decoder.feed("\xa9", 0.001);
  EXPECT_EQ(decoder.next(0.001), Key::plain(static_cast<char>(130)));

  KeyDecoder bytes(commonKeyBindings(), InputEncoding::Bytes);
  EXPECT_EQ(decodeAll(bytes, "\xe9"), Names{nameOf(kUnknownKey)});
}

TEST(KeyDecoder, TerminalsOwnSequencesComeFirst) {
  std::vector<KeyBinding> bindings = {{"\x1b[A", Key::F12}, {"\x1b[Z9", Key::F3}};
  const std::vector<KeyBinding> common = commonKeyBindings();
  bindings.insert(bindings.end(), common.begin(), common.end());
  KeyDecoder decoder(bindings, InputEncoding::Utf8);
  EXPECT_EQ(decodeAll(decoder, "\x1b[A\x1bOA\x1b[Z9"),
            (Names{nameOf(Key::F12), nameOf(Key::Up), nameOf(Key::F3)}));
}

}  // namespace
}  // namespace zorvana::terminal
