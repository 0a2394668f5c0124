// The stacking of top-level windows: the topmost band above the others, owned windows above
// their owners, and the host told of both.
#include <algorithm>
#include <vector>

#include "host/host.h"
#include "user/internal.h"

namespace user {
namespace {

// Puts each window's owned windows (and theirs) just above it, keeping the order of the rest.
void OwnedAboveOwners(const std::vector<HWND>& band, std::vector<HWND>& out) {
  std::vector<HWND> placed;
  auto place = [&](auto& self, HWND h) -> void {
    for (HWND x : band) {
      const Window* w = Find(x);
      if (w != nullptr && w->owner == h &&
          std::find(placed.begin(), placed.end(), x) == placed.end()) {
        placed.push_back(x);
        self(self, x);
      }
    }
    out.push_back(h);
  };
  for (HWND h : band) {
    if (std::find(placed.begin(), placed.end(), h) != placed.end()) continue;
    placed.push_back(h);
    place(place, h);
  }
}

}  // namespace

bool InTopmostBand(const Window& w) {
  for (const Window* p = &w; p != nullptr; p = p->owner != 0 ? Find(p->owner) : nullptr) {
    if (p->topmost) return true;
  }
  return false;
}

void Restack() {
  Window* desktop = Find(Desktop());
  if (desktop == nullptr) return;
  std::vector<HWND> top;
  std::vector<HWND> rest;
  for (HWND h : desktop->children) {
    const Window* w = Find(h);
    (w != nullptr && InTopmostBand(*w) ? top : rest).push_back(h);
  }
  std::vector<HWND> order;
  OwnedAboveOwners(top, order);
  OwnedAboveOwners(rest, order);
  desktop->children = order;

  host::Current().SetStacking(order);
  // An owned window of a topmost owner is topmost on the screen only while it is shown.
  for (HWND h : order) {
    Window* w = Find(h);
    if (w == nullptr) continue;
    bool native = w->topmost || (InTopmostBand(*w) && (w->style & WS_VISIBLE) != 0);
    if (native == w->nativeTopmost) continue;
    w->nativeTopmost = native;
    host::Current().SetTopmost(h, native);
  }
}

}  // namespace user
