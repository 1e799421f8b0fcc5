// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a web page: run after run of the whole game, each from its title
// screen, in the folder of the series the page plays.
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/game.h"
#include "game/game_flow.h"
#include "puzzle_file/series_check.h"
#include "web/browser_calls.h"
#include "web/page_progress.h"
#include "web/series_folder.h"
#include "web/web_backend.h"
#include "web/web_tone_sink.h"

namespace {

// A series file the player gave, taken whenever the game next waits. The page reads
// no file larger than the puzzle tool would.
void takeOfferedSeries(const zorvana::web::PageEvent& event) {
  if (event.kind != zorvana::web::PageEventKind::Series) return;
  const double size = event.fileSize_bytes;
  if (!(size >= 0 && size <= static_cast<double>(zorvana::series::kMostFileBytes))) {
    zv_series_refused((zorvana::series::tooLargeText(event.fileName) + "\n").c_str());
    return;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(zv_series_file_length()));
  zv_series_file_copy(bytes.data());
  zorvana::web::takeSeriesFile(
      event.fileName,
      std::string_view(reinterpret_cast<const char*>(bytes.data()),  // NOLINT: bytes as text
                       bytes.size()));
}

}  // namespace

int main() {
  zorvana::web::WebToneSink tones;
  zorvana::web::WebBackend backend(tones);
  backend.setPageEventHandler(takeOfferedSeries);
  const auto files = zorvana::web::openSeriesFolder();
  for (;;) {
    zv_show_playing();
    int exitStatus = 1;
    std::string problem;
    try {
      zorvana::Console console(backend, *files);
      zorvana::web::PageProgress progress;
      zorvana::Game game(console);
      game.plan = {zv_in_order() != 0 ? zorvana::ChoiceOrder::InFile : zorvana::ChoiceOrder::Random,
                   &progress};
      exitStatus = zorvana::runGame(game);
      // After "UNDEFINED ERROR" on the screen, what failed, as the terminal game tells it.
      if (exitStatus == zorvana::kUndefinedErrorStatus && !console.lastFailure().empty())
        problem = "The game ended on an error: " + console.lastFailure() + ".";
    } catch (const zorvana::FileFailure& failure) {
      problem = "The game cannot use its file " + failure.fileName() + ": " + failure.reason() + ".";
    } catch (const std::exception& error) {
      problem = std::string("The game cannot go on: ") + error.what();
    }
    zv_show_ended(exitStatus, problem.c_str());
    backend.waitForPlayAgain();
  }
}
