// SPDX-License-Identifier: GPL-2.0-or-later
// What the game costs while the player thinks, screen by screen, beside a terminal
// clock that redraws every second (tty-clock -s -c) measured in the same run: the
// real program in a pseudo-terminal of 80x25 (xterm-256color), with SDL's dummy
// sound driver standing in for a sound device.
//
// For each stretch it reports, over every thread of the process (threads that end
// meanwhile, such as the sound device's, included): the CPU time used (from each
// thread's schedstat, in nanoseconds; /proc/PID/stat's clock ticks are too coarse
// for figures this small), the wake-ups (voluntary context switches), and the bytes
// sent to the terminal. Then the time from a key to the first byte of its answer,
// the time from the start to the title screen, and the peak resident memory with
// and without a sound device. Usage: tk5vorn_idle_benchmark [seconds a stretch] [play]
// ("play": only the play stretches beside tty-clock, with the figures of each thread).
#include <dirent.h>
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
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen_model.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// CPU time and wake-ups of every thread of a process since the meter started. Each
// thread's figures are read as it goes, so one that ends keeps what it had used.
class ThreadMeter {
 public:
  explicit ThreadMeter(pid_t pid) : pid_(pid) {
    read();
    baseline_ = latest_;
  }
  void read() {
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      const std::string task = tasks + "/" + entry->d_name;
      Figures figures;
      std::ifstream(task + "/schedstat") >> figures.cpu_ns;
      std::getline(std::ifstream(task + "/comm"), figures.name);
      if (std::to_string(pid_) == entry->d_name) figures.name = "main";
      std::ifstream status(task + "/status");
      std::string line;
      while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) figures.wakeUps = std::stod(line.substr(24));
      }
      if (figures.cpu_ns > 0) latest_[entry->d_name] = figures;
    }
    closedir(dir);
  }
  [[nodiscard]] double cpu_s() const { return total(&Figures::cpu_ns) * 1e-9; }
  [[nodiscard]] double wakeUps() const { return total(&Figures::wakeUps); }
  [[nodiscard]] std::size_t threads() const { return latest_.size(); }
  // The CPU (s) and wake-ups of the threads of each name: where the wake-ups go.
  [[nodiscard]] std::map<std::string, std::pair<double, double>> byThread() const {
    std::map<std::string, std::pair<double, double>> figures;
    for (const auto& [task, now] : latest_) {
      const auto before = baseline_.find(task);
      const bool old = before != baseline_.end();
      auto& [cpu_s, wakeUps] = figures[now.name];
      cpu_s += (now.cpu_ns - (old ? before->second.cpu_ns : 0.0)) * 1e-9;
      wakeUps += now.wakeUps - (old ? before->second.wakeUps : 0.0);
    }
    return figures;
  }

 private:
  struct Figures {
    double cpu_ns = 0;
    double wakeUps = 0;
    std::string name;
  };
  [[nodiscard]] double total(double Figures::*figure) const {
    double sum = 0;
    for (const auto& [task, figures] : latest_) {
      const auto before = baseline_.find(task);
      sum += figures.*figure - (before == baseline_.end() ? 0.0 : before->second.*figure);
    }
    return sum;
  }
  pid_t pid_;
  std::map<std::string, Figures> latest_;
  std::map<std::string, Figures> baseline_;
};

