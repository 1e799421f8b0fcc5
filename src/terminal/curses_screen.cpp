// SPDX-License-Identifier: GPL-2.0-or-later
#include "terminal/curses_screen.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

// clang-format off
#include <curses.h>
#include <term.h>
// clang-format on

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "console/cp437.h"
#include "host/file_writer.h"
#include "terminal/plain_glyphs.h"

namespace zorvana::terminal {
namespace {

std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};  // NOLINT
  // Padding ("$<5>") is for terminals of long ago; a crash handler cannot wait for it.
  std::string text;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    text.push_back(*p);
  }
  return text;
}

std::string terminalType() {
  const char* type = std::getenv("TERM");  // NOLINT(concurrency-mt-unsafe): read at start-up
  return type != nullptr ? type : "";
}

std::runtime_error unusableTerminal() {
  return std::runtime_error("cannot use a terminal of type \"" + terminalType() +
                            "\": it cannot place the cursor. Start the game with TERM=xterm-256color, or in "
                            "another terminal.");
}

// The system has no description of the terminal: most often one that a package of
// further descriptions holds, or one that answers as well as xterm does.
std::runtime_error unknownTerminal() {
  return std::runtime_error(
      "unknown terminal type \"" + terminalType() +
      "\". Install its description (on Debian: apt install ncurses-term; kitty-terminfo "
      "or foot-terminfo for those terminals), or start the game with TERM=xterm-256color.");
}

// Curses holds a screen's rows and columns in a short.
constexpr long kMostCursesLines = 32767;

// The size the terminal itself reports; none where it reports none (a serial line).
std::optional<winsize> ownSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
    return std::nullopt;
  return size;
}

// Where curses will take the terminal's size from, refused before curses starts when
// it cannot hold it: curses would only fail to start, as if the terminal were unknown.
void chooseSizeSource() {
  if (const auto own = ownSize()) {
    if (own->ws_col > kMostCursesLines || own->ws_row > kMostCursesLines) {
      throw std::runtime_error(
          "the terminal is " + std::to_string(own->ws_col) + " columns by " + std::to_string(own->ws_row) +
          " rows, more than the " + std::to_string(kMostCursesLines) +
          " that the terminal library can drive. Make it smaller (the game needs 80 x 24).");
    }
    // The terminal's own size counts, not LINES and COLUMNS that a shell or a script
    // left in the environment for another size.
    use_env(FALSE);
    use_tioctl(TRUE);
    return;
  }
  for (const char* name : {"COLUMNS", "LINES"}) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read at start-up
    if (value == nullptr) continue;
    char* end = nullptr;
    const long count = std::strtol(value, &end, 10);
    if (end != value && count > kMostCursesLines) {
      throw std::runtime_error(std::string(name) + "=" + value + " in the environment is more than the " +
                               std::to_string(kMostCursesLines) +
                               " that the terminal library can drive, and the terminal gives no size of its "
                               "own. Start the game with it unset, or set to the terminal's real size.");
    }
  }
}

// Why curses could not start: most often a terminal whose description is missing,
// but also no descriptor left to read that description with.
std::runtime_error noTerminal() {
  const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int error = errno;
  if (probe >= 0) {
    ::close(probe);
    return unknownTerminal();
  }
  if (error != EMFILE && error != ENFILE) return unknownTerminal();
  rlimit limit{};
  const std::string most = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                               ? " (ulimit -n is " + std::to_string(limit.rlim_cur) + ")"
                               : "";
  return std::runtime_error("cannot read the terminal's description: too many files open" + most +
                            ". Start the game with a higher limit, such as ulimit -n 64.");
}

// A terminal that takes no more is no failure of the game: its next redraw tries again.
void writeAll(std::string_view bytes) {
  [[maybe_unused]] const int error = host::writeWhole(STDOUT_FILENO, bytes);
}

}  // namespace

