#include "profile/document.h"

#include <cstring>
#include <unordered_set>
#include <utility>

namespace profile {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char FoldChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Fold(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = FoldChar(c);
  return out;
}

bool EqualFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldChar(a[i]) != FoldChar(b[i])) return false;
  }
  return true;
}

bool HasAny(std::string_view s, std::string_view chars) {
  return s.find_first_of(chars) != std::string_view::npos;
}

// One line of a text: what is parsed runs from begin to end (cut at a NUL byte), the bytes before
// the line end run to stop, and the next line starts at next.
struct Line {
  std::size_t begin;
  std::size_t end;
  std::size_t stop;
  std::size_t next;
};

Line LineAt(std::string_view text, std::size_t pos) {
  const char* base = text.data();
  const void* nl = std::memchr(base + pos, '\n', text.size() - pos);
  std::size_t next = text.size();
  std::size_t stop = text.size();
  if (nl != nullptr) {
    stop = static_cast<std::size_t>(static_cast<const char*>(nl) - base);
    next = stop + 1;
    if (stop > pos && text[stop - 1] == '\r') --stop;
  }
  std::size_t end = stop;
  if (const void* nul = std::memchr(base + pos, '\0', stop - pos)) {
    end = static_cast<std::size_t>(static_cast<const char*>(nul) - base);
  }
  return {pos, end, stop, next};
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos, std::size_t end) {
  while (pos < end && IsBlank(text[pos])) ++pos;
  return pos;
}

// The name of a section header line, or nullopt when the line is not one.
std::optional<std::string_view> HeaderName(std::string_view text, const Line& line) {
  std::size_t p = SkipBlanks(text, line.begin, line.end);
  if (p == line.end || text[p] != '[') return std::nullopt;
  std::string_view rest = text.substr(p + 1, line.end - p - 1);
  std::size_t close = rest.find(']');
  if (close != std::string_view::npos) rest = rest.substr(0, close);
  return Trim(rest);
}

struct KeyLine {
  std::string_view key;
  std::size_t value_begin;  // after the '=' and the blanks that follow it
  std::string_view value;
};

std::optional<KeyLine> ParseKey(std::string_view text, const Line& line) {
  std::size_t p = SkipBlanks(text, line.begin, line.end);
  if (p == line.end || text[p] == '[' || text[p] == ';') return std::nullopt;
  std::string_view content = text.substr(line.begin, line.end - line.begin);
  std::size_t eq = content.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::size_t value_begin = SkipBlanks(text, line.begin + eq + 1, line.end);
  return KeyLine{Trim(content.substr(0, eq)), value_begin,
                 Trim(text.substr(value_begin, line.end - value_begin))};
}

bool IsBlankLine(std::string_view text, const Line& line) {
  return SkipBlanks(text, line.begin, line.stop) == line.stop;
}

}  // namespace

bool IsValidSectionName(std::string_view name) {
  return !Trim(name).empty() && !HasAny(name, std::string_view("]=\r\n"));
}

bool IsValidKeyName(std::string_view name) {
  if (!IsValidSectionName(name)) return false;
  name = Trim(name);
  return name.front() != ';' && name.front() != '[';
}

Document::Document() : sections_(1) {}

Document Document::Parse(std::string_view text) {
  Document doc;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    Line line = LineAt(text, pos);
    if (std::optional<std::string_view> name = HeaderName(text, line)) {
      doc.sections_.back().text.assign(text.substr(start, pos - start));
      doc.sections_.push_back(Section{std::string(*name), Fold(*name), {}, true});
      start = pos;
    }
    pos = line.next;
  }
  doc.sections_.back().text.assign(text.substr(start));
  if (!text.empty()) {
    Line first = LineAt(text, 0);
    if (first.next > first.stop + 1) doc.eol_ = "\r\n";
  }
  doc.Reindex();
  return doc;
}

void Document::Reindex() {
  index_.clear();
  index_.reserve(sections_.size());
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (sections_[i].has_header) index_.emplace(sections_[i].folded, i);
  }
}

const Document::Section* Document::Find(std::string_view section) const {
  auto it = index_.find(Fold(Trim(section)));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

Document::Section* Document::Find(std::string_view section) {
  return const_cast<Section*>(std::as_const(*this).Find(section));
}

std::optional<std::string_view> Document::Value(std::string_view section,
                                                std::string_view key) const {
  const Section* s = Find(section);
  if (s == nullptr) return std::nullopt;
  key = Trim(key);
  std::string_view text = s->text;
  for (std::size_t pos = 0; pos < text.size();) {
    Line line = LineAt(text, pos);
    std::optional<KeyLine> k = ParseKey(text, line);
    if (k && EqualFolded(k->key, key)) return k->value;
    pos = line.next;
  }
  return std::nullopt;
}

bool Document::HasSection(std::string_view section) const {
  return Find(section) != nullptr;
}

std::vector<std::string_view> Document::SectionNames() const {
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const Section& s = sections_[i];
    if (s.has_header && !s.name.empty() && index_.at(s.folded) == i) names.push_back(s.name);
  }
  return names;
}

