/*
 * Reads a token stream by recursive descent into resource definitions. Parse takes one statement
 * at a time; its leading name and type keyword choose the method that adds to the Script, and
 * small readers such as Word, Short and Style evaluate the values inside it. Tokens pass through a
 * lookahead queue, where the Accept methods consume a token on a match and leave it in place
 * otherwise. Faults travel through the shared diagnostics, not through most return values: after
 * one, code may carry on with placeholder values until a loop or check sees that the diagnostics
 * are no longer ok.
 */
#include "parser.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "constants.h"
#include "resource/image.h"
#include "resource/resource_data.h"
#include "win/window.h"

namespace rc {

namespace {

constexpr std::size_t kMaxControls = 255;  // a template counts its controls in one byte

// How a control statement lists its values.
enum class Form {
  Text,     // "text", id, x, y, cx, cy [, style]
  NoText,   // id, x, y, cx, cy [, style]
  Icon,     // name, id, x, y [, cx, cy [, style]]
  Control,  // "text", id, class, style, x, y, cx, cy
};

// One row ties a statement's keyword to the order of its values, its window class and its default
// bits. Another statement that uses an existing form needs just a row; CONTROL has an empty class
// because the script supplies it.
struct ControlKind {
  std::string_view keyword;
  Form form;
  std::string_view className;
  std::uint32_t style;  // the statement's own default bits; WS_CHILD | WS_VISIBLE come on top
};

// clang-format off
constexpr ControlKind kControlKinds[] = {
    {"LTEXT",         Form::Text,    "static",    0x00 | WS_GROUP},    // SS_LEFT
    {"CTEXT",         Form::Text,    "static",    0x01 | WS_GROUP},    // SS_CENTER
    {"RTEXT",         Form::Text,    "static",    0x02 | WS_GROUP},    // SS_RIGHT
    {"PUSHBUTTON",    Form::Text,    "button",    0x00 | WS_TABSTOP},  // BS_PUSHBUTTON
    {"DEFPUSHBUTTON", Form::Text,    "button",    0x01 | WS_TABSTOP},  // BS_DEFPUSHBUTTON
    {"GROUPBOX",      Form::Text,    "button",    0x07},               // BS_GROUPBOX
    {"EDITTEXT",      Form::NoText,  "edit",      0x00 | WS_BORDER | WS_TABSTOP},  // ES_LEFT
    {"LISTBOX",       Form::NoText,  "listbox",   0x01 | WS_BORDER},   // LBS_NOTIFY
    {"SCROLLBAR",     Form::NoText,  "scrollbar", 0x00},               // SBS_HORZ
    {"ICON",          Form::Icon,    "static",    0x03},               // SS_ICON
    {"CONTROL",       Form::Control, "",          0x00},
};
// clang-format on

struct MenuOption {
  std::string_view keyword;
  std::uint16_t flag;
};

constexpr MenuOption kMenuOptions[] = {
    {"CHECKED", resource::kMenuChecked},   {"GRAYED", resource::kMenuGrayed},
    {"INACTIVE", resource::kMenuDisabled}, {"MENUBARBREAK", resource::kMenuBarBreak},
    {"MENUBREAK", resource::kMenuBreak},   {"HELP", resource::kMenuHelp},
};

constexpr std::string_view kMemoryOptions[] = {
    "PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE",  "DISCARDABLE",
    "PURE",    "IMPURE",     "SHARED", "NONSHARED",
};

// The spellings that a CONTROL statement's class name is normalised to when it matches in another
// case.
constexpr std::string_view kPredefinedClasses[] = {"button",  "edit",      "static",
                                                   "listbox", "scrollbar", "combobox"};

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

// A number as written: decimal or 0x hexadecimal, with an optional L or U suffix, at most
// 32 bits.
std::optional<std::uint32_t> NumberValue(std::string_view text) {
  // L and U are not hexadecimal digits, so stripping them from the end cannot eat part of the
  // value: "0x10UL" becomes "0x10".
  while (!text.empty() && (Upper(text.back()) == 'L' || Upper(text.back()) == 'U')) {
    text.remove_suffix(1);
  }
  unsigned base = 10;
  // The length test leaves a bare "0x" to the decimal path, where the 'x' makes it fail. A leading
  // zero does not mean octal: "010" is ten.
  if (text.size() > 2 && text[0] == '0' && Upper(text[1]) == 'X') {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && Upper(c) >= 'A' && Upper(c) <= 'F') {
      digit = static_cast<unsigned>(Upper(c) - 'A' + 10);
    } else {
      return std::nullopt;
    }
    // Checking after each digit keeps value within 32 bits before the next multiplication, so the
    // 64-bit arithmetic cannot wrap however long the number is.
    value = value * base + digit;
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::string Describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::End:
      return "end of file";
    case TokenKind::String:
      return "\"" + token.text + "\"";
    default:
      return "'" + token.text + "'";
  }
}

// A number and a text name are never equal, and text names compare without regard to ASCII case,
// so "Main" and "MAIN" clash.
bool SameName(const ResourceName& a, const ResourceName& b) {
  return a.numbered == b.numbered && (a.numbered ? a.id == b.id : SameText(a.text, b.text));
}

// Looks through one kind of resource at a time, so a dialog and a menu may share a name while two
// dialogs may not.
template <typename T>
bool Duplicate(const std::vector<T>& defs, const ResourceName& name) {
  for (const T& def : defs) {
    if (SameName(def.name, name)) return true;
  }
  return false;
}

}  // namespace

