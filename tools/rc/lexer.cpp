/*
 * Turns a character buffer into tokens on demand; the scanning functions share one cursor, a line
 * counter and a start-of-line flag. Next skips blanks and comments, then chooses a scanner by the
 * first character: a '#' that opens a line leads to the directive scanner, a quote to the string
 * scanner. Code that steps over a newline has to count it too, or the locations of later tokens
 * drift. A fault also ends in an End token, so a caller must ask the diagnostics whether the text
 * really ended.
 */
#include "lexer.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>

namespace rc {

namespace {

// Plain range tests accept ASCII letters alone, whatever the locale. A UTF-8 byte outside strings,
// comments and directives therefore ends up as an "unexpected character".
bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsIdentChar(char c) {
  return IsIdentStart(c) || IsDigit(c);
}

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsUtf8(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the sequence's last byte, so this catches a sequence cut off by
    // the end of the text before the loop reads past it.
    if (i + extra >= text.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    // Smallest code that needs 1, 2 or 3 continuation bytes, indexed by extra. The bytes C0 80
    // decode to 0, which is below 0x80, and are refused.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (code < kMin[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string Printable(char c) {
  if (c >= 0x20 && c < 0x7F) return std::string(1, c);
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned char>(c));
  return buffer;
}

}  // namespace

Lexer::Lexer(const std::string* file, std::string source, bool headerOnly, int firstLine)
    : file_(file), text_(std::move(source)), line_(firstLine), headerOnly_(headerOnly) {}

char Lexer::Peek(std::size_t ahead) const {
  // Past the end this yields '\0', so lookahead needs no bounds check. A NUL byte in the text
  // looks the same, which is why the scanning loops test pos_ as well.
  return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

void Lexer::SkipBlanksAndComments(Diagnostics& diagnostics) {
  while (pos_ < text_.size()) {
    char c = Peek();
    if (c == '\n') {
      ++line_;
      ++pos_;
      lineStart_ = true;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++pos_;
    } else if (c == '/' && Peek(1) == '/') {
      SkipLine();
    } else if (c == '/' && Peek(1) == '*') {
      if (!SkipBlockComment(diagnostics)) return;
    } else {
      return;
    }
  }
}

// Stops in front of the newline, leaving it to SkipBlanksAndComments, which counts the line and
// sets lineStart_.
void Lexer::SkipLine() {
  while (pos_ < text_.size() && Peek() != '\n') ++pos_;
}

bool Lexer::SkipBlockComment(Diagnostics& diagnostics) {
  Location start = Here();
  pos_ += 2;
  while (pos_ < text_.size() && !(Peek() == '*' && Peek(1) == '/')) {
    if (Peek() == '\n') ++line_;
    ++pos_;
  }
  if (pos_ >= text_.size()) {
    diagnostics.Fail(start, "unterminated comment");
    return false;
  }
  pos_ += 2;
  return true;
}

Token Lexer::Next(Diagnostics& diagnostics) {
  for (;;) {
    SkipBlanksAndComments(diagnostics);
    if (!diagnostics.ok() || pos_ >= text_.size()) return Token{TokenKind::End, "", "", Here()};
    char c = Peek();
    if (c == '#' && lineStart_) return Directive(diagnostics);
    // The line is dropped before it is tokenised, so C punctuation such as ';' raises no fault in
    // a header.
    if (headerOnly_) {
      SkipLine();
      continue;
    }
    lineStart_ = false;
    Token token{TokenKind::End, "", "", Here()};
    // Letters and digits run on together: "0x1F" and "12ab" each become one Number token, and the
    // second is refused when its value is read.
    if (IsIdentStart(c) || IsDigit(c)) {
      std::size_t start = pos_;
      while (pos_ < text_.size() && IsIdentChar(Peek())) ++pos_;
      token.kind = IsDigit(c) ? TokenKind::Number : TokenKind::Identifier;
      token.text = text_.substr(start, pos_ - start);
      return token;
    }
    if (c == '"') return StringLiteral(diagnostics);
    static constexpr std::string_view kPunct = ",|()+-~{}";
    if (kPunct.find(c) != std::string_view::npos) {
      ++pos_;
      token.kind = TokenKind::Punct;
      token.text = std::string(1, c);
      return token;
    }
    diagnostics.Fail(Here(), "unexpected character '" + Printable(c) + "'");
    return token;
  }
}

Token Lexer::Directive(Diagnostics& diagnostics) {
  Token token{TokenKind::Directive, "", "", Here()};
  ++pos_;  // '#'
  while (Peek() == ' ' || Peek() == '\t') ++pos_;
  while (pos_ < text_.size() && IsIdentChar(Peek())) token.text += text_[pos_++];
  // The rest of the line, joined over backslash-newline, without comments.
  while (pos_ < text_.size() && Peek() != '\n') {
    char c = Peek();
    // The newline is consumed here, so it must be counted here. The space put in its place keeps
    // the words on either side apart.
    if (c == '\\' && (Peek(1) == '\n' || (Peek(1) == '\r' && Peek(2) == '\n'))) {
      pos_ += Peek(1) == '\r' ? 3 : 2;
      ++line_;
      token.rest += ' ';
    } else if (c == '/' && Peek(1) == '/') {
      SkipLine();
    } else if (c == '/' && Peek(1) == '*') {
      if (!SkipBlockComment(diagnostics)) return Token{TokenKind::End, "", "", Here()};
      token.rest += ' ';
    } else if (c == '"') {
      // Copied as written, so that a "//" inside a file name is not taken for a comment.
      token.rest += text_[pos_++];
      while (pos_ < text_.size() && Peek() != '\n' && Peek() != '"') token.rest += text_[pos_++];
      if (Peek() == '"') token.rest += text_[pos_++];
    } else {
      token.rest += c;
      ++pos_;
    }
  }
  return token;
}

Token Lexer::StringLiteral(Diagnostics& diagnostics) {
  Token token{TokenKind::String, "", "", Here()};
  ++pos_;  // opening quote
  for (;;) {
    if (pos_ >= text_.size() || Peek() == '\n' || (Peek() == '\r' && Peek(1) == '\n')) {
      diagnostics.Fail(token.where, "unterminated string");
      return Token{TokenKind::End, "", "", Here()};
    }
    char c = text_[pos_++];
    if (c == '"') {
      // A doubled quote stands for one quote inside the string: "a""b" has the value a"b.
      if (Peek() != '"') break;
      token.text += '"';
      ++pos_;
    } else if (c == '\\') {
      char e = Peek();
      if (e == 't') {
        token.text += '\t';
      } else if (e == 'n') {
        token.text += '\n';
      } else if (e == '\\') {
        token.text += '\\';
      } else if (e == '\0' || e == '\n' || e == '\r') {
        continue;  // reported as unterminated above
      } else {
        diagnostics.Fail(Here(), "unknown escape '\\" + Printable(e) + "' in string");
        return Token{TokenKind::End, "", "", Here()};
      }
      ++pos_;
    } else {
      token.text += c;
    }
  }
  if (!IsUtf8(token.text)) {
    diagnostics.Fail(token.where, "string is not valid UTF-8");
    return Token{TokenKind::End, "", "", Here()};
  }
  return token;
}

}  // namespace rc