// A program in a pseudo-terminal of its own.
class Program {
 public:
  Program(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
      std::vector<char*> argv;
      argv.reserve(arguments.size() + 1);
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~Program() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(terminal_);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  [[nodiscard]] pid_t pid() const { return pid_; }
  [[nodiscard]] int terminal() const { return terminal_; }
  ScreenModel screen;
  std::size_t bytesRead = 0;

  // Takes what the program has sent; false when nothing came within `timeout_s`.
  bool readSome(double timeout_s) {
    pollfd fd{terminal_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(std::max(0.0, timeout_s) * 1000.0)) <= 0) return false;
    std::array<char, 65536> bytes{};
    const ssize_t count = read(terminal_, bytes.data(), bytes.size());
    if (count <= 0) throw std::runtime_error("the program has gone");
    screen.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)));
    bytesRead += static_cast<std::size_t>(count);
    return true;
  }
  void readUntil(const std::string& text, double timeout_s) {
    const auto start = Clock::now();
    while (screen.letters().find(text) == std::string::npos) {
      if (secondsSince(start) > timeout_s) {
        throw std::runtime_error("never shown: \"" + text + "\"; the screen:\n" + screen.rows());
      }
      readSome(0.1);
    }
  }
  void readFor(double seconds) {
    const auto start = Clock::now();
    while (secondsSince(start) < seconds) readSome(seconds - secondsSince(start));
  }
  void send(const std::string& bytes) const {
    if (write(terminal_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("could not write to the program");
    }
  }
  // The time from sending `key` until the first byte of the answer arrives.
  double latencyOf(const std::string& key) {
    readFor(0.05);
    const auto start = Clock::now();
    send(key);
    if (!readSome(2.0)) throw std::runtime_error("no answer to a key");
    return secondsSince(start);
  }
  // Reads until the sound device the last tones opened has closed (no thread of SDL's
  // audio left), at least `least_s`: a stretch's own cost excludes the tones of the key
  // that brought it up (a move's device stays open a second, seconds with a sound server).
  void readUntilSoundClosed(double least_s) {
    readFor(least_s);
    const auto start = Clock::now();
    while (hasSoundThread()) {
      if (secondsSince(start) > 20.0) throw std::runtime_error("the sound device never closed");
      readFor(0.05);
    }
  }
  [[nodiscard]] bool hasSoundThread() const {
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
      std::string name;
      std::getline(std::ifstream(tasks + "/" + entry->d_name + "/comm"), name);
      found = found || name.rfind("SDLAudio", 0) == 0;
    }
    closedir(dir);
    return found;
  }
  [[nodiscard]] long peakResident_kB() const { return statusField("VmHWM:"); }
  [[nodiscard]] long resident_kB() const { return statusField("VmRSS:"); }

 private:
  [[nodiscard]] long statusField(const std::string& name) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
    }
    return 0;
  }

  int terminal_ = -1;
  pid_t pid_ = -1;
};

struct Cost {
  double seconds = 0;
  double cpu_s = 0;
  double wakeUps = 0;
  std::size_t bytes = 0;
  std::map<std::string, std::pair<double, double>> byThread;
};

// Lets the programs run untouched for `seconds`, reading what they send.
std::vector<Cost> observe(const std::vector<Program*>& programs, double seconds) {
  std::vector<ThreadMeter> meters;
  std::vector<std::size_t> bytesBefore;
  for (Program* program : programs) {
    meters.emplace_back(program->pid());
    bytesBefore.push_back(program->bytesRead);
  }
  const auto start = Clock::now();
  while (secondsSince(start) < seconds) {
    for (Program* program : programs) {
      while (program->readSome(0.0)) {
      }
    }
    for (ThreadMeter& meter : meters) meter.read();
    usleep(10'000);  // often enough that a thread living a fraction of a second is counted whole
  }
  std::vector<Cost> costs;
  for (std::size_t i = 0; i < programs.size(); ++i) {
    while (programs[i]->readSome(0.0)) {
    }
    meters[i].read();
    costs.push_back({secondsSince(start), meters[i].cpu_s(), meters[i].wakeUps(),
                     programs[i]->bytesRead - bytesBefore[i], meters[i].byThread()});
  }
  return costs;
}

void report(const char* what, const Cost& cost) {
  std::printf("  %-34s %8.4f %%  %7.2f /s  %7.1f B/s\n", what, cost.cpu_s / cost.seconds * 100.0,
              cost.wakeUps / cost.seconds, static_cast<double>(cost.bytes) / cost.seconds);
}

// The same, thread by thread (the game's own, its sound thread, SDL's and the sound
// server's client threads), for the stretches that open the sound device.
void reportThreads(const Cost& cost) {
  for (const auto& [name, figures] : cost.byThread) {
    std::printf("    thread %-28s %8.4f %%  %7.2f /s\n", name.c_str(), figures.first / cost.seconds * 100.0,
                figures.second / cost.seconds);
  }
}

std::filesystem::path makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tk5vorn-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  std::filesystem::path folder = pattern;
  std::ofstream(folder / "tk5vorn.rnd", std::ios::binary) << "HOLAS hello               ";
  std::ofstream(folder / "tk5vorn.mov", std::ios::binary) << "\xE7\x03 ";
  std::ofstream(folder / "tk5vorn.spd", std::ios::binary) << "59:59";
  return folder;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A tone opens the sound device, which closes after a second of silence: a screen's own
// cost is measured once the tones that brought it up are over and the device is closed.
constexpr double kDeviceClosed_s = 1.5;

// The clock the game is measured against, from Debian's tty-clock package.
constexpr const char* kTtyClock = "/usr/bin/tty-clock";

constexpr const char* kEsc = "\x1b";
constexpr const char* kF1 = "\x1bOP";
constexpr const char* kF2 = "\x1bOQ";
constexpr const char* kF3 = "\x1bOR";
constexpr const char* kF4 = "\x1bOS";
constexpr const char* kF7 = "\x1b[18~";
constexpr const char* kF9 = "\x1b[20~";

// The arrows that slide the tiles on the screen into HOLAS and the blank.
std::vector<std::string> winningArrows(const ScreenModel& screen) {
  std::string board;
  for (const int row : {8, 10}) {
    for (const int column : {34, 38, 42})
      board += screen.at(row, column) == "█" ? "_" : screen.at(row, column);
  }
  // Breadth first over the boards the arrows make: Down slides the tile above the
  // blank down, so the blank goes up.
  struct Step {
    int offset;
    const char* key;
  };
  const Step steps[] = {{-3, "\x1b[B"}, {3, "\x1b[A"}, {-1, "\x1b[C"}, {1, "\x1b[D"}};
  std::map<std::string, std::pair<std::string, std::string>> cameFrom{{board, {"", ""}}};
  std::deque<std::string> queue{board};
  while (!queue.empty()) {
    const std::string here = queue.front();
    queue.pop_front();
    if (here == "HOLAS_") {
      std::vector<std::string> arrows;
      for (std::string at = here; at != board; at = cameFrom[at].first) arrows.push_back(cameFrom[at].second);
      std::reverse(arrows.begin(), arrows.end());
      return arrows;
    }
    const int blank = static_cast<int>(here.find('_'));
    for (const Step& step : steps) {
      const int to = blank + step.offset;
      if (to < 0 || to > 5 || (step.offset == 1 && blank % 3 == 2) || (step.offset == -1 && blank % 3 == 0)) {
        continue;
      }
      std::string next = here;
      std::swap(next[static_cast<std::size_t>(blank)], next[static_cast<std::size_t>(to)]);
      if (cameFrom.emplace(next, std::pair{here, std::string(step.key)}).second) queue.push_back(next);
    }
  }
  throw std::runtime_error("the board in view cannot be won: " + board);
}

std::vector<std::string> gameCommand(const std::filesystem::path& folder) {
  return {TK5VORN_PROGRAM, "--folder", folder.string()};
}

// SDL's driver: SDL_AUDIODRIVER as given (pulseaudio, with a server: scripts/sound-benchmarks),
// else dummy, which stands in for a device.
std::string soundDriverSetting() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return std::string("SDL_AUDIODRIVER=") + (driver != nullptr && *driver != '\0' ? driver : "dummy");
}