Parser::Parser(Preprocessor& preprocessor, Diagnostics& diagnostics, std::string scriptDir)
    : preprocessor_(preprocessor), diagnostics_(diagnostics), scriptDir_(std::move(scriptDir)) {}

// The reference points into the queue. Peeking further leaves it valid, since a deque keeps its
// elements in place when it grows at the end, but taking that token destroys it; copy the token if
// it is needed after Take.
const Token& Parser::Peek(std::size_t ahead) {
  while (lookahead_.size() <= ahead) lookahead_.push_back(preprocessor_.Next());
  return lookahead_[ahead];
}

Token Parser::Take() {
  Token token = Peek();
  lookahead_.pop_front();
  return token;
}

bool Parser::IsKeyword(const Token& token, std::string_view keyword) const {
  return token.kind == TokenKind::Identifier && SameText(token.text, keyword);
}

bool Parser::AcceptKeyword(std::string_view keyword) {
  if (!IsKeyword(Peek(), keyword)) return false;
  Take();
  return true;
}

// The lexer makes each Punct token exactly one character long, so comparing the first character
// compares the whole token.
bool Parser::AcceptPunct(char c) {
  if (Peek().kind != TokenKind::Punct || Peek().text[0] != c) return false;
  Take();
  return true;
}

// Many callers ignore the result. That works because the first fault is kept and the later ones it
// causes are dropped, so the message still names the comma or bracket that was missing.
bool Parser::ExpectPunct(char c) {
  if (AcceptPunct(c)) return true;
  Fail(Peek().where, std::string("expected '") + c + "' before " + Describe(Peek()));
  return false;
}

bool Parser::ExpectBegin(Location& begin) {
  begin = Peek().where;
  if (AcceptKeyword("BEGIN") || AcceptPunct('{')) return true;
  Fail(begin, "expected BEGIN before " + Describe(Peek()));
  return false;
}

bool Parser::InBlock(const Location& begin) {
  if (AcceptKeyword("END") || AcceptPunct('}')) return false;
  if (Peek().kind != TokenKind::End) return true;
  Fail(begin, "BEGIN without END");
  return false;
}

// Passes over the list are repeated until one accepts nothing, which allows the words in any order
// and number. They are consumed and leave no trace in the Script.
void Parser::SkipMemoryOptions() {
  for (bool again = true; again;) {
    again = false;
    for (std::string_view option : kMemoryOptions) {
      if (AcceptKeyword(option)) again = true;
    }
  }
}

