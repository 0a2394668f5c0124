/*
 * Keeps one process-wide driver behind a mutex and creates it lazily: an empty slot, at the start
 * or after null was installed, makes the next CurrentDriver call build the libcdio driver.
 */
#include "cdaudio/registry.h"

#include <mutex>

#include "cdaudio/cdio_driver.h"

namespace cdaudio {
namespace {

std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<Driver>& Slot() {
  static std::shared_ptr<Driver> driver;
  return driver;
}

}  // namespace

std::shared_ptr<Driver> CurrentDriver() {
  std::lock_guard lock(Lock());
  if (!Slot()) Slot() = MakeCdioDriver();
  return Slot();
}

void InstallDriver(std::shared_ptr<Driver> driver) {
  std::lock_guard lock(Lock());
  Slot() = std::move(driver);
}

}  // namespace cdaudio