std::vector<std::string_view> Document::KeyNames(std::string_view section) const {
  std::vector<std::string_view> names;
  const Section* s = Find(section);
  if (s == nullptr) return names;
  std::unordered_set<std::string> seen;
  std::string_view text = s->text;
  for (std::size_t pos = 0; pos < text.size();) {
    Line line = LineAt(text, pos);
    std::optional<KeyLine> k = ParseKey(text, line);
    if (k && !k->key.empty() && seen.insert(Fold(k->key)).second) names.push_back(k->key);
    pos = line.next;
  }
  return names;
}

Edit Document::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  if (!IsValidSectionName(section) || !IsValidKeyName(key)) return Edit::kRefused;
  section = Trim(section);
  key = Trim(key);
  std::string clean(value);
  for (char& c : clean) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  Section* s = Find(section);
  if (s == nullptr) {
    AppendSection(section, std::string(key) + "=" + clean);
    return Edit::kChanged;
  }
  std::string& text = s->text;
  // The new key goes after the last key line, or after the header when there is none.
  std::size_t anchor = LineAt(text, 0).next;
  for (std::size_t pos = 0; pos < text.size();) {
    Line line = LineAt(text, pos);
    if (std::optional<KeyLine> k = ParseKey(text, line)) {
      if (EqualFolded(k->key, key)) {
        std::string_view old =
            std::string_view(text).substr(k->value_begin, line.stop - k->value_begin);
        if (old == clean || k->value == clean) return Edit::kUnchanged;
        text.replace(k->value_begin, line.stop - k->value_begin, clean);
        return Edit::kChanged;
      }
      anchor = line.next;
    }
    pos = line.next;
  }
  std::string line = std::string(key) + "=" + clean;
  if (anchor == text.size() && text.back() != '\n') {
    text += eol_ + line;
  } else {
    text.insert(anchor, line + eol_);
  }
  return Edit::kChanged;
}

void Document::AppendSection(std::string_view section, std::string_view line) {
  std::string& last = sections_.back().text;
  if (!last.empty()) {
    if (last.back() != '\n') last += eol_;
    // The new section is set off by a blank line unless the text already ends with one.
    std::size_t prev = last.size() < 2 ? std::string::npos : last.rfind('\n', last.size() - 2);
    std::size_t start = prev == std::string::npos ? 0 : prev + 1;
    if (!IsBlankLine(last, LineAt(last, start))) last += eol_;
  }
  std::string text = "[" + std::string(section) + "]" + eol_ + std::string(line) + eol_;
  sections_.push_back(Section{std::string(section), Fold(section), std::move(text), true});
  index_.emplace(sections_.back().folded, sections_.size() - 1);
}

Edit Document::DeleteKey(std::string_view section, std::string_view key) {
  if (!IsValidSectionName(section) || !IsValidKeyName(key)) return Edit::kRefused;
  Section* s = Find(section);
  if (s == nullptr) return Edit::kUnchanged;
  key = Trim(key);
  std::string_view text = s->text;
  std::string kept;
  bool removed = false;
  for (std::size_t pos = 0; pos < text.size();) {
    Line line = LineAt(text, pos);
    std::optional<KeyLine> k = ParseKey(text, line);
    if (k && EqualFolded(k->key, key)) {
      removed = true;
    } else {
      kept.append(text.substr(line.begin, line.next - line.begin));
    }
    pos = line.next;
  }
  if (!removed) return Edit::kUnchanged;
  s->text = std::move(kept);
  return Edit::kChanged;
}

Edit Document::DeleteSection(std::string_view section) {
  if (!IsValidSectionName(section)) return Edit::kRefused;
  std::string folded = Fold(Trim(section));
  std::size_t before = sections_.size();
  std::erase_if(sections_, [&](const Section& s) { return s.has_header && s.folded == folded; });
  if (sections_.size() == before) return Edit::kUnchanged;
  Reindex();
  return Edit::kChanged;
}

std::string Document::Text() const {
  std::size_t total = 0;
  for (const Section& s : sections_) total += s.text.size();
  std::string out;
  out.reserve(total);
  for (const Section& s : sections_) out += s.text;
  return out;
}

}  // namespace profile
