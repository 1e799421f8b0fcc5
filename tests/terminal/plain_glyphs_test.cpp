// SPDX-License-Identifier: GPL-2.0-or-later
// Without UTF-8: the line symbols that each terminal's own description maps, and
// stand-ins for the rest that no one could take for a letter.
#include "terminal/plain_glyphs.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <cctype>
#include <string>

#include "console/cp437.h"

namespace zorvana::terminal {
namespace {

// The `acsc` of the system's description of a terminal type.
std::string acscOf(const char* type) {
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int error = 0;
  std::string acsc;
  if (setupterm(type, nowhere, &error) == OK) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): the C interface takes a plain char*
    const char* value = tigetstr(const_cast<char*>("acsc"));
    if (value != nullptr && value != reinterpret_cast<const char*>(-1)) acsc = value;  // NOLINT
    del_curterm(cur_term);
  }
  close(nowhere);
  return acsc;
}

struct Drawn {
  std::string text;
  bool lineSet = false;
  bool reverse = false;
};

Drawn drawnOn(const char* type, char32_t glyph) {
  const TerminalGlyph out = plainTerminalGlyph(glyph, LineSet::fromAcsc(acscOf(type)), true);
  return {out.text, out.lineSet, out.reverse};
}

TEST(PlainGlyphs, EachTerminalGetsTheLineSymbolsItsDescriptionMapsAndStandInsForTheRest) {
  struct Case {
    const char* type;
    char32_t glyph;
    const char* text;
    bool lineSet;
    bool reverse;
  };
  const Case cases[] = {
      // xterm and vt100 have no block: a blank in reverse video, never the letter "0".
      {"xterm", U'█', " ", false, true},
      {"xterm-256color", U'█', " ", false, true},
      {"vt100", U'█', " ", false, true},
      {"linux", U'█', "0", true, false},
      {"screen", U'█', "0", true, false},
      {"xterm", U'═', "q", true, false},
      {"vt100", U'╔', "l", true, false},
      {"linux", U'╬', "n", true, false},
      {"screen", U'┤', "u", true, false},
      // The outer frame's small squares: the checkerboard, which all four have.
      {"xterm", U'■', "a", true, false},
      {"vt100", U'■', "a", true, false},
      // The light shade is in no description here but the ones that map "h".
      {"xterm", U'░', ":", false, false},
      {"vt100", U'░', ":", false, false},
      {"linux", U'A', "A", false, false},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(acscOf(c.type).empty()) << "no description of " << c.type;
    const Drawn drawn = drawnOn(c.type, c.glyph);
    EXPECT_EQ(drawn.text, c.text) << c.type << " " << static_cast<unsigned>(c.glyph);
    EXPECT_EQ(drawn.lineSet, c.lineSet) << c.type << " " << static_cast<unsigned>(c.glyph);
    EXPECT_EQ(drawn.reverse, c.reverse) << c.type << " " << static_cast<unsigned>(c.glyph);
  }
}

TEST(PlainGlyphs, WithoutReverseVideoOrALineSetTheBlockIsAHash) {
  EXPECT_EQ(plainTerminalGlyph(U'█', LineSet::fromAcsc(acscOf("xterm")), false).text, "#");
  const TerminalGlyph bare = plainTerminalGlyph(U'═', LineSet{}, false);
  EXPECT_EQ(bare.text, "-");
  EXPECT_FALSE(bare.lineSet);
}

TEST(PlainGlyphs, AnAccentedLetterIsNeverShownAsAPlainLetter) {
  // NIÑOS must not read N I N O S, nor BEBÉS B E B E S.
  EXPECT_EQ(plainTerminalGlyph(U'Ñ', LineSet{}, true).text, "~");
  EXPECT_EQ(plainTerminalGlyph(U'É', LineSet{}, true).text, "'");
  for (const char32_t letter : {U'á', U'é', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'É', U'ü', U'Ü', U'ç', U'Ç'}) {
    const std::string text = plainTerminalGlyph(letter, LineSet{}, true).text;
    ASSERT_EQ(text.size(), 1U);
    EXPECT_FALSE(std::isalnum(static_cast<unsigned char>(text[0]))) << static_cast<unsigned>(letter);
    EXPECT_TRUE(std::ispunct(static_cast<unsigned char>(text[0]))) << static_cast<unsigned>(letter);
  }
}

}  // namespace
}  // namespace zorvana::terminal
