#include "resource/registry.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace resource {

namespace {

// Filled during static initialisation and read afterwards, so a function-local table: it is
// constructed on the first registration whatever the order of the translation units.
std::vector<std::pair<HINSTANCE, const Module*>>& Modules() {
  static std::vector<std::pair<HINSTANCE, const Module*>> modules;
  return modules;
}

// The module of instance; null when none is registered.
const Module* FindModule(HINSTANCE instance) {
  for (const auto& [key, module] : Modules()) {
    if (key == instance) return module;
  }
  return nullptr;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (Lower(*a) != Lower(*b)) return false;
  }
  return *a == *b;
}

// "#n" with n a decimal number below 65536.
bool ParseNumberName(const char* text, WORD& id) {
  if (text[0] != '#' || text[1] == '\0') return false;
  std::uint32_t value = 0;
  for (const char* p = text + 1; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + static_cast<std::uint32_t>(*p - '0');
    if (value > 0xFFFF) return false;
  }
  id = static_cast<WORD>(value);
  return true;
}

// Whether name (MAKEINTRESOURCE, "#n" or a text) names the resource called resourceName.
bool NameMatches(LPCSTR name, const Name& resourceName) {
  if (IS_INTRESOURCE(name)) {
    return resourceName.text == nullptr &&
           resourceName.id == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  }
  WORD id = 0;
  if (ParseNumberName(name, id)) return resourceName.text == nullptr && resourceName.id == id;
  return resourceName.text != nullptr && SameText(name, resourceName.text);
}

// The resource called name in one list of the instance's module; nullptr when there is none.
template <typename T>
const T* FindNamed(HINSTANCE instance, std::span<const T> Module::*list, LPCSTR name) {
  const Module* module = FindModule(instance);
  if (module == nullptr) return nullptr;
  for (const T& item : module->*list) {
    if (NameMatches(name, item.name)) return &item;
  }
  return nullptr;
}

}  // namespace

bool RegisterModule(HINSTANCE instance, const Module& module) {
  if (instance == 0 || FindModule(instance) != nullptr) return false;
  Modules().emplace_back(instance, &module);
  return true;
}

const Dialog* FindDialog(HINSTANCE instance, LPCSTR name) {
  return FindNamed(instance, &Module::dialogs, name);
}

const Menu* FindMenu(HINSTANCE instance, LPCSTR name) {
  return FindNamed(instance, &Module::menus, name);
}

const FileResource* FindBitmap(HINSTANCE instance, LPCSTR name) {
  return FindNamed(instance, &Module::bitmaps, name);
}

const FileResource* FindIcon(HINSTANCE instance, LPCSTR name) {
  return FindNamed(instance, &Module::icons, name);
}

const char* FindString(HINSTANCE instance, UINT id) {
  const Module* module = FindModule(instance);
  if (module == nullptr || id > 0xFFFF) return nullptr;
  auto it = std::lower_bound(module->strings.begin(), module->strings.end(), id,
                             [](const StringEntry& e, UINT key) { return e.id < key; });
  return it != module->strings.end() && it->id == id ? it->text : nullptr;
}

}  // namespace resource