Script Parser::Parse() {
  Script script;
  while (diagnostics_.ok() && Peek().kind != TokenKind::End) Statement(script);
  return script;
}

void Parser::Statement(Script& script) {
  // Tested before a name is read, because this is the one statement that starts with its keyword;
  // in the others a name or number comes first.
  if (AcceptKeyword("STRINGTABLE")) {
    StringTable(script);
    return;
  }
  Token first = Take();
  ResourceName name;
  if (first.kind == TokenKind::Number) {
    std::optional<std::uint32_t> value = NumberValue(first.text);
    if (!value) {
      Fail(first.where, "bad number '" + first.text + "'");
      return;
    }
    // Resource numbers are stored in 16 bits: 65535 is accepted and 65536 is a fault, where the
    // cast below would have turned it into 0.
    if (*value > 0xFFFF) {
      Fail(first.where, "resource number " + first.text + " does not fit in 16 bits");
      return;
    }
    name.numbered = true;
    name.id = static_cast<std::uint16_t>(*value);
  } else if (first.kind == TokenKind::Identifier) {
    name.text = first.text;
  } else {
    Fail(first.where, "unknown statement " + Describe(first));
    return;
  }
  // Tells apart two kinds of mistake. "FOO BAR" blames BAR as an unknown type, while "FOO 12" has
  // nothing like a type after the name and blames FOO as an unknown statement.
  Token type = Peek();
  if (AcceptKeyword("DIALOG")) {
    Dialog(script, std::move(name), first.where);
  } else if (AcceptKeyword("MENU")) {
    Menu(script, std::move(name), first.where);
  } else if (AcceptKeyword("BITMAP")) {
    File(script.bitmaps, std::move(name), first.where, false);
  } else if (AcceptKeyword("ICON")) {
    File(script.icons, std::move(name), first.where, true);
  } else if (type.kind == TokenKind::Identifier) {
    Fail(type.where, "unknown resource type '" + type.text + "'");
  } else {
    Fail(first.where, "unknown statement " + Describe(first));
  }
}

void Parser::Dialog(Script& script, ResourceName name, const Location& where) {
  if (Duplicate(script.dialogs, name)) {
    Fail(where, "duplicate dialog '" + name.Reference() + "'");
    return;
  }
  DialogDef dialog;
  dialog.name = std::move(name);
  SkipMemoryOptions();
  dialog.x = Short();
  ExpectPunct(',');
  dialog.y = Short();
  ExpectPunct(',');
  dialog.cx = Short();
  ExpectPunct(',');
  dialog.cy = Short();
  dialog.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
  bool caption = false;
  bool font = false;
  while (diagnostics_.ok()) {
    if (AcceptKeyword("STYLE")) {
      // Starting from 0 makes STYLE replace the default style instead of adding to it. NOT can
      // then clear just the bits set earlier in the same STYLE.
      dialog.style = Style(0);
    } else if (AcceptKeyword("CAPTION")) {
      dialog.caption = String();
      caption = true;
    } else if (AcceptKeyword("MENU")) {
      dialog.menu = Reference();
    } else if (AcceptKeyword("CLASS")) {
      dialog.className = String();
    } else if (AcceptKeyword("FONT")) {
      dialog.pointSize = Word();
      ExpectPunct(',');
      dialog.faceName = String();
      font = true;
    } else {
      break;
    }
  }
  if (!diagnostics_.ok()) return;
  // Added after the loop so that the order of the clauses does not matter: a STYLE written after
  // CAPTION or FONT replaces dialog.style and would otherwise lose these bits.
  if (caption) dialog.style |= WS_CAPTION;
  if (font) dialog.style |= DS_SETFONT;
  Location begin;
  if (!ExpectBegin(begin)) return;
  while (diagnostics_.ok() && InBlock(begin)) {
    // InBlock has already dealt with a closing END, so a dialog of exactly 255 controls passes and
    // the fault falls on the start of the 256th.
    if (dialog.controls.size() == kMaxControls) {
      Fail(Peek().where, "too many controls in dialog '" + dialog.name.Reference() + "' (at most " +
                             std::to_string(kMaxControls) + ")");
      return;
    }
    Control(dialog);
  }
  script.dialogs.push_back(std::move(dialog));
}

