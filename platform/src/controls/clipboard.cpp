// The in-process clipboard.
#include "controls/clipboard.h"

#include <utility>

namespace controls {
namespace {

// Built on first use; the one string both functions below share.
std::string& Store() {
  static std::string text;
  return text;
}

}  // namespace

void SetClipboardText(std::string text) {
  Store() = std::move(text);
}

// Refers to the stored string itself, so a later SetClipboardText changes what the caller sees.
const std::string& ClipboardText() {
  return Store();
}

}  // namespace controls
