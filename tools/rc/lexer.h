// Splits the text of one file into tokens.
#pragma once

#include <string>

#include "diagnostics.h"

namespace rc {

enum class TokenKind {
  End,         // end of the text (also returned after a fault)
  Identifier,  // letters, digits and '_', not starting with a digit
  Number,      // a digit followed by letters and digits; checked by whoever reads it
  String,      // a string literal; text holds its value with the escapes resolved
  Punct,       // one of , | ( ) + - ~ { }
  Directive,   // '#' first on a line: text is the directive's name, rest the remainder
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
  std::string rest;  // Directive only: the rest of the line, comments removed
  Location where;
};

class Lexer {
 public:
  // Lexes source, whose first line is line firstLine of file. In headerOnly mode (C headers)
  // only directives are returned and every other line is skipped.
  Lexer(const std::string* file, std::string source, bool headerOnly, int firstLine = 1);

  // The next token; End at the end of the text or after a fault, which goes to diagnostics.
  Token Next(Diagnostics& diagnostics);

 private:
  char Peek(std::size_t ahead = 0) const;
  void SkipBlanksAndComments(Diagnostics& diagnostics);
  void SkipLine();
  // Skips the comment that starts at "/*" here, up to and with its "*/"; false, with the fault
  // reported at its start, when the text ends first.
  bool SkipBlockComment(Diagnostics& diagnostics);
  Token Directive(Diagnostics& diagnostics);
  Token StringLiteral(Diagnostics& diagnostics);
  Location Here() const { return Location{file_, line_}; }

  const std::string* file_;
  std::string text_;
  std::size_t pos_ = 0;
  int line_;
  bool headerOnly_;
  bool lineStart_ = true;  // nothing but blanks and comments seen on this line so far
};

}  // namespace rc
