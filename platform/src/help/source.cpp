/*
 * Turns the text of a help source into a Document and a list of faults. Run cuts the text into
 * lines and OnLine sends each to the handler of its directive; topics are appended as they come,
 * and keywords, links and text go to the last one. A faulty line is reported and parsing goes on,
 * so one run can show many faults. Check then looks at the finished document, and its faults are
 * merged in by line.
 */
#include "help/source.h"

#include <algorithm>
#include <charconv>

namespace help {
namespace {

// The carriage return counts as blank, so lines ending in CR LF read the same as those ending in
// LF.
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The rest of the line after `word`, when the line starts with it.
bool Directive(std::string_view line, std::string_view word, std::string_view& rest) {
  if (line.substr(0, word.size()) != word) return false;
  rest = Trim(line.substr(word.size()));
  return true;
}

// A context number: decimal, 1 to 4294967295.
bool ParseContext(std::string_view s, DWORD& value) {
  // from_chars takes no sign or leading blank and stops at the first non-digit, so "12x" fails the
  // end test and 4294967296 is out of range.
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() && value != 0;
}

// Holds the state of one parse; Run moves the result out, so a Parser serves for one text.
class Parser {
 public:
  ParseResult Run(std::string_view text) {
    int number = 0;
    while (!text.empty()) {
      const size_t eol = text.find('\n');
      const std::string_view raw = text.substr(0, eol);
      // A newline at the very end leaves nothing over and so makes no extra line.
      text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
      line_ = ++number;
      OnLine(Trim(raw));
    }
    std::vector<Fault> checked = Check(out_.doc);
    out_.faults.insert(out_.faults.end(), checked.begin(), checked.end());
    // Must be stable: on the same line, syntax faults stay ahead of those from Check.
    std::stable_sort(out_.faults.begin(), out_.faults.end(),
                     [](const Fault& a, const Fault& b) { return a.line < b.line; });
    return std::move(out_);
  }

 private:
  void Report(std::string what) { out_.faults.push_back({line_, std::move(what)}); }

  Topic* Current() { return out_.doc.topics.empty() ? nullptr : &out_.doc.topics.back(); }

  // The order of the tests decides what a line is, with plain text as what is left over. A comment
  // line leaves inParagraph_ alone, so it does not split the paragraph around it.
  void OnLine(std::string_view line) {
    std::string_view rest;
    if (line.empty()) {
      inParagraph_ = false;
    } else if (line.front() == '#') {
    } else if (Directive(line, "title:", rest)) {
      inParagraph_ = false;
      if (titleLine_ != 0)
        Report("a second title (the first is at line " + std::to_string(titleLine_) + ")");
      // The later title wins, and a third is reported against the second.
      titleLine_ = line_;
      out_.doc.title = std::string(rest);
    } else if (Directive(line, "contents:", rest)) {
      inParagraph_ = false;
      if (out_.doc.contentsLine != 0) Report("a second contents page");
      out_.doc.contentsLine = line_;
      if (!ParseContext(rest, out_.doc.contents)) {
        Report("bad context number '" + std::string(rest) + "'");
        // 0 makes Check treat the contents page as not given.
        out_.doc.contents = 0;
      }
    } else if (Directive(line, "topic ", rest) && !rest.empty() && rest.front() >= '0' &&
               rest.front() <= '9') {
      OnTopic(rest);
    } else if (Directive(line, "keywords:", rest)) {
      OnKeywords(rest);
    } else if (Directive(line, "->", rest)) {
      OnLink(rest);
    } else {
      OnText(line);
    }
  }

  void OnTopic(std::string_view rest) {
    inParagraph_ = false;
    // The first colon ends the number, so the title may contain more of them.
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos) {
      Report("a topic line needs 'topic NUMBER: TITLE'");
      return;
    }
    Topic t;
    t.line = line_;
    t.title = std::string(Trim(rest.substr(colon + 1)));
    const std::string_view number = Trim(rest.substr(0, colon));
    if (!ParseContext(number, t.context)) {
      Report("bad context number '" + std::string(number) + "'");
      return;
    }
    out_.doc.topics.push_back(std::move(t));
  }

  void OnKeywords(std::string_view rest) {
    inParagraph_ = false;
    Topic* t = Current();
    if (t == nullptr) {
      Report("keywords before the first topic");
      return;
    }
    // "a,,b" adds a and b and reports one empty keyword; a comma at the end reports one too,
    // because the empty rest is still examined.
    while (true) {
      const size_t comma = rest.find(',');
      const std::string_view word = Trim(rest.substr(0, comma));
      if (word.empty()) {
        Report("empty keyword");
      } else {
        t->keywords.emplace_back(word);
      }
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
  }

  void OnLink(std::string_view rest) {
    inParagraph_ = false;
    Topic* t = Current();
    if (t == nullptr) {
      Report("a link before the first topic");
      return;
    }
    // npos is the largest size_t, so min picks whichever blank exists, or npos when the link has
    // no text.
    const size_t space = std::min(rest.find(' '), rest.find('\t'));
    const std::string_view number = rest.substr(0, space);
    Block b;
    b.kind = Block::Kind::Link;
    b.line = line_;
    if (!ParseContext(number, b.target)) {
      Report("bad context number '" + std::string(number) + "' in a link");
      return;
    }
    b.text =
        space == std::string_view::npos ? std::string() : std::string(Trim(rest.substr(space)));
    t->blocks.push_back(std::move(b));
  }

  void OnText(std::string_view line) {
    Topic* t = Current();
    if (t == nullptr) {
      // Reported once, or a long preamble would give a fault for each of its lines.
      if (!textFaulted_) Report("text before the first topic");
      textFaulted_ = true;
      return;
    }
    // While inParagraph_ is set, the last block of the current topic is a paragraph. Handlers that
    // add a topic or a link must clear the flag first, or text would be joined to the wrong block.
    if (inParagraph_) {
      t->blocks.back().text += ' ';
      t->blocks.back().text += line;
      return;
    }
    Block b;
    b.line = line_;
    b.text = std::string(line);
    t->blocks.push_back(std::move(b));
    inParagraph_ = true;
  }

  ParseResult out_;
  int line_ = 0;
  int titleLine_ = 0;
  bool inParagraph_ = false;
  bool textFaulted_ = false;
};

}  // namespace

ParseResult ParseSource(std::string_view text) {
  return Parser().Run(text);
}

}  // namespace help
