// Reading a scenario script: lines, words and the content of `file` blocks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct Line {
  int number = 0;                  // 1-based line of the script
  std::vector<std::string> words;  // the command and its arguments, quotes removed
  std::string rest;                // the text after the command word, as written (for `start`)
  std::vector<std::string> block;  // a `file` block's content lines, without `crlf` and `end`
  bool crlf = false;               // the block's first line was `crlf`
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Splits one line into words: blanks separate them, a word in double quotes may hold blanks and
// `\"` or `\\` for `"` and `\`. False with a message for an open quote or text glued to a
// closing quote.
bool SplitWords(std::string_view text, std::vector<std::string>& words, std::string& error);

// Reads the whole script. Blank lines and lines starting with `#` are skipped; a `file NAME`
// line takes every line up to a line `end` as its block. False with the first fault.
bool ParseScript(std::string_view text, std::vector<Line>& lines, ScriptError& error);

}  // namespace scenario
