// Reads the statements of a resource script into a Script: DIALOG, MENU, STRINGTABLE, BITMAP
// and ICON. Bitmap and icon files are read and checked here.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"
#include "preprocessor.h"
#include "script.h"

namespace rc {

class Parser {
 public:
  // scriptDir is the folder that bitmap and icon file names are relative to.
  Parser(Preprocessor& preprocessor, Diagnostics& diagnostics, std::string scriptDir);

  // The whole script; meaningful only while diagnostics report no fault.
  Script Parse();

  // The bitmap and icon files read, for the dependency list.
  const std::vector<std::string>& embeddedFiles() const { return embeddedFiles_; }

 private:
  const Token& Peek(std::size_t ahead = 0);
  Token Take();
  bool IsKeyword(const Token& token, std::string_view keyword) const;
  bool AcceptKeyword(std::string_view keyword);
  bool AcceptPunct(char c);
  bool ExpectPunct(char c);
  // Takes the BEGIN (or '{') that opens a block and notes where it stood; false, with the fault
  // reported, when something else stands there.
  bool ExpectBegin(Location& begin);
  // Whether the block opened at begin goes on: false once its END (or '}') is taken, and false
  // with a fault at begin when the input ends first.
  bool InBlock(const Location& begin);
  void SkipMemoryOptions();
  void Fail(const Location& where, const std::string& what) { diagnostics_.Fail(where, what); }

  void Statement(Script& script);
  void Dialog(Script& script, ResourceName name, const Location& where);
  void Control(DialogDef& dialog);
  void Menu(Script& script, ResourceName name, const Location& where);
  void MenuItems(std::vector<MenuItemDef>& items, const Location& begin);
  std::uint16_t MenuOptions();
  void StringTable(Script& script);
  void File(std::vector<FileDef>& files, ResourceName name, const Location& where, bool icon);

  std::string String();
  std::string Reference();  // a resource name used inside a template: "#n" or the text
  std::int64_t OrExpression();
  std::int64_t AddExpression();
  std::int64_t Unary();
  std::uint32_t Style(std::uint32_t base);
  std::uint16_t Word();
  std::int16_t Short();

  Preprocessor& preprocessor_;
  Diagnostics& diagnostics_;
  std::string scriptDir_;
  std::deque<Token> lookahead_;
  std::vector<std::string> embeddedFiles_;
};

}  // namespace rc
