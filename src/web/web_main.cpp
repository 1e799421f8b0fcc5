// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a web page: run after run of the whole game, each from its title
// screen, in the folder of the series the page plays.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "runner/ending_words.h"
#include "runner/run_program.h"
#include "web/browser_calls.h"
#include "web/offered_series.h"
#include "web/page_progress.h"
#include "web/series_folder.h"
#include "web/web_backend.h"
#include "web/web_tone_sink.h"

namespace {

// The page's edition: one back end from game to game, each ending shown on the page
// with the offer to play again.
class PageEdition : public zorvana::runner::Edition {
 public:
  PageEdition(zorvana::web::WebBackend& backend, std::string seriesTitle)
      : backend_(backend), seriesTitle_(std::move(seriesTitle)) {}
  void withBackend(const std::function<void(zorvana::Backend&)>& play) override {
    zv_show_playing();
    play(backend_);
  }
  // Each game from a progress read anew, in the order the page asks for.
  void prepare(zorvana::Game& game) override {
    progress_.emplace();
    game.plan = {zv_in_order() != 0 ? zorvana::ChoiceOrder::InFile : zorvana::ChoiceOrder::Random,
                 &*progress_};
    if (!seriesTitle_.empty()) game.seriesTitle = seriesTitle_;
  }
  void tell(const zorvana::runner::Ending& ending) override {
    zv_show_ended(ending.exitStatus, zorvana::runner::asSentence(ending.message).c_str());
  }
  bool playAgain() override {
    backend_.waitForPlayAgain();
    return true;
  }

 private:
  zorvana::web::WebBackend& backend_;
  std::optional<zorvana::web::PageProgress> progress_;
  std::string seriesTitle_;  // empty for the whole shipped series, named as it always was
};

}  // namespace

int main() {
  zorvana::web::WebToneSink tones;
  zorvana::web::WebBackend backend(tones);
  backend.setPageEventHandler(zorvana::web::takeOfferedSeries);
  std::string seriesTitle;
  const auto files = zorvana::web::openSeriesFolder(&seriesTitle);
  PageEdition edition(backend, std::move(seriesTitle));
  return zorvana::runner::runProgram(edition, *files);
}
