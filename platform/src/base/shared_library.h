// A shared library opened at run time on first use, so that a library only some features need
// costs the start-up nothing: the functions a user wants are looked up by name into a struct of
// pointers, typed from the library's own header.
//
//   struct Cue { decltype(&cue_parse_string) parse_string = nullptr; };
//   const Cue* LoadCue(std::string& why) {
//     static base::SharedLibrary<Cue> cue("libcue.so.2", "CUE sheets cannot be read",
//                                         [](base::SymbolFinder& find, Cue& f) {
//                                           return find("cue_parse_string", f.parse_string);
//                                         });
//     return cue.Get(why);
//   }
//
// A library that cannot be loaded says so once on stderr, with what the user loses. A library
// stays loaded until the process ends: its functions may be running on other threads while
// static objects are destroyed.
#pragma once

#include <mutex>
#include <string>

namespace base {

// Opens soname (RTLD_NOW | RTLD_LOCAL). Null, with why set to the loader's own words, when it
// cannot be loaded.
void* OpenLibrary(const char* soname, std::string& why);

// The address of name in library; null, with why set, when the library has no such symbol.
void* FindSymbol(void* library, const char* name, std::string& why);

// Writes "spindex: <why>; <consequence>" on stderr.
void ReportMissingLibrary(const std::string& why, const char* consequence);

// Looks up symbols by name in one opened library.
class SymbolFinder {
 public:
  SymbolFinder(void* library, std::string& why) : library_(library), why_(why) {}
  template <typename Function>
  bool operator()(const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(FindSymbol(library_, name, why_));
    return function != nullptr;
  }

 private:
  void* library_;
  std::string& why_;
};

template <typename Functions>
class SharedLibrary {
 public:
  // bind fills the struct through the finder and answers false when a symbol is missing.
  using Bind = bool (*)(SymbolFinder& find, Functions& functions);

  // consequence: what does not work without the library, for the line on stderr.
  SharedLibrary(const char* soname, const char* consequence, Bind bind)
      : soname_(soname), consequence_(consequence), bind_(bind) {}
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The functions, the library loaded on the first call from any thread; null, with why set to a
  // sentence naming the library, when it cannot be loaded or lacks a function.
  const Functions* Get(std::string& why) {
    std::call_once(once_, [this] { Load(); });
    why = why_;
    return loaded_ ? &functions_ : nullptr;
  }

 private:
  void Load() {
    std::string detail;
    void* library = OpenLibrary(soname_, detail);
    SymbolFinder find(library, detail);
    loaded_ = library != nullptr && bind_(find, functions_);
    if (loaded_) return;
    why_ = std::string(soname_) + " cannot be loaded: " + detail;
    ReportMissingLibrary(why_, consequence_);
  }

  const char* soname_;
  const char* consequence_;
  Bind bind_;
  std::once_flag once_;
  Functions functions_{};
  bool loaded_ = false;
  std::string why_;
};

}  // namespace base
