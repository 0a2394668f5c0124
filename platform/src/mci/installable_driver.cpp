// OpenDriver, SendDriverMessage, CloseDriver: installable drivers named in system.ini. The only
// driver file known is the CD-audio driver.

#include <map>
#include <memory>
#include <mutex>

#include "mci/driver_lookup.h"
#include "win/driver.h"

namespace {

std::mutex& Lock() {
  // Guards the handle table.
  static std::mutex mutex;
  return mutex;
}

std::map<HDRVR, std::shared_ptr<cdaudio::Driver>>& Handles() {
  static std::map<HDRVR, std::shared_ptr<cdaudio::Driver>> handles;
  return handles;
}

// Returns its own share of the driver, so the object outlives the lock and even a CloseDriver on
// another thread during the call.
std::shared_ptr<cdaudio::Driver> Find(HDRVR driver) {
  std::lock_guard lock(Lock());
  auto it = Handles().find(driver);
  return it != Handles().end() ? it->second : nullptr;
}

}  // namespace

// driverName is a key in the section, not a file name. The empty default makes a missing key fail
// in LoadDriver, which gives 0.
HDRVR OpenDriver(LPCSTR driverName, LPCSTR sectionName, LPARAM) {
  if (driverName == nullptr) return 0;
  const char* section = sectionName != nullptr ? sectionName : "drivers";
  std::shared_ptr<cdaudio::Driver> driver;
  if (mci::LoadDriver(section, driverName, "", driver) != 0) return 0;
  std::lock_guard lock(Lock());
  // Handles start at 1 because 0 reports failure; the lowest free one is taken.
  HDRVR handle = 1;
  while (Handles().contains(handle)) ++handle;
  Handles()[handle] = std::move(driver);
  return handle;
}

LRESULT SendDriverMessage(HDRVR driver, UINT message, LPARAM lParam1, LPARAM lParam2) {
  std::shared_ptr<cdaudio::Driver> d = Find(driver);
  if (!d) return 0;
  switch (message) {
    case DRV_QUERYCONFIGURE:
      return d->CanConfigure() ? 1 : 0;
    case DRV_CONFIGURE: {
      if (lParam2 == 0) return DRVCNF_CANCEL;
      const auto* info = reinterpret_cast<const DRVCONFIGINFO*>(lParam2);
      // Runs without Lock held, so other handles can be opened or closed meanwhile.
      return d->Configure(static_cast<HWND>(lParam1), *info);
    }
    default:
      return 0;
  }
}

// Gives up this handle's share of the driver. A second close of the same handle finds nothing and
// returns 0.
LRESULT CloseDriver(HDRVR driver, LPARAM, LPARAM) {
  std::lock_guard lock(Lock());
  return Handles().erase(driver) != 0 ? 1 : 0;
}
