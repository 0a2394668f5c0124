// The preprocessor of resource scripts: #include, #define and #undef of object-like macros,
// #ifdef/#ifndef/#else/#endif, #pragma (ignored). Included C headers (.h, .hpp) contribute their
// directives only. Function-like macros are ignored.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics.h"
#include "lexer.h"

namespace rc {

class Preprocessor {
 public:
  Preprocessor(std::vector<std::string> includeDirs, Diagnostics& diagnostics);

  // Starts reading the script at path; false, with a fault, when it cannot be read.
  bool Open(const std::string& path);

  // The next token of the script with macros expanded; End at its end or after a fault.
  Token Next();

  // Every file read so far, the script first.
  const std::vector<std::string>& files() const { return files_; }

 private:
  struct Source {
    std::unique_ptr<Lexer> lexer;
    std::string dir;           // folder of the file, for quoted includes
    std::size_t condBase = 0;  // conditionals open when the file started
  };
  struct Macro {
    std::vector<Token> body;
    std::string error;  // why the body cannot be used in a script; "" when it can
  };
  struct Conditional {
    bool active;        // whether tokens in the current branch are used
    bool parentActive;  // whether the enclosing branch is used
    bool sawElse;
    Location where;
  };

  bool Push(const std::string& path);
  void HandleDirective(const Token& directive);
  void Include(const Token& directive);
  void Define(const Token& directive);
  bool Active() const { return conds_.empty() || conds_.back().active; }
  void Expand(const std::string& name, const Location& where, std::vector<std::string>& active,
              std::vector<Token>& out);

  std::vector<std::string> includeDirs_;
  Diagnostics& diagnostics_;
  std::vector<Source> stack_;
  std::deque<std::string> names_;  // file names that locations point at
  std::vector<std::string> files_;
  std::map<std::string, Macro> macros_;
  std::deque<Token> pending_;
  std::vector<Conditional> conds_;
  Location end_;  // the end of the script, where faults at the end of the text are reported
};

}  // namespace rc
