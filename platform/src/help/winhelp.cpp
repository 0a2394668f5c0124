/*
 * Answers WinHelp calls by turning each command into a topic, a keyword search or a message in the
 * single help window. WinHelp reports the call to the observer, screens the command and file name,
 * and records the caller; Open then loads the file and picks the view. The set of callers is
 * shared between calls and decides when HELP_QUIT closes the window.
 */
#include <algorithm>
#include <set>

#include "help/keywords.h"
#include "help/locate.h"
#include "help/observe.h"
#include "help/viewer.h"
#include "win/help.h"
#include "win/window.h"

namespace help {
namespace {

constexpr char kHelpOnHelp[] = "winhelp.hlp";

Observer& TheObserver() {
  static Observer observer;
  return observer;
}

// The windows that asked for help since the help window opened; HELP_QUIT from the last of them
// closes it.
std::set<HWND>& Owners() {
  static std::set<HWND> owners;
  return owners;
}

bool KeywordCommand(UINT command) {
  return command == HELP_KEY || command == HELP_PARTIALKEY;
}

BOOL Quit(HWND owner) {
  std::set<HWND>& owners = Owners();
  // A window that is not in the set cannot close help that others are using.
  if (owners.erase(owner) == 0) return TRUE;
  // Windows destroyed without sending HELP_QUIT would otherwise keep help open. A null owner is no
  // window to test, so it stays until its own HELP_QUIT.
  std::erase_if(owners, [](HWND h) { return h != 0 && !IsWindow(h); });
  if (owners.empty()) CloseViewer();
  return TRUE;
}

BOOL Open(HWND caller, const std::string& file, UINT command, const char* keyword, DWORD context) {
  std::string error;
  DocumentPtr doc = LoadHelpFile(file, error);
  if (doc == nullptr) {
    ShowMessage(caller, file, error);
    return FALSE;
  }
  switch (command) {
    case HELP_CONTEXT:
      if (doc->Find(context) == nullptr) {
        // Read before the move, which leaves doc null.
        const DWORD contents = doc->contents;
        ShowTopic(caller, std::move(doc), file, contents,
                  "The topic asked for (" + std::to_string(context) +
                      ") is not in this help file; here is its contents page.");
        return TRUE;
      }
      ShowTopic(caller, std::move(doc), file, context, "");
      return TRUE;
    case HELP_INDEX:
    case HELP_HELPONHELP: {
      const DWORD contents = doc->contents;
      ShowTopic(caller, std::move(doc), file, contents, "");
      return TRUE;
    }
    case HELP_KEY: {
      const std::vector<KeywordEntry> index = KeywordIndex(*doc);
      const KeywordEntry* entry = FindKeyword(index, keyword);
      // One topic is shown directly; with none or several, the user chooses in the search.
      if (entry != nullptr && entry->contexts.size() == 1) {
        ShowTopic(caller, std::move(doc), file, entry->contexts.front(), "");
        return TRUE;
      }
      ShowSearch(caller, std::move(doc), file, keyword);
      return TRUE;
    }
    case HELP_PARTIALKEY:
      ShowSearch(caller, std::move(doc), file, keyword);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void SetObserver(Observer observer) {
  TheObserver() = std::move(observer);
}

}  // namespace help

BOOL WinHelp(HWND owner, LPCSTR file, UINT command, LPARAM data) {
  const char* keyword = nullptr;
  if (help::KeywordCommand(command)) {
    keyword = data == 0 ? "" : reinterpret_cast<const char*>(data);
  }
  // For keyword commands data is a pointer, so no number is taken from it.
  const DWORD number = help::KeywordCommand(command) ? 0 : static_cast<DWORD>(data);
  if (help::TheObserver()) help::TheObserver()(owner, file, command, number, keyword);

  // Callers of a window since closed must not hold the next one open.
  if (!help::ViewerOpen()) help::Owners().clear();
  if (command == HELP_QUIT) return help::Quit(owner);
  if (command != HELP_CONTEXT && command != HELP_INDEX && command != HELP_HELPONHELP &&
      !help::KeywordCommand(command)) {
    return FALSE;
  }
  std::string name = command == HELP_HELPONHELP ? help::kHelpOnHelp : "";
  if (name.empty()) {
    if (file == nullptr || *file == '\0') return FALSE;
    name = file;
  }
  // Recorded before loading, so HELP_QUIT also closes a window showing only a load error.
  help::Owners().insert(owner);
  return help::Open(owner, name, command, keyword, number);
}
