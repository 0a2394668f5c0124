/*
 * Forwards the program's questions about a disc, and its lookup button, to one installed DiscInfo
 * object held in a single shared pointer. With none installed the queries return FALSE, no button
 * is made, and pressing or cancelling does nothing. Text answers are fetched as strings and then
 * cut to the caller's buffer.
 */
#include "addition/disc_info.h"

#include <cstring>

namespace addition {
namespace {

std::shared_ptr<DiscInfo>& Installed() {
  static std::shared_ptr<DiscInfo> info;
  return info;
}

// Still returns TRUE when the text was cut. With size 3, "aé" (3 bytes) starts at n = 2, inside
// the é, and backs up to copy just "a".
BOOL Copy(const std::string& text, LPSTR buffer, UINT size) {
  if (buffer == nullptr || size == 0) return FALSE;
  std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  // Never end inside a UTF-8 sequence.
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return TRUE;
}

}  // namespace

void InstallDiscInfo(std::shared_ptr<DiscInfo> info) {
  Installed() = std::move(info);
}

}  // namespace addition

using addition::Installed;

BOOL GetDiscText(MCIDEVICEID device, UINT track, UINT field, LPSTR buffer, UINT size) {
  std::string text;
  // An empty answer counts as none, and the buffer is left untouched on this path.
  if (!Installed() || !Installed()->Text(device, track, field, text) || text.empty()) return FALSE;
  return addition::Copy(text, buffer, size);
}

BOOL GetDiscIdentity(MCIDEVICEID device, LPSTR buffer, UINT size) {
  std::string identity;
  if (!Installed() || !Installed()->Identity(device, identity) || identity.empty()) return FALSE;
  return addition::Copy(identity, buffer, size);
}

HWND CreateDiscLookupButton(HWND dialog, int id, int x, int y, int width, int height) {
  if (!Installed()) return 0;
  return Installed()->CreateLookupButton(dialog, id, RECT{x, y, x + width, y + height});
}

void PressDiscLookup(HWND dialog, MCIDEVICEID device) {
  if (Installed()) Installed()->PressLookup(dialog, device);
}

BOOL FinishDiscLookup(HWND dialog, LPARAM request, DISCLOOKUPRESULT* result) {
  if (!Installed() || result == nullptr) return FALSE;
  return Installed()->FinishLookup(dialog, request, *result) ? TRUE : FALSE;
}

void CancelDiscLookup(HWND dialog) {
  if (Installed()) Installed()->CancelLookup(dialog);
}
