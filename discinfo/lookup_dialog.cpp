/*
 * Runs a look-up for a dialog and brings its answer back to the program's thread. Press starts a
 * detached worker, which stores its outcome in a shared Job and posts WM_DISCLOOKUP with the
 * request number. Finish takes that number, collects the outcome and fills in the titles, after a
 * choice if there are several releases. A second Press or Cancel sets the stop flag and forgets
 * the request, so a late message matches nothing. The maps are used on the program's thread only;
 * worker and dialog share just the Job.
 */
#include "discinfo/lookup_dialog.h"

#include <mutex>
#include <string>
#include <thread>

#include "discinfo/http.h"
#include "discinfo/lookup.h"
#include "resource/registry.h"
#include "win/controls.h"
#include "win/dialog.h"
#include "win/window.h"

namespace discinfo {

// Owned by the worker and the dialog's entry together, so it lives until both have let go. The
// flag is read during the request without the lock; outcome is touched only under mutex.
struct DialogLookups::Job {
  std::atomic<bool> stop{false};
  std::mutex mutex;
  LookupOutcome outcome;
};

namespace {

constexpr char kIdle[] = "&Look up";
constexpr char kBusy[] = "Stop &look-up";
constexpr char kLooking[] = " - Looking up...";
constexpr char kMessageCaption[] = "Look up";

// The choice between releases: a dialog of this module.
constexpr HINSTANCE kInstance = 0x0D15;
constexpr char kChoiceName[] = "DISCLOOKUPCHOICE";
constexpr int kChoiceList = 100;

constexpr DWORD S(long style) {
  return static_cast<DWORD>(style);
}

constexpr long kChild = WS_CHILD | WS_VISIBLE;

// clang-format off
constexpr resource::DialogItem kChoiceItems[] = {
  {"static",  "Several releases hold this disc. Choose one:", 0xFFFF, S(kChild | SS_LEFT), 7, 7, 226, 8},
  {"listbox", "", kChoiceList, S(kChild | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP), 7, 18, 226, 68},
  {"button",  "OK",     IDOK,     S(kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP), 130, 92, 48, 14},
  {"button",  "Cancel", IDCANCEL, S(kChild | WS_TABSTOP), 184, 92, 48, 14},
};
// clang-format on

const resource::Dialog kDialogs[] = {
    {{0, kChoiceName},
     S(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT),
     20,
     20,
     240,
     112,
     "Choose a Release",
     nullptr,
     nullptr,
     8,
     "Helv",
     kChoiceItems},
};

const resource::Module kModule{kDialogs, {}, {}, {}, {}};

// Gives "Artist - Title (1999, GB, CD)", or the title alone when artist and details are empty.
std::string ReleaseLine(const Release& release) {
  std::string line =
      release.artist.empty() ? release.title : release.artist + " - " + release.title;
  if (!release.details.empty()) line += " (" + release.details + ")";
  return line;
}

// Ends with the chosen row plus 1, leaving 0 for no choice. lParam of WM_INITDIALOG is the list of
// releases that Choose passes in.
BOOL ChoiceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* releases = reinterpret_cast<const std::vector<Release>*>(lParam);
      // Row i must stay release i, as Choose turns the row back into an index. The list box
      // therefore has no LBS_SORT.
      for (const Release& release : *releases) {
        SendDlgItemMessage(dialog, kChoiceList, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(ReleaseLine(release).c_str()));
      }
      // With the first row selected, OK has a choice from the start.
      SendDlgItemMessage(dialog, kChoiceList, LB_SETCURSEL, 0, 0);
      SetFocus(GetDlgItem(dialog, kChoiceList));
      // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
      // focus to its own pick.
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = static_cast<int>(wParam);
      // The notification code is in the high word of lParam here, and the list box sends double
      // clicks only because it has LBS_NOTIFY.
      if (id == IDOK || (id == kChoiceList && HIWORD(lParam) == LBN_DBLCLK)) {
        auto chosen = static_cast<int>(SendDlgItemMessage(dialog, kChoiceList, LB_GETCURSEL, 0, 0));
        EndDialog(dialog, chosen >= 0 ? chosen + 1 : 0);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

// The release the user takes: the only one, or the one chosen; null when none.
const Release* Choose(HWND owner, const std::vector<Release>& releases) {
  if (releases.size() == 1) return &releases[0];
  // A static, so the module is registered once, at the first real choice.
  static const bool registered = resource::RegisterModule(kInstance, kModule);
  (void)registered;
  int chosen = DialogBoxParam(kInstance, kChoiceName, owner, ChoiceProc,
                              reinterpret_cast<LPARAM>(&releases));
  // Covers cancelling (0) and a dialog that could not be opened. The third row ends the dialog
  // with 3 and gives releases[2]. The pointer leads into the caller's list, which must outlive it.
  return chosen >= 1 && static_cast<std::size_t>(chosen) <= releases.size()
             ? &releases[static_cast<std::size_t>(chosen) - 1]
             : nullptr;
}

// Takes at most 349 bytes, which is kTitleBytes, and leaves one for the ending zero, which
// std::string::copy does not write.
void CopyTitle(char (&to)[350], const std::string& text) {
  std::size_t n = text.size() < sizeof to - 1 ? text.size() : sizeof to - 1;
  text.copy(to, n);
  to[n] = '\0';
}

std::string Caption(HWND window) {
  char text[256];
  GetWindowText(window, text, sizeof text);
  return text;
}

}  // namespace

// Asks the workers to stop but does not wait for them. They hold their own share of the Job and
// use nothing of this object.
DialogLookups::~DialogLookups() {
  for (auto& [dialog, running] : running_) running.job->stop = true;
}

HWND DialogLookups::CreateButton(HWND dialog, int id, const RECT& dialogUnits) {
  RECT place = dialogUnits;
  // Turns dialog units into pixels in place; right and bottom are edges, so width and height are
  // differences.
  MapDialogRect(dialog, &place);
  HWND button = CreateWindow("button", kIdle, S(kChild | WS_TABSTOP | BS_PUSHBUTTON), place.left,
                             place.top, place.right - place.left, place.bottom - place.top, dialog,
                             static_cast<HMENU>(id), 0, nullptr);
  if (button == 0) return 0;
  // A control made outside the template does not get the dialog's font by itself.
  SendMessage(button, WM_SETFONT, SendMessage(dialog, WM_GETFONT, 0, 0), FALSE);
  buttons_[dialog] = button;
  return button;
}

// The one button both starts and stops: while a look-up runs for the dialog, pressing it ends that
// look-up.
void DialogLookups::Press(HWND dialog, MCIDEVICEID device) {
  if (running_.contains(dialog)) {
    Stop(dialog);
    return;
  }
  const DiscFacts* facts = cache_.Facts(device);
  std::string why;
  // Tested before the facts, because without libdiscid a good disc has no ids either and the
  // message below would name the wrong cause. InitHttp must also succeed before the worker starts.
  if (!CanComputeDiscIds(why) || !InitHttp(why)) {
    MessageBox(dialog, ("This disc cannot be looked up: " + why + ".").c_str(), kMessageCaption,
               MB_ICONEXCLAMATION | MB_OK);
    return;
  }
  if (facts == nullptr || !facts->ids) {
    MessageBox(dialog, "This disc cannot be looked up: its table of contents is not known.",
               kMessageCaption, MB_ICONEXCLAMATION | MB_OK);
    return;
  }
  Running running;
  // A new number for each look-up lets Finish tell its message from one left over from an earlier
  // look-up of the same dialog.
  running.request = ++lastRequest_;
  running.job = std::make_shared<Job>();
  running.caption = Caption(dialog);
  SetWindowText(dialog, (running.caption + kLooking).c_str());
  if (auto it = buttons_.find(dialog); it != buttons_.end()) SetWindowText(it->second, kBusy);
  // The worker gets copies: facts points into the cache, which a later query may replace. The
  // settings are read here, as the capture is evaluated on the program's thread.
  std::thread([job = running.job, settings = ReadLookupSettings(), toc = facts->toc,
               ids = *facts->ids, dialog, request = running.request] {
    LookupOutcome outcome = LookUp(settings, toc, ids, job->stop);
    {
      std::lock_guard lock(job->mutex);
      job->outcome = std::move(outcome);
    }
    // Posted only after the outcome is stored, so Finish finds it complete. A stopped look-up has
    // nobody waiting.
    if (!job->stop) PostMessage(dialog, WM_DISCLOOKUP, 0, request);
  }).detach();
  // Entering it after the start is early enough: the posted message is handled on this same
  // thread, after Press returns.
  running_[dialog] = std::move(running);
}

// True only when result holds a release to show. An outdated request, a stop, nothing found and a
// cancelled choice all give false and leave result unchanged.
bool DialogLookups::Finish(HWND dialog, LPARAM request, DISCLOOKUPRESULT& result) {
  auto it = running_.find(dialog);
  if (it == running_.end() || it->second.request != request) return false;
  // The entry is taken out and the caption restored before a message box or the choice opens,
  // since both handle messages while they wait.
  Running running = std::move(it->second);
  running_.erase(it);
  Restore(dialog, running);
  LookupOutcome outcome;
  {
    std::lock_guard lock(running.job->mutex);
    outcome = std::move(running.job->outcome);
  }
  if (outcome.stopped) return false;
  if (outcome.releases.empty()) {
    MessageBox(dialog, outcome.problem.c_str(), kMessageCaption, MB_ICONEXCLAMATION | MB_OK);
    return false;
  }
  const Release* release = Choose(dialog, outcome.releases);
  if (release == nullptr) return false;
  CopyTitle(result.title, release->title);
  // A CD has at most 99 tracks. Only the first trackCount titles in result are written.
  result.trackCount = static_cast<UINT>(release->tracks.size() < 99 ? release->tracks.size() : 99);
  for (UINT k = 0; k < result.trackCount; ++k) CopyTitle(result.tracks[k], release->tracks[k]);
  return true;
}

void DialogLookups::Cancel(HWND dialog) {
  // Stop comes first because Restore still needs the button's entry.
  Stop(dialog);
  buttons_.erase(dialog);
}

void DialogLookups::Stop(HWND dialog) {
  auto it = running_.find(dialog);
  if (it == running_.end()) return;
  it->second.job->stop = true;
  // Restore reads the caption from the entry, so erasing has to wait until after it.
  Restore(dialog, it->second);
  running_.erase(it);
}

void DialogLookups::Restore(HWND dialog, const Running& running) {
  SetWindowText(dialog, running.caption.c_str());
  if (auto it = buttons_.find(dialog); it != buttons_.end()) SetWindowText(it->second, kIdle);
}

}  // namespace discinfo
