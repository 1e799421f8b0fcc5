// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/browser_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/keys.h"

namespace zorvana::web {
namespace {

struct Case {
  const char* code = nullptr;
  const char* key = nullptr;
  std::optional<std::string> gameKey;
};

TEST(BrowserKeys, EachKeyOfTheKeyboardIsTheGamesKeyOrNothing) {
  const Case cases[] = {
      {"ArrowUp", "ArrowUp", keys::kUp},
      {"ArrowDown", "ArrowDown", keys::kDown},
      {"ArrowLeft", "ArrowLeft", keys::kLeft},
      {"ArrowRight", "ArrowRight", keys::kRight},
      // The keypad gives arrows whether the browser's Num Lock is on ("8") or off.
      {"Numpad8", "8", keys::kUp},
      {"Numpad2", "ArrowDown", keys::kDown},
      {"Numpad4", "4", keys::kLeft},
      {"Numpad6", "6", keys::kRight},
      {"Numpad7", "7", keys::kHome},
      {"Numpad0", "Insert", keys::kInsert},
      {"F1", "F1", keys::kF1},
      {"F2", "F2", keys::kF2},
      {"F5", "F5", keys::kF5},
      {"F7", "F7", keys::kF7},
      {"F10", "F10", keys::kF10},
      {"F11", "F11", keys::kF11},
      {"F12", "F12", keys::kF12},
      {"Escape", "Escape", keys::kEsc},
      {"Enter", "Enter", keys::kEnter},
      {"NumpadEnter", "Enter", keys::kEnter},
      {"Tab", "Tab", std::string("\t")},
      {"Backspace", "Backspace", std::string("\b")},
      {"Home", "Home", keys::kHome},
      {"PageDown", "PageDown", keys::kPageDown},
      // Letters and digits are what they type; the top row's 8 is no arrow.
      {"KeyA", "a", std::string("a")},
      {"KeyA", "A", std::string("A")},
      {"Digit8", "8", std::string("8")},
      {"Space", " ", keys::kSpace},
      // A character of the PC's set is its code; one the set lacks is the unknown key,
      // as is any key of its own that the game does not know.
      {"Semicolon", "ñ", std::string("\xA4")},
      {"KeyE", "€", keys::kUnknown},
      {"ContextMenu", "ContextMenu", keys::kUnknown},
      {"F13", "F13", keys::kUnknown},
      {"PrintScreen", "PrintScreen", keys::kUnknown},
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
  EXPECT_EQ(gameKeyFor("F7", "F7", {.shift = true}), keys::extended(90));  // no start of the puzzle
  EXPECT_EQ(gameKeyFor("F11", "F11", {.shift = true}), keys::extended(135));
  EXPECT_EQ(gameKeyFor("ArrowUp", "ArrowUp", {.shift = true}), keys::kUp);
  EXPECT_EQ(gameKeyFor("Numpad4", "4", {.shift = true}), keys::kLeft);
  EXPECT_EQ(gameKeyFor("KeyA", "A", {.shift = true}), std::string("A"));
}

}  // namespace
}  // namespace zorvana::web
