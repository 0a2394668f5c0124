// LoadString.
#include "base/utf8.h"
#include "resource/registry.h"
#include "win/resource.h"

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  const char* text = resource::FindString(instance, id);
  return utf8::CopyOut(text != nullptr ? text : "", buffer, size);
}
