/*
 * Turns a script's text into Line records: RawLines cuts it at newlines, then ParseScript trims
 * each line, skips blank ones and comments, and has SplitWords break up the rest. The pieces in
 * between are views into the caller's text, but what a Line keeps is copied. The first fault stops
 * the parse, leaving the lines before it in the output.
 */
#include "script.h"

namespace scenario {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The script's lines, without their line ends.
std::vector<std::string_view> RawLines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace

bool SplitWords(std::string_view text, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    std::string word;
    // Quotes count only at the start of a word: a"b is one word with the quote kept.
    if (text[i] != '"') {
      while (i < text.size() && !IsBlank(text[i])) word += text[i++];
      words.push_back(std::move(word));
      continue;
    }
    ++i;
    bool closed = false;
    while (i < text.size()) {
      char c = text[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      // A backslash before any other character stays as it is, so "C:\DIR" needs no doubling.
      if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) c = text[i++];
      word += c;
    }
    if (!closed) {
      error = "unterminated quoted word";
      return false;
    }
    if (i < text.size() && !IsBlank(text[i])) {
      error = "text right after a closing quote";
      return false;
    }
    words.push_back(std::move(word));
  }
  return true;
}

bool ParseScript(std::string_view text, std::vector<Line>& lines, ScriptError& error) {
  lines.clear();
  std::vector<std::string_view> raw = RawLines(text);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    std::string_view trimmed = Trim(raw[i]);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    Line line;
    line.number = static_cast<int>(i) + 1;
    std::size_t end = 0;
    while (end < trimmed.size() && !IsBlank(trimmed[end])) ++end;
    std::string_view command = trimmed.substr(0, end);
    line.rest = std::string(Trim(trimmed.substr(end)));
    if (command == "start") {
      // The command line is passed on as written; its quotes are the program's business.
      line.words = {std::string(command)};
    } else if (std::string why; !SplitWords(trimmed, line.words, why)) {
      error = ScriptError{line.number, why};
      return false;
    }
    if (command == "file") {
      std::size_t j = i + 1;
      while (j < raw.size() && Trim(raw[j]) != "end") ++j;
      if (j == raw.size()) {
        error = ScriptError{line.number, "file block without a line \"end\""};
        return false;
      }
      std::size_t first = i + 1;
      // Only the first line of the block can be the `crlf` mark; further down it is content.
      if (first < j && Trim(raw[first]) == "crlf") {
        line.crlf = true;
        ++first;
      }
      // The raw lines are copied, not the trimmed ones, so indentation, blank lines and lines
      // starting with `#` stay in the content.
      for (std::size_t k = first; k < j; ++k) line.block.emplace_back(raw[k]);
      // Leaves i on the `end` line, which the loop's ++i then passes.
      i = j;
    }
    lines.push_back(std::move(line));
  }
  return true;
}

}  // namespace scenario
