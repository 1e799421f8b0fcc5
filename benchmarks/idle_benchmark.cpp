// What the game costs while the player thinks, and how fast it answers a key: the
// real program in a pseudo-terminal of 80x25, in play with the clock running.
//
// Reports the CPU time the game uses per idle second, the bytes it sends to the
// terminal per idle second, its wake-ups per second, and the time from a key
// written to the terminal until the game's answer starts to arrive.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string drawnLetters(const std::string& output);

class Game {
 public:
  explicit Game(const std::filesystem::path& folder) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      execl(TK5VORN_PROGRAM, "tk5vorn", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Game() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(terminal_);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Reads what the game sends until `timeout_s` passes without a byte; returns the bytes.
  std::string readFor(double timeout_s) {
    std::string out;
    const auto start = Clock::now();
    while (secondsSince(start) < timeout_s) {
      if (!readSome(out, timeout_s - secondsSince(start))) break;
    }
    return out;
  }
  // Reads until `text` (without its blanks) has been drawn since the last call.
  void readUntil(const std::string& text, double timeout_s) {
    std::string seen;
    const auto start = Clock::now();
    while (drawnLetters(seen).find(text) == std::string::npos) {
      if (secondsSince(start) > timeout_s) throw std::runtime_error("the game never showed \"" + text + "\"");
      readSome(seen, 0.1);
    }
  }
  // The time from sending `key` until the first byte of the answer arrives.
  double latencyOf(const std::string& key) {
    readFor(0.0);  // what is waiting is not the answer
    const auto start = Clock::now();
    send(key);
    std::string answer;
    while (answer.empty()) {
      if (secondsSince(start) > 2.0) throw std::runtime_error("no answer to a key");
      readSome(answer, 2.0);
    }
    return secondsSince(start);
  }
  void send(const std::string& bytes) const {
    if (write(terminal_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("could not write to the game");
    }
  }
  // CPU time the game has used so far, in seconds.
  [[nodiscard]] double cpuSeconds() const {
    std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    return nanoseconds * 1e-9;
  }
  [[nodiscard]] long wakeUps() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    long total = 0;
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(24));
    }
    return total;
  }

 private:
  bool readSome(std::string& out, double timeout_s) {
    pollfd fd{terminal_, POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(std::max(0.0, timeout_s) * 1000.0));
    if (ready <= 0) return false;
    std::array<char, 65536> bytes{};
    const ssize_t count = read(terminal_, bytes.data(), bytes.size());
    if (count <= 0) throw std::runtime_error("the game has gone");
    out.append(bytes.data(), static_cast<std::size_t>(count));
    return true;
  }

  int terminal_ = -1;
  pid_t pid_ = -1;
};

// The letters that a stretch of terminal output draws, without blanks, controls and
// escape sequences: curses skips over cells that are already blank, so the blanks
// between letters may be cursor moves.
std::string drawnLetters(const std::string& output) {
  std::string letters;
  for (std::size_t i = 0; i < output.size(); ++i) {
    const auto c = static_cast<unsigned char>(output[i]);
    if (c == 0x1b && i + 1 < output.size()) {
      const char kind = output[++i];
      if (kind == '[') {
        while (i + 1 < output.size() && (output[i + 1] < 0x40 || output[i + 1] > 0x7e)) ++i;
        ++i;
      } else if (kind == '(' || kind == ')') {
        ++i;
      }
      continue;
    }
    if (c > ' ') letters.push_back(static_cast<char>(c));
  }
  return letters;
}

std::filesystem::path makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tk5vorn-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  const std::filesystem::path folder = pattern;
  std::ofstream(folder / "tk5vorn.rnd", std::ios::binary) << "HOLAS hello               ";
  std::ofstream(folder / "tk5vorn.mov", std::ios::binary) << "\xE7\x03 ";
  std::ofstream(folder / "tk5vorn.spd", std::ios::binary) << "59:59";
  return folder;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const double idle_s = argc > 1 ? std::atof(argv[1]) : 20.0;
  const std::filesystem::path folder = makeFolder();
  try {
    Game game(folder);
    game.readUntil("ZORVANA", 10.0);
    game.send("\x1b");
    game.readUntil("tostart", 20.0);
    game.send("\x1b[18~");  // F7
    game.readUntil("hello", 10.0);
    game.readFor(1.0);

    const double cpuBefore = game.cpuSeconds();
    const long wakeUpsBefore = game.wakeUps();
    const auto start = Clock::now();
    const std::string idleOutput = game.readFor(idle_s);
    const double elapsed_s = secondsSince(start);
    const double cpu_s = game.cpuSeconds() - cpuBefore;
    const long wakeUps = game.wakeUps() - wakeUpsBefore;

    // F1 shows a help page, F1 the next, F1 the play screen again: each a new screen.
    std::vector<double> latencies;
    for (int i = 0; i < 30; ++i) {
      latencies.push_back(game.latencyOf("\x1bOP"));
      game.readFor(0.05);
    }

    std::printf("idle in play for %.1f s, clock running:\n", elapsed_s);
    std::printf("  CPU        %.3f ms per second (%.4f %% of one core)\n", cpu_s / elapsed_s * 1e3,
                cpu_s / elapsed_s * 100.0);
    std::printf("  output     %.0f bytes per second\n", static_cast<double>(idleOutput.size()) / elapsed_s);
    std::printf("  wake-ups   %.1f per second\n", static_cast<double>(wakeUps) / elapsed_s);
    std::printf("key to screen (F1, %zu presses):\n", latencies.size());
    std::printf("  median     %.2f ms\n", median(latencies) * 1e3);
    std::printf("  worst      %.2f ms\n", *std::max_element(latencies.begin(), latencies.end()) * 1e3);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tk5vorn_idle_benchmark: %s\n", error.what());
    std::filesystem::remove_all(folder);
    return 1;
  }
  std::filesystem::remove_all(folder);
  return 0;
}