void runWithSoundDevice(const std::filesystem::path& folder, double idle_s, bool playOnly) {
  const auto launched = Clock::now();
  Program game(gameCommand(folder), {soundDriverSetting()});
  game.readUntil("ZORVANA", 10.0);
  const double toTitle_s = secondsSince(launched);
  game.readFor(1.0);  // the rest of the title screen
  const long titleResident_kB = game.resident_kB();
  std::printf("sound driver: %s\n", soundDriverSetting().c_str() + 16);

  std::printf("%-36s %10s  %10s  %11s\n", "stretch", "CPU", "wake-ups", "bytes");
  if (!playOnly) report("title screen", observe({&game}, idle_s / 2)[0]);
  game.send(kEsc);
  game.readUntil("tostart", 20.0);
  game.readUntilSoundClosed(kDeviceClosed_s);
  if (!playOnly) report("start prompt (<F7> blinks)", observe({&game}, idle_s / 2)[0]);
  game.send(kF7);
  game.readUntil("hello", 10.0);
  game.readUntilSoundClosed(kDeviceClosed_s);

  Program ttyClock({kTtyClock, "-s", "-c"}, {});
  ttyClock.readFor(1.0);
  game.send(kF4);  // the frame flash off: the clock alone runs
  game.readUntilSoundClosed(kDeviceClosed_s);
  const std::vector<Cost> both = observe({&game, &ttyClock}, idle_s);
  report("play, clock running, flash off", both[0]);
  report("tty-clock -s -c, the same seconds", both[1]);
  game.send(kF4);
  game.readUntilSoundClosed(kDeviceClosed_s);
  const std::vector<Cost> flashing = observe({&game, &ttyClock}, 2 * idle_s);
  report("play, clock and frame flash", flashing[0]);
  reportThreads(flashing[0]);
  report("tty-clock -s -c, the same seconds", flashing[1]);
  if (playOnly) return;

  for (const auto& [key, what] : {std::pair{kF1, "help, first page"}, std::pair{kF1, "help, second page"}}) {
    game.send(key);
    game.readFor(0.5);
    report(what, observe({&game}, idle_s / 2)[0]);
  }
  game.send(kF1);
  game.readFor(0.5);
  game.send(kF2);
  game.readFor(0.5);
  report("peek window", observe({&game}, idle_s / 2)[0]);
  game.send(kF2);
  game.readFor(0.5);
  game.send(kF9);
  game.readUntilSoundClosed(kDeviceClosed_s);
  report("time-out (the clock blinks)", observe({&game}, idle_s / 2)[0]);
  game.send(kF3);
  game.readFor(0.5);

  // F1 shows a help page, F1 the next, F1 the play screen again: each a new screen.
  constexpr int kHelpTurns = 30;
  std::vector<double> latencies;
  latencies.reserve(kHelpTurns);
  for (int i = 0; i < kHelpTurns; ++i) latencies.push_back(game.latencyOf(kF1));
  game.readFor(1.0);

  // An arrow that comes while the frame flashes waits behind its tones, and one more
  // typed meanwhile is dropped, as the game drops keys typed ahead: the board is read
  // again until the arrows have won it.
  for (int tries = 0;; ++tries) {
    const std::vector<std::string> arrows = winningArrows(game.screen);
    if (arrows.empty()) break;
    if (tries == 5) throw std::runtime_error("the arrows never won the board");
    for (const std::string& arrow : arrows) {
      game.send(arrow);
      game.readFor(0.15);
    }
    game.readFor(0.5);
  }
  game.readUntil("PLAYAGAIN", 60.0);
  game.readUntilSoundClosed(kDeviceClosed_s);
  report("win screen, its prompt", observe({&game}, idle_s / 2)[0]);

  std::printf("key to screen (F1, %zu presses): median %.2f ms, worst %.2f ms\n", latencies.size(),
              median(latencies) * 1e3, *std::max_element(latencies.begin(), latencies.end()) * 1e3);
  std::printf("start to title screen: %.1f ms\n", toTitle_s * 1e3);
  std::printf("resident memory on the title screen, before any tone: %ld kB\n", titleResident_kB);
  std::printf("peak resident memory, sound device present: %ld kB\n", game.peakResident_kB());
  std::printf("tty-clock's peak resident memory: %ld kB\n", ttyClock.peakResident_kB());
}

