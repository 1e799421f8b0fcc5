// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Failures of console and file operations. Every one is classed as a drive that is
// not ready (no medium, device gone) or as any other failure, which is how the
// game's error handler tells whether to ask the player to correct it and retry.
#include <stdexcept>
#include <string>

namespace zorvana {

enum class FailureKind { DriveNotReady, Other };

class ConsoleFailure : public std::runtime_error {
 public:
  explicit ConsoleFailure(const std::string& what, FailureKind kind = FailureKind::Other)
      : std::runtime_error(what), kind_(kind) {}
  [[nodiscard]] FailureKind kind() const { return kind_; }

 private:
  FailureKind kind_;
};

// A file operation that failed: names the file and the system's reason.
class FileFailure : public ConsoleFailure {
 public:
  FileFailure(FailureKind kind, std::string fileName, std::string reason)
      : ConsoleFailure(fileName + ": " + reason, kind),
        fileName_(std::move(fileName)),
        reason_(std::move(reason)) {}
  [[nodiscard]] const std::string& fileName() const { return fileName_; }
  [[nodiscard]] const std::string& reason() const { return reason_; }

 private:
  std::string fileName_;
  std::string reason_;
};

}  // namespace zorvana
