/*
 * Turns a script and the files it includes into one stream of tokens with object-like macros
 * replaced. Next drives the work: it hands out tokens queued by an earlier expansion, then asks
 * the lexer on top of the file stack, and passes directives to HandleDirective, which may push a
 * file or change the macro table or the stack of conditionals. A fault recorded in the shared
 * Diagnostics ends the stream, so methods report it and simply return. Open has to succeed before
 * Next has anything to read.
 */
#include "preprocessor.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace rc {

namespace {

// Counts the script itself, so includes can nest 31 deep below it. A file that includes itself
// ends in a fault at this limit.
constexpr std::size_t kMaxIncludeDepth = 32;

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "a/b.rc" gives "a" and "b.rc" gives ".". "/b.rc" gives "", which still works because Include
// puts a "/" after the folder.
std::string Folder(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // Copying an empty file sets the fail bit of buffer, not of in, so an empty file counts as read,
  // with empty text.
  if (in.bad()) return false;
  text = buffer.str();
  return true;
}

bool IsIdentChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsIdentifier(const std::string& s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (char c : s) {
    if (!IsIdentChar(c)) return false;
  }
  return true;
}

}  // namespace

Preprocessor::Preprocessor(std::vector<std::string> includeDirs, Diagnostics& diagnostics)
    : includeDirs_(std::move(includeDirs)), diagnostics_(diagnostics) {}

bool Preprocessor::Open(const std::string& path) {
  if (Push(path)) return true;
  diagnostics_.Fail("cannot open '" + path + "'");
  return false;
}

// Changes nothing when the file cannot be read, so Include can go on to its next candidate.
bool Preprocessor::Push(const std::string& path) {
  std::string text;
  if (!ReadFile(path, text)) return false;
  // The lexer gets a pointer to this string. A deque leaves its elements in place on push_back; a
  // vector could move them and leave that pointer dangling.
  names_.push_back(path);
  files_.push_back(path);
  bool header = EndsWith(path, ".h") || EndsWith(path, ".hpp");
  Source source;
  source.lexer = std::make_unique<Lexer>(&names_.back(), std::move(text), header);
  source.dir = Folder(path);
  // Marks which conditionals belong to including files, so that an #else or #endif in this file
  // cannot act on them.
  source.condBase = conds_.size();
  stack_.push_back(std::move(source));
  return true;
}

Token Preprocessor::Next() {
  while (diagnostics_.ok()) {
    if (!pending_.empty()) {
      Token token = std::move(pending_.front());
      pending_.pop_front();
      return token;
    }
    if (stack_.empty()) break;
    Token token = stack_.back().lexer->Next(diagnostics_);
    if (!diagnostics_.ok()) break;
    if (token.kind == TokenKind::End) {
      if (conds_.size() > stack_.back().condBase) {
        diagnostics_.Fail(conds_.back().where, "#ifdef without #endif");
        break;
      }
      // Only the script's own end is kept, not that of an include.
      if (stack_.size() == 1) end_ = token.where;
      stack_.pop_back();
      continue;
    }
    if (token.kind == TokenKind::Directive) {
      HandleDirective(token);
      continue;
    }
    // Tokens of a skipped branch are still lexed, because the directive that ends the branch has
    // to be found.
    if (!Active()) continue;
    if (token.kind == TokenKind::Identifier && macros_.count(token.text) != 0) {
      std::vector<std::string> active;
      std::vector<Token> out;
      Expand(token.text, token.where, active, out);
      // Queued tokens are returned without another macro lookup. A name that Expand left alone
      // because it refers to itself would otherwise expand forever.
      pending_.insert(pending_.end(), out.begin(), out.end());
      continue;
    }
    return token;
  }
  return Token{TokenKind::End, "", "", end_};
}

// Appends the full expansion of name, which must be defined, to out. active lists the macros being
// expanded, and a name on it is copied as it stands. With A defined as "B 1" and B as "A 2", A
// gives "A 2 1".
void Preprocessor::Expand(const std::string& name, const Location& where,
                          std::vector<std::string>& active, std::vector<Token>& out) {
  const Macro& macro = macros_.at(name);
  if (!macro.error.empty()) {
    diagnostics_.Fail(where, "macro '" + name + "' cannot be used in a script: " + macro.error);
    return;
  }
  active.push_back(name);
  for (Token token : macro.body) {
    // Tokens take the place where the macro is used, so later faults point there and not at the
    // #define.
    token.where = where;
    bool expandable = token.kind == TokenKind::Identifier && macros_.count(token.text) != 0;
    for (const std::string& a : active) expandable = expandable && a != token.text;
    if (expandable) {
      Expand(token.text, where, active, out);
    } else {
      out.push_back(std::move(token));
    }
  }
  active.pop_back();
}

