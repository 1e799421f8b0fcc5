// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/game_trace.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/screen_text.h"

namespace zorvana::testing {
namespace {

// Records a scripted game as text, with timed entries for tones, changed screens and changed
// files, and compares that text with a stored trace. While a GameTrace exists, the game's backend
// calls play for tones and notePresent for screens, and both write to one stream. The last screen
// and files are remembered, so only differences are written. finish adds the final file changes
// and the ending, so it is called once, after the run, and its result goes to matchesStoredTrace.
std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Printable ASCII as it is, every other byte (and the backslash) as \xNN.
std::string escaped(const MemoryFileStore::Bytes& bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    // The double quote is escaped as well, since a file entry puts this text between quotes. A
    // line feed becomes \x0a, so an entry stays on one line.
    if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
      text.push_back(static_cast<char>(byte));
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", byte);
      text += code;
    }
  }
  return text;
}

// Splits at line feeds and drops them. A line feed at the very end adds no empty line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Takes the lines from `from` up to but not including `to`, counted from 0, and prints their
// numbers from 1. It stops at the last line, so `to` may lie past the end.
std::string excerpt(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to && i < lines.size(); ++i) {
    text += "  " + std::to_string(i + 1) + ": " + lines[i] + "\n";
  }
  return text;
}

}  // namespace

// The backend keeps a pointer to this object and the trace a reference to the game, so the game
// must outlive the trace. Any onPresent set earlier is replaced.
GameTrace::GameTrace(ScriptedGame& game) : game_(game) {
  game_.backend.toneSink = this;
  game_.backend.onPresent = [this](const TextScreen& screen) { notePresent(screen); };
}

// Takes both hooks out again, so that a game running on does not call an object that is gone.
GameTrace::~GameTrace() {
  game_.backend.toneSink = nullptr;
  game_.backend.onPresent = nullptr;
}

void GameTrace::stamp() {
  out_ << fixed(game_.backend.now_s(), 4) << ' ';
}

// The stamp is the time of the call, while start_s is written separately because a tone may have
// to wait for an earlier one. Durations are given in ticks: 3 * kTickSeconds prints as 3.000.
void GameTrace::play(const Tone& tone) {
  stamp();
  out_ << (tone.isBeep ? "beep" : "tone " + fixed(tone.frequency_hz, 1) + " Hz") << " from "
       << fixed(tone.start_s, 4) << " for " << fixed(tone.duration_s / kTickSeconds, 3) << " ticks\n";
}

void GameTrace::notePresent(const TextScreen& screen) {
  // Comes first, so that a file change is listed before the screen presented after it, even when
  // the screen itself is unchanged.
  noteFileChanges();
  const int page = screen.shownPage();
  // A hidden cursor stands wherever the game last wrote, which nobody can see.
  std::string state = std::to_string(screen.width()) + " columns, page " + std::to_string(page) + ", cursor ";
  state += screen.cursorVisible()
               ? "at " + std::to_string(screen.cursorRow()) + "," + std::to_string(screen.cursorColumn()) +
                     ", lines " + std::to_string(screen.cursorShape().startLine) + "-" +
                     std::to_string(screen.cursorShape().stopLine)
               : "hidden";
  std::vector<FrameRow> rows;
  for (int row = 1; row <= kScreenRows; ++row) {
    rows.push_back(
        {rowText(screen, page, row), foregroundRow(screen, page, row), backgroundRow(screen, page, row)});
  }
  if (state == shownState_ && rows == shownRows_) return;
  stamp();
  out_ << "frame " << state << "\n";
  // Only what changed since the frame before: a row's characters, or either colour layer.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Null while no frame has been noted, so the first one is written in full.
    const FrameRow* before = i < shownRows_.size() ? &shownRows_[i] : nullptr;
    const std::string number = (i < 9 ? " " : "") + std::to_string(i + 1);
    if (before == nullptr || before->text != rows[i].text)
      out_ << "  row " << number << " |" << rows[i].text << "|\n";
    if (before == nullptr || before->foreground != rows[i].foreground) {
      out_ << "   fg " << number << " |" << rows[i].foreground << "|\n";
    }
    if (before == nullptr || before->background != rows[i].background) {
      out_ << "   bg " << number << " |" << rows[i].background << "|\n";
    }
  }
  shownState_ = std::move(state);
  shownRows_ = std::move(rows);
}

// Compares the files with the copy from the last call. Several writes to a file between two calls
// therefore give one entry, and a file created and removed in between gives none.
void GameTrace::noteFileChanges() {
  const auto& files = game_.files.contents();
  for (const auto& [name, bytes] : files) {
    const auto seen = seenFiles_.find(name);
    if (seen != seenFiles_.end() && seen->second == bytes) continue;
    stamp();
    out_ << "file " << name << " \"" << escaped(bytes) << "\"\n";
  }
  for (const auto& [name, bytes] : seenFiles_) {
    if (files.count(name) == 0) {
      stamp();
      out_ << "file " << name << " removed\n";
    }
  }
  seenFiles_ = files;
}

std::string GameTrace::finish() {
  noteFileChanges();
  stamp();
  // The status is set only when the game ended by itself; otherwise the scripted keys ran out
  // first.
  if (game_.exitStatus) {
    out_ << "end with status " << *game_.exitStatus << "\n";
  } else {
    out_ << "end of the script\n";
  }
  return out_.str();
}

::testing::AssertionResult matchesStoredTrace(const std::string& name, const std::string& trace) {
  const std::filesystem::path stored = std::filesystem::path(ZORVANA_STORED_TRACES) / (name + ".trace");
  const char* update = std::getenv("ZORVANA_UPDATE_TRACES");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(stored, std::ios::binary) << trace;
    return ::testing::AssertionSuccess() << "stored " << stored;
  }
  std::ifstream in(stored, std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Reading through the iterators leaves the stream's state alone, so `in` is false when the file
  // could not be opened. A missing trace thus fails even against an empty one.
  if (in && expected == trace) return ::testing::AssertionSuccess();

  const std::filesystem::path written = std::filesystem::path(ZORVANA_NEW_TRACES) / (name + ".trace");
  std::filesystem::create_directories(written.parent_path());
  std::ofstream(written, std::ios::binary) << trace;
  const std::vector<std::string> want = linesOf(expected);
  const std::vector<std::string> got = linesOf(trace);
  std::size_t first = 0;
  while (first < want.size() && first < got.size() && want[first] == got[first]) ++first;
  const std::size_t from = first < 6 ? 0 : first - 6;
  return ::testing::AssertionFailure()
         << "the game no longer plays as stored in " << stored << "\nfirst difference at line " << first + 1
         << "\nstored:\n"
         << excerpt(want, from, first + 12) << "now:\n"
         << excerpt(got, from, first + 12) << "whole new trace: " << written << "\n  diff " << stored << " "
         << written << "\n(ZORVANA_UPDATE_TRACES=1 stores the new one when the change is meant)";
}

}  // namespace zorvana::testing
