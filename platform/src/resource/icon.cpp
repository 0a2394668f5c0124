// The icon table: LoadIcon, DrawIcon and the icon surface of the window manager.
#include "resource/icon.h"

#include <cstdint>
#include <string>
#include <vector>

#include "resource/image.h"
#include "resource/registry.h"
#include "resource/system_icons.h"
#include "user/frame_ext.h"
#include "win/gdi.h"
#include "win/resource.h"

namespace {

struct IconEntry {
  const resource::FileResource* file;  // null for a system icon
  WORD systemId;                       // the system icon's number
  resource::Image image;
  // Made on the first draw: the AND mask (white where the screen shows through, black where
  // the icon is opaque) and the XOR colours.
  HBITMAP andBitmap = 0;
  HBITMAP xorBitmap = 0;
};

// The handle of an icon is its index + 1. Icons are never unloaded, so handles stay valid.
std::vector<IconEntry>& Icons() {
  static std::vector<IconEntry> icons;
  return icons;
}

// New top-level windows show their class icon on the desktop once any icon function is linked in.
[[maybe_unused]] const bool kIconHookRegistered =
    (user::Extensions().iconPicture = resource::IconSurface, true);

IconEntry* Find(HICON icon) {
  std::vector<IconEntry>& icons = Icons();
  if (icon == 0 || icon > icons.size()) return nullptr;
  return &icons[icon - 1];
}

HICON Add(IconEntry entry) {
  std::vector<IconEntry>& icons = Icons();
  if (icons.size() >= 0xFFFF) return 0;
  icons.push_back(std::move(entry));
  return static_cast<HICON>(icons.size());
}

HICON LoadSystemIcon(LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return 0;
  WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  std::vector<IconEntry>& icons = Icons();
  for (std::size_t i = 0; i < icons.size(); ++i) {
    if (icons[i].file == nullptr && icons[i].systemId == id) return static_cast<HICON>(i + 1);
  }
  IconEntry entry{nullptr, id, {}};
  if (!resource::SystemIcon(id, entry.image)) return 0;
  return Add(std::move(entry));
}

bool MakeBitmaps(IconEntry& entry) {
  if (entry.andBitmap != 0 && entry.xorBitmap != 0) return true;
  const resource::Image& image = entry.image;
  std::vector<std::uint32_t> andPixels(image.mask.size());
  for (std::size_t i = 0; i < andPixels.size(); ++i) {
    andPixels[i] = image.mask[i] != 0 ? 0xFFFFFFu : 0u;
  }
  if (entry.andBitmap == 0) {
    entry.andBitmap = CreateBitmap(image.width, image.height, 1, 32, andPixels.data());
  }
  if (entry.xorBitmap == 0) {
    entry.xorBitmap = CreateBitmap(image.width, image.height, 1, 32, image.pixels.data());
  }
  return entry.andBitmap != 0 && entry.xorBitmap != 0;
}

}  // namespace

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (instance == 0) return LoadSystemIcon(name);
  const resource::FileResource* file = resource::FindIcon(instance, name);
  if (file == nullptr) return 0;
  std::vector<IconEntry>& icons = Icons();
  for (std::size_t i = 0; i < icons.size(); ++i) {
    if (icons[i].file == file) return static_cast<HICON>(i + 1);
  }
  IconEntry entry{file, 0, {}};
  std::string error;
  if (!resource::DecodeIco(file->bytes, entry.image, error)) return 0;
  return Add(std::move(entry));
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  IconEntry* entry = Find(icon);
  if (entry == nullptr || hdc == 0 || !MakeBitmaps(*entry)) return FALSE;
  HDC memory = CreateCompatibleDC(hdc);
  if (memory == 0) return FALSE;
  // The classic two-pass draw: the AND mask clears the opaque pixels, the XOR colours fill them.
  HGDIOBJ old = SelectObject(memory, entry->andBitmap);
  BOOL ok = BitBlt(hdc, x, y, entry->image.width, entry->image.height, memory, 0, 0, SRCAND);
  SelectObject(memory, entry->xorBitmap);
  ok = BitBlt(hdc, x, y, entry->image.width, entry->image.height, memory, 0, 0, SRCINVERT) && ok;
  SelectObject(memory, old);
  DeleteDC(memory);
  return ok;
}

namespace resource {

bool IconSurface(HICON icon, gdi::Surface& surface) {
  const IconEntry* entry = Find(icon);
  if (entry == nullptr) return false;
  const Image& image = entry->image;
  surface.width = image.width;
  surface.height = image.height;
  surface.pixels.resize(image.pixels.size());
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    surface.pixels[i] = image.mask[i] != 0 ? 0u : 0xFF000000u | image.pixels[i];
  }
  surface.dirty = RECT{0, 0, image.width, image.height};
  return true;
}

}  // namespace resource
