// The help window: one for the process, showing a topic, the keyword search, or a message.
#pragma once

#include <string>

#include "help/document.h"
#include "win/windef.h"

namespace help {

// Each call opens the window when it is closed and brings it to the front. A window it opens is
// owned by the program's window that `caller` belongs to (its first owner), so it stays above
// it. A topic replaces what is shown and goes on the Back history; an unknown context shows the
// contents page with `note`.
void ShowTopic(HWND caller, DocumentPtr doc, const std::string& file, DWORD context,
               const std::string& note);
// The keyword search of `doc`, `prefix` typed in and the first matching keyword selected.
void ShowSearch(HWND caller, DocumentPtr doc, const std::string& file, const std::string& prefix);
// A message in place of a topic, for a help file that cannot be shown.
void ShowMessage(HWND caller, const std::string& file, const std::string& message);
void CloseViewer();
bool ViewerOpen();

}  // namespace help