// The statement's form decides which values are read and in what order. The control joins the
// dialog at the very end, after a check for surplus values.
void Parser::Control(DialogDef& dialog) {
  Token keyword = Take();
  const ControlKind* kind = nullptr;
  for (const ControlKind& k : kControlKinds) {
    if (IsKeyword(keyword, k.keyword)) kind = &k;
  }
  if (kind == nullptr) {
    Fail(keyword.where, "unknown statement " + Describe(keyword) + " in dialog");
    return;
  }
  ControlDef control;
  control.className = kind->className;
  std::uint32_t defaults = WS_CHILD | WS_VISIBLE | kind->style;
  if (kind->form == Form::Text || kind->form == Form::Control) {
    control.text = String();
    ExpectPunct(',');
  } else if (kind->form == Form::Icon) {
    control.text = Reference();
    ExpectPunct(',');
  }
  control.id = Word();
  ExpectPunct(',');
  if (kind->form == Form::Control) {
    const Token& cls = Peek();
    if (cls.kind == TokenKind::String || cls.kind == TokenKind::Identifier) {
      control.className = Take().text;
    } else {
      Fail(cls.where, "expected a class name before " + Describe(cls));
      return;
    }
    // "BUTTON" is stored as "button", so the predefined classes have one spelling in the output; a
    // class not in the list keeps the script's spelling.
    for (std::string_view predefined : kPredefinedClasses) {
      if (SameText(control.className, predefined)) control.className = predefined;
    }
    ExpectPunct(',');
    defaults = Style(defaults);
    ExpectPunct(',');
  }
  control.x = Short();
  ExpectPunct(',');
  control.y = Short();
  // An icon may end after its position, so a missing comma is no fault there, and cx and cy then
  // keep what ControlDef starts them with. The other forms must give a size.
  bool sized = kind->form == Form::Icon ? AcceptPunct(',') : ExpectPunct(',');
  if (sized) {
    control.cx = Short();
    ExpectPunct(',');
    control.cy = Short();
  }
  // The style builds on the defaults, so NOT can take one away: LTEXT "Hi", 5, 1, 2, 30, 8, NOT
  // WS_GROUP ends with WS_CHILD | WS_VISIBLE. CONTROL has read its style before the position and
  // is left out.
  if (kind->form != Form::Control && sized && AcceptPunct(',')) defaults = Style(defaults);
  // Without this test the comma would be taken as the next statement and reported as unknown,
  // which hides the real cause.
  if (diagnostics_.ok() && Peek().kind == TokenKind::Punct && Peek().text == ",") {
    Fail(Peek().where, "too many values for " + std::string(kind->keyword));
    return;
  }
  control.style = defaults;
  dialog.controls.push_back(std::move(control));
}

void Parser::Menu(Script& script, ResourceName name, const Location& where) {
  if (Duplicate(script.menus, name)) {
    Fail(where, "duplicate menu '" + name.Reference() + "'");
    return;
  }
  MenuDef menu;
  menu.name = std::move(name);
  SkipMemoryOptions();
  Location begin;
  if (!ExpectBegin(begin)) return;
  MenuItems(menu.items, begin);
  if (diagnostics_.ok()) script.menus.push_back(std::move(menu));
}

