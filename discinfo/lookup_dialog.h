// The look-up as the Program dialog shows it: the button, "Looking up..." in the caption while a
// worker thread asks the services, and the answer: a message saying what went wrong, a choice
// between several releases, or the titles to show. The worker only posts WM_DISCLOOKUP to the
// dialog; everything else happens on the program's thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "discinfo/disc_cache.h"
#include "win/discinfo.h"

namespace discinfo {

class DialogLookups {
 public:
  explicit DialogLookups(DiscCache& cache) : cache_(cache) {}
  ~DialogLookups();

  HWND CreateButton(HWND dialog, int id, const RECT& dialogUnits);
  void Press(HWND dialog, MCIDEVICEID device);
  bool Finish(HWND dialog, LPARAM request, DISCLOOKUPRESULT& result);
  void Cancel(HWND dialog);

 private:
  struct Job;
  struct Running {
    LPARAM request = 0;
    std::shared_ptr<Job> job;
    std::string caption;  // the dialog's own
  };

  // Stops the dialog's look-up, if one runs, and drops its answer.
  void Stop(HWND dialog);
  // Puts the dialog's caption and button back as they were before the look-up.
  void Restore(HWND dialog, const Running& running);

  DiscCache& cache_;
  std::map<HWND, HWND> buttons_;  // dialog -> its look-up button
  std::map<HWND, Running> running_;
  LPARAM lastRequest_ = 0;
};

}  // namespace discinfo
