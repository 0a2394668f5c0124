/*
 * Imitates a sound device by arithmetic on a steady clock. No thread runs here: Queue, Queued,
 * Clear and Underruns first call Advance under the lock, which works out how much time has passed,
 * moves the heard mark and hands the new stretch to Heard.
 */
#include "cdaudio/output/clocked_output.h"

namespace cdaudio {

void ClockedOutput::Queue(const std::uint8_t* data, std::size_t bytes) {
  std::lock_guard lock(mutex_);
  Advance();
  if (!running_) {
    running_ = true;
    finished_ = false;
    base_ = Clock::now();
    heardAtBase_ = heard_;
  }
  pending_.insert(pending_.end(), data, data + bytes);
  starved_ = false;
}

std::size_t ClockedOutput::Queued() {
  std::lock_guard lock(mutex_);
  Advance();
  return pending_.size() - heardInPending_;
}

void ClockedOutput::Finish() {
  std::lock_guard lock(mutex_);
  finished_ = true;
}

std::size_t ClockedOutput::Clear() {
  std::lock_guard lock(mutex_);
  Advance();
  const std::size_t dropped = pending_.size() - heardInPending_;
  pending_.clear();
  heardInPending_ = 0;
  running_ = false;
  finished_ = false;
  return dropped;
}

int ClockedOutput::Underruns() {
  std::lock_guard lock(mutex_);
  Advance();
  return underruns_;
}

void ClockedOutput::Advance() {
  if (!running_) return;
  Clock::time_point now = Clock::now();
  double seconds = std::chrono::duration<double>(now - base_).count();
  // Cut down to whole 4-byte stereo frames: 2.5 ms at speed 1 is 441 bytes and yields 440.
  auto due = static_cast<std::uint64_t>(seconds * kBytesPerSecond * speed_) & ~std::uint64_t{3};
  std::uint64_t target = heardAtBase_ + due;
  std::uint64_t available = heard_ + (pending_.size() - heardInPending_);
  if (target > available) {
    // Ran dry: what comes next is heard from now on.
    if (!finished_ && !starved_) ++underruns_;
    starved_ = true;
    target = available;
    // Restarting the count here keeps the silent gap from being charged to samples queued later.
    base_ = now;
    heardAtBase_ = available;
  }
  auto n = static_cast<std::size_t>(target - heard_);
  if (n > 0) Heard(pending_.data() + heardInPending_, n);
  heard_ = target;
  heardInPending_ += n;
  // Waiting until more than half is heard keeps the shifting of the remaining bytes rare.
  if (heardInPending_ * 2 > pending_.size()) {
    pending_.erase(pending_.begin(),
                   pending_.begin() + static_cast<std::ptrdiff_t>(heardInPending_));
    heardInPending_ = 0;
  }
  if (finished_ && pending_.size() == heardInPending_) running_ = false;
}

}  // namespace cdaudio
