// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/browser_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/keys.h"
#include "support/key_names.h"

namespace zorvana::web {
namespace {

struct Case {
  const char* code = nullptr;
  const char* key = nullptr;
  std::optional<Key> gameKey;
};

TEST(BrowserKeys, EachKeyOfTheKeyboardIsTheGamesKeyOrNothing) {
  const Case cases[] = {
      {"ArrowUp", "ArrowUp", Key::Up},
      {"ArrowDown", "ArrowDown", Key::Down},
      {"ArrowLeft", "ArrowLeft", Key::Left},
      {"ArrowRight", "ArrowRight", Key::Right},
      // The keypad gives arrows whether the browser's Num Lock is on ("8") or off.
      {"Numpad8", "8", Key::Up},
      {"Numpad2", "ArrowDown", Key::Down},
      {"Numpad4", "4", Key::Left},
      {"Numpad6", "6", Key::Right},
      {"Numpad7", "7", Key::Home},
      {"Numpad0", "Insert", Key::Insert},
      {"F1", "F1", Key::F1},
      {"F2", "F2", Key::F2},
      {"F5", "F5", Key::F5},
      {"F7", "F7", Key::F7},
      {"F10", "F10", Key::F10},
      {"F11", "F11", Key::F11},
      {"F12", "F12", Key::F12},
      {"Escape", "Escape", Key::Esc},
      {"Enter", "Enter", Key::Enter},
      {"NumpadEnter", "Enter", Key::Enter},
      {"Tab", "Tab", Key::plain('\t')},
      {"Backspace", "Backspace", Key::plain('\b')},
      {"Home", "Home", Key::Home},
      {"PageDown", "PageDown", Key::PageDown},
      // Letters and digits are what they type; the top row's 8 is no arrow.
      {"KeyA", "a", Key::plain('a')},
      {"KeyA", "A", Key::plain('A')},
      {"Digit8", "8", Key::plain('8')},
      {"Space", " ", Key::Space},
      // A character of the PC's set is its code; one the set lacks is the unknown key,
      // as is any key of its own that the game does not know.
      {"Semicolon", "ñ", Key::plain('\xA4')},
      {"KeyE", "€", Key::Unknown},
      {"ContextMenu", "ContextMenu", Key::Unknown},
      {"F13", "F13", Key::Unknown},
      {"PrintScreen", "PrintScreen", Key::Unknown},
      // Keys that give the PC no key at all.
      {"ShiftLeft", "Shift", std::nullopt},
      {"AltRight", "AltGraph", std::nullopt},
      {"CapsLock", "CapsLock", std::nullopt},
      {"NumLock", "NumLock", std::nullopt},
      {"Quote", "Dead", std::nullopt},
      {"AudioVolumeUp", "AudioVolumeUp", std::nullopt},
      {"MediaPlayPause", "MediaPlayPause", std::nullopt},
      {"BrowserBack", "BrowserBack", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(gameKeyFor(c.code, c.key), c.gameKey) << c.code << " / " << c.key;
}

TEST(BrowserKeys, ShiftMakesAFunctionKeyAnotherKeyAsInTheWindow) {
  EXPECT_EQ(gameKeyFor("F7", "F7", {.shift = true}), Key::extended(90));  // no start of the puzzle
  EXPECT_EQ(gameKeyFor("F11", "F11", {.shift = true}), Key::extended(135));
  EXPECT_EQ(gameKeyFor("ArrowUp", "ArrowUp", {.shift = true}), Key::Up);
  EXPECT_EQ(gameKeyFor("Numpad4", "4", {.shift = true}), Key::Left);
  EXPECT_EQ(gameKeyFor("KeyA", "A", {.shift = true}), Key::plain('A'));
}

}  // namespace
}  // namespace zorvana::web
