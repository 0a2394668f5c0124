/*
 * Wraps dynamic loading so that failures come back as text: opening and symbol lookup return null
 * and set `why`, which the caller can pass on to be printed with its consequence.
 */
#include "base/shared_library.h"

#include <dlfcn.h>

#include <cstdio>

namespace base {
namespace {

std::string LastError() {
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}

}  // namespace

void* OpenLibrary(const char* soname, std::string& why) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) why = LastError();
  return library;
}

void* FindSymbol(void* library, const char* name, std::string& why) {
  // Drops any earlier error, so that the text read after a failed dlsym belongs to this lookup.
  dlerror();
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) why = LastError();
  return symbol;
}

void ReportMissingLibrary(const std::string& why, const char* consequence) {
  std::fprintf(stderr, "spindex: %s; %s\n", why.c_str(), consequence);
}

}  // namespace base
