// One save of both records, as a win screen left with Esc makes it, in the real files
// of the current directory: the subject of the kill-at-every-system-call test.
// The folder holds records of 300 moves and 10:00; the win is 42 moves at 03:07.
#include "console/headless_backend.h"
#include "game/game.h"
#include "host/posix_file_store.h"
#include "records/record_files.h"

int main() {
  zorvana::HeadlessBackend backend;
  zorvana::host::PosixFileStore files;
  zorvana::Console console(backend, files);
  zorvana::Game game(console);
  zorvana::openRecordFiles(game);
  game.state.movesMade = 42;
  game.state.clockText = "03:07";
  zorvana::saveRecords(game);
  game.files.movesRecords.close();
  game.files.speedRecords.close();
  return 0;
}