// Conditionals come before the Active check because those inside a skipped branch must still be
// paired with their #endif. The other directives have no effect there.
void Preprocessor::HandleDirective(const Token& directive) {
  const std::string& name = directive.text;
  if (name == "ifdef" || name == "ifndef") {
    std::string macro = Trim(directive.rest);
    if (!IsIdentifier(macro)) {
      diagnostics_.Fail(directive.where, "#" + name + " needs a macro name");
      return;
    }
    bool defined = macros_.count(macro) != 0;
    bool parent = Active();
    // An #ifndef of an undefined name compares false with false and is active. Under a skipped
    // parent the result is false whatever the name.
    conds_.push_back({parent && (name == "ifdef") == defined, parent, false, directive.where});
  } else if (name == "else") {
    if (conds_.size() <= stack_.back().condBase || conds_.back().sawElse) {
      diagnostics_.Fail(directive.where, "#else without #ifdef");
      return;
    }
    Conditional& c = conds_.back();
    // Without parentActive, the #else of a conditional nested in a skipped branch would switch its
    // tokens on.
    c.active = c.parentActive && !c.active;
    c.sawElse = true;
  } else if (name == "endif") {
    if (conds_.size() <= stack_.back().condBase) {
      diagnostics_.Fail(directive.where, "#endif without #ifdef");
      return;
    }
    conds_.pop_back();
  } else if (!Active()) {
    return;
  } else if (name == "include") {
    Include(directive);
  } else if (name == "define") {
    Define(directive);
  } else if (name == "undef") {
    macros_.erase(Trim(directive.rest));
  } else if (name == "pragma" || name.empty()) {
    return;
  } else {
    diagnostics_.Fail(directive.where, "unsupported directive '#" + name + "'");
  }
}

void Preprocessor::Include(const Token& directive) {
  std::string arg = Trim(directive.rest);
  bool quoted = arg.size() >= 2 && arg.front() == '"' && arg.back() == '"';
  bool angled = arg.size() >= 2 && arg.front() == '<' && arg.back() == '>';
  if (!quoted && !angled) {
    diagnostics_.Fail(directive.where, "#include needs a file name in quotes or <>");
    return;
  }
  if (stack_.size() >= kMaxIncludeDepth) {
    diagnostics_.Fail(directive.where, "#include nested too deeply");
    return;
  }
  std::string file = arg.substr(1, arg.size() - 2);
  std::vector<std::string> candidates;
  if (!file.empty() && file[0] == '/') {
    candidates.push_back(file);
  } else {
    // A quoted name is tried in the folder of the including file first. Both forms then go through
    // includeDirs_ in order, and the first file that opens wins.
    if (quoted) candidates.push_back(stack_.back().dir + "/" + file);
    for (const std::string& dir : includeDirs_) candidates.push_back(dir + "/" + file);
  }
  for (const std::string& path : candidates) {
    if (Push(path)) return;
  }
  diagnostics_.Fail(directive.where, "cannot open include file '" + file + "'");
}

void Preprocessor::Define(const Token& directive) {
  const std::string& rest = directive.rest;
  std::size_t b = rest.find_first_not_of(" \t");
  // If rest is blank, b and e are both npos: the loop does not run and the check below reports the
  // missing name.
  std::size_t e = b;
  while (e < rest.size() && IsIdentChar(rest[e])) ++e;
  if (b == std::string::npos || e == b || !IsIdentifier(rest.substr(b, e - b))) {
    diagnostics_.Fail(directive.where, "#define needs a macro name");
    return;
  }
  std::string name = rest.substr(b, e - b);
  // Only a parenthesis right after the name counts: "A(x)" is skipped, while "A (1)" defines A as
  // "(1)".
  if (e < rest.size() && rest[e] == '(') return;  // function-like: not for scripts
  Macro macro;
  // The body gets its own Diagnostics, so a definition the lexer cannot read is no fault until a
  // script uses the macro.
  Diagnostics bodyDiagnostics;
  Lexer lexer(directive.where.file, rest.substr(e), false, directive.where.line);
  for (Token t = lexer.Next(bodyDiagnostics); t.kind != TokenKind::End;
       t = lexer.Next(bodyDiagnostics)) {
    macro.body.push_back(std::move(t));
  }
  if (!bodyDiagnostics.ok()) {
    std::string m = bodyDiagnostics.message();
    macro.error = m.substr(m.find(": ") + 2);
    macro.body.clear();
  }
  // A later definition replaces an earlier one without a message.
  macros_[name] = std::move(macro);
}

}  // namespace rc
