// LoadBitmap.
#include <string>

#include "resource/image.h"
#include "resource/registry.h"
#include "win/gdi.h"
#include "win/resource.h"

// Finds the named BMP in the instance's module, decodes it and hands its pixels to CreateBitmap at
// 32 bits; a failed lookup or decode gives 0.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  const resource::FileResource* file = resource::FindBitmap(instance, name);
  if (file == nullptr) return 0;
  resource::Image image;
  std::string error;
  if (!resource::DecodeBmp(file->bytes, image, error)) return 0;
  return CreateBitmap(image.width, image.height, 1, 32, image.pixels.data());
}