CursesScreen::CursesScreen(const termios& savedModes) : savedModes_(savedModes) {
  const char* codeset = nl_langinfo(CODESET);
  utf8_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  chooseSizeSource();
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) throw noTerminal();
  set_term(screen_);
  if (capability("cup").empty()) {
    // A terminal that cannot place the cursor cannot show a page.
    endwin();
    delscreen(screen_);
    throw unusableTerminal();
  }
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Input is read by the game itself; curses must not hold back output while keys wait.
  typeahead(-1);
  keypad(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  // Ctrl-S and Ctrl-Q are keys here, not flow control.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    def_prog_mode();
  }
  colors_ = has_colors();
  if (colors_) {
    start_color();
    depth_ = colorDepthFor(COLORS);
  }
  curs_set(0);
  // The symbols the terminal's description maps, not curses' guesses for the rest.
  if (!capability("smacs").empty()) lines_ = LineSet::fromAcsc(capability("acsc"));
  TerminalControls controls{
      capability("cup"),   capability("cub1"),  capability("cuf"),   capability("sgr0"),  capability("bold"),
      capability("setaf"), capability("setab"), capability("smacs"), capability("rmacs"), capability("civis"),
      capability("cnorm"), capability("cvvis"), capability("rev")};
  hasReverse_ = !controls.reverse.empty();
  controls.autoMargins = tigetflag("am") > 0;
  controls.wrapIsDeferred = tigetflag("xenl") > 0;
  writer_ = std::make_unique<TerminalWriter>(
      std::move(controls), [this](char32_t glyph) { return glyphOf(glyph); }, colors_, depth_);
  // Curses takes the terminal (its alternate screen) and clears it; from here on only
  // the writer draws.
  clearok(curscr, TRUE);
  wrefresh(stdscr);
}

CursesScreen::~CursesScreen() {
  if (restore_ == Restore::Full) {
    const std::string clearing = clearingBytes();
    giveBack();
    curs_set(1);
    endwin();
    writeAll(clearing);
  }
  // The terminal's own settings exactly as they were, whatever curses left.
  tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes_);
  delscreen(screen_);
}

TerminalSize CursesScreen::size() const {
  return {LINES, COLS};
}

std::string CursesScreen::resetBytes() const {
  return capability("sgr0") + capability("op") + capability("cnorm") + capability("rmkx") +
         capability("rmcup") + clearingBytes();
}

std::string CursesScreen::clearingBytes() {
  // A terminal with an alternate screen shows the shell's own lines again by itself.
  if (!capability("rmcup").empty()) return {};
  return capability("clear");
}

TerminalGlyph CursesScreen::glyphOf(char32_t glyph) const {
  TerminalGlyph out;
  if (utf8_) {
    cp437::appendUtf8(out.text, glyph);
    return out;
  }
  return plainTerminalGlyph(glyph, lines_, hasReverse_);
}

void CursesScreen::draw(const std::vector<CellChange>& changes, const TerminalPicture& picture,
                        bool repaint) {
  if (repaint) {
    // Curses clears the terminal, taking it again first after a suspension.
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    writer_->forgetState();
  }
  writeAll(writer_->draw(changes, picture.cursor, size(), &picture));
}

void CursesScreen::giveBack() {
  writeAll(writer_->normalColors() + capability("cnorm"));
  writer_->forgetState();
}

void CursesScreen::takeNewSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
}

void CursesScreen::suspend() {
  giveBack();
  curs_set(1);
  endwin();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes_);
}

void CursesScreen::resume() {
  reset_prog_mode();
  // Giving the terminal back took the keypad out of application mode, and curses
  // itself only puts it back when it reads the keys.
  if (keypadMode_ == KeypadMode::Application) enterKeypadMode();
  takeNewSize();
}

void CursesScreen::ringBell() {
  beep();
}

void CursesScreen::enterKeypadMode() {
  keypad(stdscr, TRUE);
  keypadMode_ = KeypadMode::Application;
}

}  // namespace zorvana::terminal
