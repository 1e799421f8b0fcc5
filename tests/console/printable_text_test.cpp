// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvana {
namespace {

TEST(PrintableText, ShowsEveryControlOfLayoutAsAnEscapeAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  // The row with a NUL passes its length, 9, because a plain literal would stop at the NUL. Some
  // literals are split because a hex escape takes every hex digit that follows: \x9b joined to 2J
  // would swallow the 2.
  const Case cases[] = {
      {"plain text and accents", "tk5vorn.rnd: Niño", "tk5vorn.rnd: Niño"},
      {"a title and a clear", "\x1b]0;PWNED\a\x1b[2J", "\\x1b]0;PWNED\\x07\\x1b[2J"},
      {"line ends, tabs, NUL and DEL", std::string("a\nb\r\tc\0d\x7f", 9), "a\\x0ab\\x0d\\x09c\\x00d\\x7f"},
      {"a backslash is doubled", "C:\\x1b", "C:\\\\x1b"},
      {"the C1 control sequence introducer",
       "\xc2\x9b"
       "2J",
       "\\u{009b}2J"},
      {"a right-to-left override",
       "\xe2\x80\xae"
       "txt.exe",
       "\\u{202e}txt.exe"},
      {"marks and isolates", "\xe2\x80\x8f\xe2\x81\xa6\xd8\x9c", "\\u{200f}\\u{2066}\\u{061c}"},
      {"line and paragraph separators",
       "a\xe2\x80\xa8"
       "b\xe2\x80\xa9",
       "a\\u{2028}b\\u{2029}"},
      {"bytes that are no UTF-8", "\xff\xc3(\xe2\x82", "\\xff\\xc3(\\xe2\\x82"},
      {"an overlong slash and a surrogate", "\xc0\xaf\xed\xa0\x80", "\\xc0\\xaf\\xed\\xa0\\x80"},
      {"a character beyond the planes", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"an emoji passes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(printableText(c.text), c.shown) << c.name;
}

}  // namespace
}  // namespace zorvana
