// The clipboard of the process: text the edits cut or copy and paste.
#pragma once

#include <string>

namespace controls {

void SetClipboardText(std::string text);
const std::string& ClipboardText();

}  // namespace controls
