// SPDX-License-Identifier: GPL-2.0-or-later
// What the puzzle tool's check costs for the worst files it reads: texts of 16 MiB,
// the most it takes, every line of them faulty, and a puzzle file of 16 MiB with
// something to say about every record. Each is checked by the real program in a
// process of its own, whose peak resident memory, time and messages are reported.
//
//   build/release/benchmarks/series_check_benchmark [TK5VORN-PUZZLES]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTextBytes = std::size_t{16} << 20;

// Each file is written a line at a time, so that this process stays small: the child
// that runs the tool starts as a copy of it, and its peak counts from there.
using LineMaker = std::string (*)(int n);

struct WorstFile {
  const char* what;
  const char* name;
  LineMaker line;
};

std::string faultyPuzzle(int /*n*/) {
  return "PERRITO  little dog\n";
}
std::string controlByte(int /*n*/) {
  return "\x01\n";
}
std::string controlEscape(int /*n*/) {
  return "\\x01\n";
}
// Distinct sound puzzles, far more of them than the game holds.
std::string distinctPuzzle(int n) {
  std::string word(5, 'A');
  for (int k = 4, rest = n; k >= 0; --k, rest /= 26)
    word[static_cast<std::size_t>(k)] = static_cast<char>('A' + rest % 26);
  return word + "\n";
}
// A puzzle file: records of 0x01, neither letters nor printable, every one a twin.
std::string controlRecord(int /*n*/) {
  return std::string(26, '\x01');
}

void writeFile(const std::string& path, LineMaker line) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) std::exit(1);
  std::size_t written = 0;
  for (int n = 0;; ++n) {
    const std::string text = line(n);
    if (written + text.size() > kTextBytes) break;
    std::fwrite(text.data(), 1, text.size(), out);
    written += text.size();
  }
  std::fclose(out);
}

struct Run {
  double wall_s = 0;
  long peakResident_kB = 0;
  std::int64_t messageBytes = 0;
  int status = -1;
};

// The tool's check of `path`, its standard error counted through a pipe.
Run check(const std::string& tool, const std::string& path) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::exit(1);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    execl(tool.c_str(), tool.c_str(), "check", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  Run run;
  std::vector<char> block(1 << 16);
  for (ssize_t got = 0; (got = read(pipeEnds[0], block.data(), block.size())) > 0;) run.messageBytes += got;
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakResident_kB = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string tool = argc > 1 ? argv[1] : TK5VORN_PUZZLES_PROGRAM;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("series-check-benchmark-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);

  const std::vector<WorstFile> files = {
      {"faulty puzzle lines", "faulty.txt", faultyPuzzle},
      {"lines of the byte 0x01", "controls.txt", controlByte},
      {"lines of the escape \\x01", "escapes.txt", controlEscape},
      {"distinct puzzles, 86 times the most", "distinct.txt", distinctPuzzle},
      {"puzzle file of 0x01 bytes", "controls.rnd", controlRecord},
  };
  std::printf("%-38s %9s %10s %14s %6s\n", "16 MiB of", "time (s)", "peak (MiB)", "messages (B)", "status");
  for (const WorstFile& file : files) {
    const std::string path = (folder / file.name).string();
    writeFile(path, file.line);
    const Run run = check(tool, path);
    std::printf("%-38s %9.2f %10.1f %14lld %6d\n", file.what, run.wall_s,
                static_cast<double>(run.peakResident_kB) / 1024.0, static_cast<long long>(run.messageBytes),
                run.status);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