// Each call handles one block and consumes its END. A POPUP recurses into its own item list with
// its own begin location, so a missing END is reported against the innermost block still open.
void Parser::MenuItems(std::vector<MenuItemDef>& items, const Location& begin) {
  while (diagnostics_.ok() && InBlock(begin)) {
    Token keyword = Take();
    MenuItemDef item;
    if (IsKeyword(keyword, "MENUITEM")) {
      if (AcceptKeyword("SEPARATOR")) {
        item.flags = resource::kMenuSeparator;
      } else {
        item.text = String();
        ExpectPunct(',');
        item.id = Word();
        item.flags = MenuOptions();
      }
    } else if (IsKeyword(keyword, "POPUP")) {
      item.text = String();
      item.flags = resource::kMenuPopup | MenuOptions();
      Location inner;
      if (!ExpectBegin(inner)) return;
      MenuItems(item.items, inner);
    } else {
      Fail(keyword.where, "unknown statement " + Describe(keyword) + " in menu");
      return;
    }
    items.push_back(std::move(item));
  }
}

// Commas between options may be left out, so ", GRAYED CHECKED" sets both flags. A comma does
// promise an option, and anything else after it is a fault. Without a comma, the first token that
// is no option ends the list and stays in the queue as the next statement.
std::uint16_t Parser::MenuOptions() {
  std::uint16_t flags = 0;
  while (diagnostics_.ok()) {
    bool comma = AcceptPunct(',');
    const Token& token = Peek();
    const MenuOption* found = nullptr;
    for (const MenuOption& option : kMenuOptions) {
      if (IsKeyword(token, option.keyword)) found = &option;
    }
    if (found == nullptr) {
      if (comma) Fail(token.where, "unknown menu option " + Describe(token));
      break;
    }
    flags |= found->flag;
    Take();
  }
  return flags;
}

void Parser::StringTable(Script& script) {
  SkipMemoryOptions();
  Location begin;
  if (!ExpectBegin(begin)) return;
  while (diagnostics_.ok() && InBlock(begin)) {
    Location where = Peek().where;
    std::uint16_t id = Word();
    AcceptPunct(',');
    std::string text = String();
    if (!diagnostics_.ok()) return;
    // The map belongs to the whole script, so an id repeated in a different STRINGTABLE is a
    // duplicate too. Ids are compared after conversion to 16 bits: -1 and 65535 are the same id.
    if (!script.strings.emplace(id, std::move(text)).second) {
      Fail(where, "duplicate string id " + std::to_string(id));
      return;
    }
  }
}

void Parser::File(std::vector<FileDef>& files, ResourceName name, const Location& where,
                  bool icon) {
  const char* kind = icon ? "icon" : "bitmap";
  if (Duplicate(files, name)) {
    Fail(where, std::string("duplicate ") + kind + " '" + name.Reference() + "'");
    return;
  }
  SkipMemoryOptions();
  if (Peek().kind != TokenKind::String) {
    Fail(Peek().where, "expected a file name in quotes before " + Describe(Peek()));
    return;
  }
  Token file = Take();
  FileDef def;
  def.name = std::move(name);
  // A name starting with '/' is used as it is; another is put under the script's folder, so with
  // scriptDir_ "res" the name "a.bmp" opens "res/a.bmp".
  def.path = !file.text.empty() && file.text[0] == '/' ? file.text : scriptDir_ + "/" + file.text;
  std::ifstream in(def.path, std::ios::binary);
  if (!in) {
    Fail(file.where, "cannot open " + std::string(kind) + " file '" + file.text + "'");
    return;
  }
  def.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  embeddedFiles_.push_back(def.path);
  // Decoding serves as a check: the decoded image is discarded and the file's own bytes are what
  // FileDef keeps.
  resource::Image image;
  std::string why;
  bool usable = icon ? resource::DecodeIco(def.bytes, image, why)
                     : resource::DecodeBmp(def.bytes, image, why);
  if (!usable) {
    Fail(file.where, std::string(kind) + " file '" + file.text + "' is not usable: " + why);
    return;
  }
  files.push_back(std::move(def));
}

std::string Parser::String() {
  if (Peek().kind == TokenKind::String) return Take().text;
  Fail(Peek().where, "expected a string before " + Describe(Peek()));
  return "";
}

