// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/memory_file_store.h"

#include <algorithm>

namespace zorvana {
namespace {

// Keeps files as byte vectors in memory and lets a test make a chosen operation fail. Open handles
// refer to files by name, so several handles on one name see the same bytes at once. An operation
// looks up its handle, asks faultFor whether it is to fail, and then acts on the bytes or the lock
// table. Writes carry their fault further, so that part of the data can land before the failure is
// thrown.
[[noreturn]] void fail(const FileFault& fault, const std::string& name) {
  throw FileFailure(fault.kind, name,
                    fault.kind == FailureKind::DriveNotReady ? "drive not ready" : "input/output error");
}

}  // namespace

std::string MemoryFileStore::text(const std::string& name) const {
  const Bytes& data = bytes(name);
  return {data.begin(), data.end()};
}

bool MemoryFileStore::openedReadOnly(const std::string& name) const {
  bool opened = false;
  for (const auto& entry : open_) {
    if (entry.second.name != name) continue;
    // One handle that can write settles the answer. With no open handle on the name the result is
    // false, since closed handles are no longer in `open_`.
    if (entry.second.access != FileAccess::ReadOnly) return false;
    opened = true;
  }
  return opened;
}

std::optional<FileFault> MemoryFileStore::faultFor(FileOperation operation, const std::string& name) {
  // Counted even without a hook, so a plain run numbers its operations just as a run with faults
  // does.
  const int index = operationCount_++;
  if (!faultHook_) return std::nullopt;
  return faultHook_(index, operation, name);
}

const MemoryFileStore::OpenFile& MemoryFileStore::find(FileId file) const {
  const auto it = open_.find(file);
  if (it == open_.end()) throw FileFailure(FailureKind::Other, "?", "bad file number");
  return it->second;
}

FileId MemoryFileStore::open(const std::string& name, FileAccess access) {
  if (auto fault = faultFor(FileOperation::Open, name)) fail(*fault, name);
  // A missing file is created empty, even for read-only access; an existing one keeps its bytes.
  files_.try_emplace(name);
  const FileId id = nextId_++;
  open_[id] = OpenFile{name, access};
  return id;
}

std::int64_t MemoryFileStore::length(FileId file) {
  const std::string& name = find(file).name;
  if (auto fault = faultFor(FileOperation::Length, name)) fail(*fault, name);
  return static_cast<std::int64_t>(files_[name].size());
}

std::size_t MemoryFileStore::readAt(FileId file, std::int64_t offset, std::span<std::uint8_t> out) {
  const std::string& name = find(file).name;
  if (auto fault = faultFor(FileOperation::Read, name)) fail(*fault, name);
  const Bytes& data = files_[name];
  if (offset < 0 || static_cast<std::size_t>(offset) >= data.size()) return 0;
  // A read across the end is short: 4 bytes asked for at offset 8 of a 10-byte file give 2.
  const std::size_t count = std::min(out.size(), data.size() - static_cast<std::size_t>(offset));
  std::copy_n(data.begin() + offset, count, out.begin());
  return count;
}

void MemoryFileStore::writeAt(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  const OpenFile& f = find(file);
  if (f.access == FileAccess::ReadOnly) throw FileFailure(FailureKind::Other, f.name, "bad file descriptor");
  writeBytes(f, offset, bytes, faultFor(FileOperation::Write, f.name));
}

bool MemoryFileStore::writeAtIfHolds(FileId file, std::int64_t offset, std::span<const std::uint8_t> bytes,
                                     std::span<const std::uint8_t> expected) {
  const OpenFile& f = find(file);
  if (f.access == FileAccess::ReadOnly) throw FileFailure(FailureKind::Other, f.name, "bad file descriptor");
  // Asked before the comparison, so a call that finds other bytes and returns false still takes
  // its number in the count.
  const auto fault = faultFor(FileOperation::Write, f.name);
  const Bytes& data = files_[f.name];
  const auto start = std::min(data.size(), static_cast<std::size_t>(offset));
  const auto held = std::min(data.size() - start, bytes.size());
  // Compares `expected` with what the file holds in the range to be written, cut at its end, and
  // the lengths must match too. Writing 4 bytes at offset 8 of a 10-byte file needs exactly the 2
  // bytes held there; at the end of the file `expected` must be empty.
  if (!std::equal(expected.begin(), expected.end(), data.begin() + static_cast<std::ptrdiff_t>(start),
                  data.begin() + static_cast<std::ptrdiff_t>(start + held))) {
    return false;
  }
  writeBytes(f, offset, bytes, fault);
  return true;
}

void MemoryFileStore::writeBytes(const OpenFile& f, std::int64_t offset, std::span<const std::uint8_t> bytes,
                                 const std::optional<FileFault>& fault) {
  // A fault limits how much is stored: with bytesWritten 3, a write of 8 bytes leaves the first 3
  // in the file and then throws.
  const std::size_t count = fault ? std::min(fault->bytesWritten, bytes.size()) : bytes.size();
  Bytes& data = files_[f.name];
  const auto end = static_cast<std::size_t>(offset) + count;
  // A write beyond the end fills the gap with zeros: 2 bytes at offset 6 of a 4-byte file make it
  // 8 long, with bytes 4 and 5 zero.
  if (data.size() < end) data.resize(end, 0);
  std::copy_n(bytes.begin(), count, data.begin() + offset);
  if (fault) fail(*fault, f.name);
}

void MemoryFileStore::truncate(FileId file, std::int64_t length) {
  const OpenFile& f = find(file);
  if (f.access == FileAccess::ReadOnly) throw FileFailure(FailureKind::Other, f.name, "bad file descriptor");
  if (auto fault = faultFor(FileOperation::Truncate, f.name)) fail(*fault, f.name);
  // A length beyond the present size grows the file with zeros.
  files_[f.name].resize(static_cast<std::size_t>(length), 0);
}

void MemoryFileStore::sync(FileId file) {
  const std::string& name = find(file).name;
  if (auto fault = faultFor(FileOperation::Sync, name)) fail(*fault, name);
}

void MemoryFileStore::lock(FileId file) {
  const std::string& name = find(file).name;
  if (auto fault = faultFor(FileOperation::Lock, name)) fail(*fault, name);
  const auto held = lockedBy_.find(name);
  // The lock belongs to a handle, not to the name: the holder may lock again, while another handle
  // on the same file fails at once instead of waiting.
  if (held != lockedBy_.end() && held->second != file) {
    throw FileFailure(FailureKind::Other, name, "locked by another game that never lets go");
  }
  lockedBy_[name] = file;
}

void MemoryFileStore::unlock(FileId file) {
  const std::string name = find(file).name;
  const auto fault = faultFor(FileOperation::Unlock, name);
  if (fault) fail(*fault, name);
  const auto held = lockedBy_.find(name);
  // A handle that doesn't hold the lock leaves the holder's lock in place.
  if (held != lockedBy_.end() && held->second == file) lockedBy_.erase(held);
}

void MemoryFileStore::close(FileId file) {
  // A copy, because erasing the handle below destroys the entry that find refers to, and the name
  // is still needed for the lock and the failure.
  const std::string name = find(file).name;
  const auto fault = faultFor(FileOperation::Close, name);
  // As with a real file, the handle and its lock are gone even when closing reports a failure.
  open_.erase(file);
  const auto held = lockedBy_.find(name);
  if (held != lockedBy_.end() && held->second == file) lockedBy_.erase(held);
  if (fault) fail(*fault, name);
}

}  // namespace zorvana
