// SPDX-License-Identifier: GPL-2.0-or-later
#include "runner/ending_words.h"

#include "console/console_failure.h"

namespace zorvana::runner {

// Turns what went wrong into one line of text, adding the folder or the advice in brackets only
// when there is one, and can dress a line as a sentence.
std::string undefinedErrorText(const std::string& lastFailure, const std::string& place) {
  if (lastFailure.empty()) return {};
  std::string text = "the game ended on an error: " + lastFailure;
  if (!place.empty()) text += " (in " + place + ")";
  return text;
}

std::string failureText(const std::exception& failure, const Edition& edition) {
  // Anything but a FileFailure gives its what() alone, without place or advice.
  const auto* file = dynamic_cast<const FileFailure*>(&failure);
  if (file == nullptr) return failure.what();
  std::string text = "cannot use " + edition.whereIs(file->fileName()) + ": " + file->reason();
  if (const std::string advice = edition.adviceFor(*file); !advice.empty()) text += " (" + advice + ")";
  return text;
}

std::string asSentence(const std::string& message) {
  if (message.empty()) return {};
  std::string sentence = message;
  // Only a to z change, so a leading digit, slash or capital stays.
  if (sentence.front() >= 'a' && sentence.front() <= 'z')
    sentence.front() = static_cast<char>(sentence.front() - 'a' + 'A');
  // "cannot use X: locked" ends as "Cannot use X: locked."
  if (sentence.back() != '.') sentence += '.';
  return sentence;
}

}  // namespace zorvana::runner
