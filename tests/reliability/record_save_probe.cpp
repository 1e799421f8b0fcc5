// SPDX-License-Identifier: GPL-2.0-or-later
// One save of both records, as a win screen left with Esc makes it, in the real files
// of the current directory: the subject of the kill-at-every-system-call test.
// The folder holds records of 300 moves and 10:00; the win is 42 moves at 03:07.
#include "host/posix_file_store.h"
#include "records/records.h"
#include "support/headless_backend.h"

int main() {
  zorvana::HeadlessBackend backend;
  zorvana::host::PosixFileStore files;
  zorvana::Console console(backend, files);
  zorvana::Records records;
  records.open(console);
  records.save(zorvana::Result{42, "03:07"});
  records.closeMovesFile();
  records.closeSpeedFile();
  return 0;
}