std::string Parser::Reference() {
  const Token& token = Peek();
  if (token.kind == TokenKind::String || token.kind == TokenKind::Identifier) return Take().text;
  // Word evaluates a whole expression from here, so both 5 and 2+3 give "#5".
  if (token.kind == TokenKind::Number) return "#" + std::to_string(Word());
  Fail(token.where, "expected a resource name before " + Describe(token));
  return "";
}

// '|' binds more loosely than '+' and '-': 1|2+4 is 1|6, which is 7. Values are kept in 64 bits,
// and the readers that call this check the range of the final result.
std::int64_t Parser::OrExpression() {
  std::int64_t value = AddExpression();
  while (diagnostics_.ok() && AcceptPunct('|')) value |= AddExpression();
  return value;
}

std::int64_t Parser::AddExpression() {
  std::int64_t value = Unary();
  while (diagnostics_.ok()) {
    if (AcceptPunct('+')) {
      value += Unary();
    } else if (AcceptPunct('-')) {
      value -= Unary();
    } else {
      break;
    }
  }
  return value;
}

std::int64_t Parser::Unary() {
  Token token = Take();
  if (token.kind == TokenKind::Number) {
    std::optional<std::uint32_t> value = NumberValue(token.text);
    if (!value) Fail(token.where, "bad number '" + token.text + "'");
    return value.value_or(0);
  }
  if (token.kind == TokenKind::Identifier) {
    std::optional<std::uint32_t> value = FindConstant(token.text);
    if (!value) Fail(token.where, "unknown identifier '" + token.text + "'");
    return value.value_or(0);
  }
  if (token.kind == TokenKind::Punct) {
    if (token.text == "-") return -Unary();
    if (token.text == "+") return Unary();
    // The complement is cut to 32 bits, so ~1 is 0xFFFFFFFE and not -2. A style can hold that, but
    // Word and Short refuse it as too large unless a further operation brings it into range.
    if (token.text == "~") return ~Unary() & 0xFFFFFFFF;
    if (token.text == "(") {
      std::int64_t value = OrExpression();
      ExpectPunct(')');
      return value;
    }
  }
  Fail(token.where, "expected a number before " + Describe(token));
  return 0;
}

// Terms apply from left to right, each setting its bits or, after NOT, clearing them: from base 0,
// "7 | NOT 2" gives 5 but "NOT 2 | 7" gives 7.
std::uint32_t Parser::Style(std::uint32_t base) {
  std::uint32_t style = base;
  do {
    bool remove = AcceptKeyword("NOT");
    Location where = Peek().where;
    // Reads no further than a '|', which has to come back to this loop so that the next term can
    // have its own NOT. Parentheses group bits under one NOT, as in NOT (1|2).
    std::int64_t bits = AddExpression();
    if (bits < -0x80000000LL || bits > 0xFFFFFFFFLL) {
      Fail(where, "style " + std::to_string(bits) + " does not fit in 32 bits");
    }
    if (remove) {
      style &= ~static_cast<std::uint32_t>(bits);
    } else {
      style |= static_cast<std::uint32_t>(bits);
    }
  } while (diagnostics_.ok() && AcceptPunct('|'));
  return style;
}

// Takes signed and unsigned spellings of 16 bits, from -32768 to 65535, so an id written as -1 is
// stored as 65535. The location is noted first, so a fault points at the start of the expression.
std::uint16_t Parser::Word() {
  Location where = Peek().where;
  std::int64_t value = OrExpression();
  if (value < -0x8000 || value > 0xFFFF) {
    Fail(where, "value " + std::to_string(value) + " does not fit in 16 bits");
  }
  return static_cast<std::uint16_t>(value);
}

// Used for positions and sizes, which are signed, so the upper limit is 32767: 40000 passes in
// Word but is a fault here.
std::int16_t Parser::Short() {
  Location where = Peek().where;
  std::int64_t value = OrExpression();
  if (value < -0x8000 || value > 0x7FFF) {
    Fail(where, "value " + std::to_string(value) + " does not fit in 16 bits");
  }
  return static_cast<std::int16_t>(value);
}

}  // namespace rc