void runWithoutSoundDevice(const std::filesystem::path& folder, double idle_s) {
  Program game(gameCommand(folder), {"SDL_AUDIODRIVER=zorvana-no-such-driver"});
  game.readUntil("ZORVANA", 10.0);
  game.send(kEsc);
  game.readUntil("tostart", 20.0);
  game.send(kF7);
  game.readUntil("hello", 10.0);
  game.readFor(1.0);
  report("play, flash on, no sound device", observe({&game}, idle_s)[0]);
  std::printf("peak resident memory, no sound device: %ld kB\n", game.peakResident_kB());

  // Over ssh the game opens no device at all: the flash rings no sound library in.
  Program remote(gameCommand(folder), {soundDriverSetting(), "SSH_CONNECTION=192.0.2.1 50000 192.0.2.2 22"});
  remote.readUntil("ZORVANA", 10.0);
  remote.send(kEsc);
  remote.readUntil("tostart", 20.0);
  remote.send(kF7);
  remote.readUntil("hello", 10.0);
  remote.readFor(16.0);  // a flash and its tones
  std::printf("peak resident memory over ssh, after a flash: %ld kB\n", remote.peakResident_kB());
}

// Whether the run may meet the hour after midnight, whose first clock refresh beeps
// by the game's rules and so keeps the sound device open for seconds of a stretch.
bool nearMidnight() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour == 0 || (local.tm_hour == 23 && local.tm_min >= 50);
}

}  // namespace

int main(int argc, char** argv) {
  const double idle_s = argc > 1 ? std::atof(argv[1]) : 20.0;
  // "play": only the play stretches beside tty-clock, the title before them unmeasured.
  const bool playOnly = argc > 2 && std::string(argv[2]) == "play";
  if (nearMidnight()) {
    std::fprintf(stderr,
                 "tk5vorn_idle_benchmark: the game beeps in the hour after midnight, which would count in "
                 "the figures: run it between 01:00 and 23:50\n");
    return 1;
  }
  if (!std::filesystem::exists(kTtyClock)) {
    std::fprintf(stderr, "tk5vorn_idle_benchmark: %s is missing; scripts/install-deps check installs it\n",
                 kTtyClock);
    return 1;
  }
  const std::filesystem::path folder = makeFolder();
  try {
    runWithSoundDevice(folder, idle_s, playOnly);
    if (!playOnly) runWithoutSoundDevice(folder, idle_s);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tk5vorn_idle_benchmark: %s\n", error.what());
    std::filesystem::remove_all(folder);
    return 1;
  }
  std::filesystem::remove_all(folder);
  return 0;
}
