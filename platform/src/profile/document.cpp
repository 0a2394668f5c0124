/*
 * Turns a profile text into section offsets plus a hash index of section names, and answers
 * lookups by scanning just the lines of the section found. Edits splice the text in place and
 * shift the offsets of later sections, so nothing is parsed again. The index holds section
 * numbers, not offsets, and so survives a splice; removing sections renumbers them and calls for a
 * rebuild. Names and values are handed out as views into the text, which an edit invalidates.
 */
#include "profile/document.h"

#include <cstring>
#include <functional>
#include <unordered_set>
#include <utility>

#include "profile/names.h"

namespace profile {

namespace {

std::string Fold(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = FoldChar(c);
  return out;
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

// For "a=1\r\n" at 0 this gives end 3, stop 3 and next 5. A CR is dropped only directly before the
// LF, and a last line without LF has stop and next both at the end of the text. pos must not lie
// past the end of the text.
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
  // The view must still point into text, because Parse gets the name's offset by subtracting
  // addresses.
  return Trim(rest);
}

struct KeyLine {
  std::string_view key;
  std::size_t value_begin;  // after the '=' and the blanks that follow it
  std::string_view value;
};

// The first '=' splits the line, so "a = b=c" is key "a" with value "b=c". A line that starts with
// '=' yields an empty key, which KeyNames leaves out.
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

bool IsBlankText(std::string_view text) {
  for (char c : text) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

}  // namespace

bool IsValidSectionName(std::string_view name) {
  // The untrimmed name is searched, so a line break at either end is refused too.
  return !Trim(name).empty() && !HasAny(name, std::string_view("]=\r\n"));
}

bool IsValidKeyName(std::string_view name) {
  // This check also guarantees that the trimmed name is not empty, which front() below needs.
  if (!IsValidSectionName(name)) return false;
  name = Trim(name);
  return name.front() != ';' && name.front() != '[';
}

void ForEachHeader(std::string_view t,
                   const std::function<void(std::size_t, std::string_view)>& found) {
  // Headers are found by their '[': a file of many short key lines has far fewer of them than
  // lines. A '[' starts a header when only blanks precede it on its line.
  for (std::size_t from = 0; from < t.size();) {
    const void* hit = std::memchr(t.data() + from, '[', t.size() - from);
    if (hit == nullptr) return;
    std::size_t p = static_cast<std::size_t>(static_cast<const char*>(hit) - t.data());
    std::size_t begin = p;
    while (begin > 0 && IsBlank(t[begin - 1])) --begin;
    // Something other than blanks precedes the '[', as in "a=[x]", so the search resumes just
    // behind it.
    if (begin > 0 && t[begin - 1] != '\n') {
      from = p + 1;
      continue;
    }
    Line line = LineAt(t, begin);
    if (std::optional<std::string_view> name = HeaderName(t, line)) found(begin, *name);
    // Going on at the next line makes "[a][b]" a single header named "a".
    from = line.next;
  }
}

std::string_view LineEndOf(std::string_view text) {
  if (text.empty()) return "\n";
  Line first = LineAt(text, 0);
  // Only a dropped CR puts two bytes between stop and next: "a\r\n" has 1 and 3, "a\n" has 1 and
  // 2. Without a line end both are equal and LF is chosen.
  return first.next > first.stop + 1 ? "\r\n" : "\n";
}

Document Document::Parse(std::string text, std::string_view eol) {
  Document doc;
  doc.text_ = std::move(text);
  std::string_view t = doc.text_;
  ForEachHeader(t, [&](std::size_t begin, std::string_view name) {
    // Offsets are stored rather than views, so they stay good when the document is moved or its
    // text reallocated. For "  [ x ]" begin is the line start, name_off is 4 and name_len is 1.
    // Lines before the first header belong to no section, so lookups do not see them.
    doc.sections_.push_back(Section{begin, static_cast<std::uint32_t>(name.data() - &t[begin]),
                                    static_cast<std::uint32_t>(name.size())});
  });
  // eol_ is itself a view, so it is pointed at a literal and not at the caller's eol, which may be
  // gone later.
  doc.eol_ = eol.empty() ? LineEndOf(t) : (eol == "\r\n" ? "\r\n" : "\n");
  doc.Reindex();
  return doc;
}

std::string_view Document::Name(std::size_t i) const {
  const Section& s = sections_[i];
  return std::string_view(text_).substr(s.begin + s.name_off, s.name_len);
}

std::size_t Document::End(std::size_t i) const {
  return i + 1 < sections_.size() ? sections_[i + 1].begin : text_.size();
}

// Keeps the table a power of two, so that a mask can replace the modulo, and at least twice the
// number of sections: 9 sections get 32 slots. The free slots are what ends a probe for an unknown
// name.
void Document::Reindex() {
  std::size_t size = 16;
  while (size < sections_.size() * 2) size *= 2;
  index_.assign(size, 0);
  indexed_ = 0;
  for (std::size_t i = 0; i < sections_.size(); ++i) AddToIndex(i);
}

void Document::AddToIndex(std::size_t i) {
  // Growing goes through Reindex, which calls back here for each section. The table is then large
  // enough for all of them, so this test fails and the calls do not nest further.
  if ((indexed_ + 1) * 2 > index_.size()) {
    Reindex();  // sections_ already holds i
    return;
  }
  std::string_view name = Name(i);
  std::size_t mask = index_.size() - 1;
  for (std::size_t slot = HashFolded(name) & mask;; slot = (slot + 1) & mask) {
    if (index_[slot] == 0) {
      index_[slot] = static_cast<std::uint32_t>(i + 1);
      ++indexed_;
      return;
    }
    // Sections are added in file order, so the slot already belongs to the first one of that name
    // and stays with it.
    if (EqualFolded(Name(index_[slot] - 1), name)) return;  // a later section of a known name
  }
}

std::size_t Document::Find(std::string_view section) const {
  section = Trim(section);
  // A default-constructed document has no table yet, and the mask below would wrap around.
  if (index_.empty()) return std::string::npos;
  std::size_t mask = index_.size() - 1;
  for (std::size_t slot = HashFolded(section) & mask; index_[slot] != 0; slot = (slot + 1) & mask) {
    if (EqualFolded(Name(index_[slot] - 1), section)) return index_[slot] - 1;
  }
  return std::string::npos;
}

// Section i keeps its begin, so an edit at End(i) still counts as part of i while the next section
// moves along. Replacing 3 bytes with 5 moves each later section by 2. Adding before subtracting
// keeps the unsigned sum from going below zero.
void Document::Splice(std::size_t i, std::size_t pos, std::size_t count, std::string_view with) {
  text_.replace(pos, count, with);
  for (std::size_t j = i + 1; j < sections_.size(); ++j) {
    sections_[j].begin = sections_[j].begin + with.size() - count;
  }
}

std::optional<std::string_view> Document::Value(std::string_view section,
                                                std::string_view key) const {
  std::size_t i = Find(section);
  if (i == std::string::npos) return std::nullopt;
  key = Trim(key);
  std::string_view text = text_;
  // The scan may start at the header line itself, since ParseKey rejects a line that starts with
  // '['.
  for (std::size_t pos = sections_[i].begin, end = End(i); pos < end;) {
    Line line = LineAt(text, pos);
    std::optional<KeyLine> k = ParseKey(text, line);
    if (k && EqualFolded(k->key, key)) return k->value;
    pos = line.next;
  }
  return std::nullopt;
}

bool Document::HasSection(std::string_view section) const {
  return Find(section) != std::string::npos;
}

std::vector<std::string_view> Document::SectionNames() const {
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    // Find returns the first section of a name, so a repeated section fails the comparison and is
    // dropped; "[]" is dropped for its empty name.
    if (!Name(i).empty() && Find(Name(i)) == i) names.push_back(Name(i));
  }
  return names;
}

std::vector<std::string_view> Document::KeyNames(std::string_view section) const {
  std::vector<std::string_view> names;
  std::size_t i = Find(section);
  if (i == std::string::npos) return names;
  std::unordered_set<std::string> seen;
  std::string_view text = text_;
  for (std::size_t pos = sections_[i].begin, end = End(i); pos < end;) {
    Line line = LineAt(text, pos);
    std::optional<KeyLine> k = ParseKey(text, line);
    // The set holds folded copies to catch spellings that differ in case, while the list keeps the
    // spelling in the file.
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
    // A line break inside the value would end the line and let the rest be read as a key or a
    // section of its own.
    if (c == '\r' || c == '\n') c = ' ';
  }
  std::string line = std::string(key) + "=" + clean;
  std::size_t i = Find(section);
  if (i == std::string::npos) {
    // At the end of the text, set off by a blank line unless the text already ends with one.
    std::string added;
    if (!text_.empty()) {
      bool terminated = text_.back() == '\n';
      std::size_t last_end = terminated ? text_.size() - 1 : text_.size();
      // Finds where the last line begins, leaving out its own LF. For "[a]\nk=1\n" last_end is 7
      // and last_begin 4, so "k=1" is tested and one line end is added; an unterminated "k=1" gets
      // two. The test for 0 covers a text that is just "\n", where last_end - 1 would wrap.
      std::size_t nl = last_end == 0 ? std::string::npos : text_.rfind('\n', last_end - 1);
      std::size_t last_begin = nl == std::string::npos ? 0 : nl + 1;
      if (!terminated) added += eol_;
      if (!IsBlankText(std::string_view(text_).substr(last_begin, last_end - last_begin))) {
        added += eol_;
      }
    }
    std::size_t begin = text_.size() + added.size();
    added.append("[").append(section).append("]").append(eol_).append(line).append(eol_);
    text_ += added;
    // The name starts one byte after begin, behind the '['. The text must already hold the header,
    // because AddToIndex reads the name from it.
    sections_.push_back(Section{begin, 1, static_cast<std::uint32_t>(section.size())});
    AddToIndex(sections_.size() - 1);
    return Edit::kChanged;
  }
  std::string_view text = text_;
  std::size_t end = End(i);
  // The new key goes after the last key line, or after the header when there is none.
  std::size_t anchor = LineAt(text, sections_[i].begin).next;
  for (std::size_t pos = anchor; pos < end;) {
    Line l = LineAt(text, pos);
    if (std::optional<KeyLine> k = ParseKey(text, l)) {
      if (EqualFolded(k->key, key)) {
        std::string_view old = text.substr(k->value_begin, l.stop - k->value_begin);
        // Nothing is written when the raw bytes match or when a reader would already get this
        // value, so blanks around an equal value stay as they are.
        if (old == clean || k->value == clean) return Edit::kUnchanged;
        // Only the bytes from the value to the line end are replaced; the key's spelling, the
        // blanks around '=' and the line end are kept.
        Splice(i, k->value_begin, l.stop - k->value_begin, clean);
        return Edit::kChanged;
      }
      // The anchor follows key lines only, so blank lines and comments at the section's end stay
      // below the new key.
      anchor = l.next;
    }
    pos = l.next;
  }
  // This happens only when the text's last line lacks an LF: adding b=2 to "[s]\na=1" gives
  // "[s]\na=1\nb=2", again without a final line end.
  if (anchor == end && text[end - 1] != '\n') {
    Splice(i, end, 0, std::string(eol_) + line);
  } else {
    Splice(i, anchor, 0, line + std::string(eol_));
  }
  return Edit::kChanged;
}

Edit Document::DeleteKey(std::string_view section, std::string_view key) {
  if (!IsValidSectionName(section) || !IsValidKeyName(key)) return Edit::kRefused;
  std::size_t i = Find(section);
  if (i == std::string::npos) return Edit::kUnchanged;
  key = Trim(key);
  std::vector<Line> doomed;
  std::string_view text = text_;
  for (std::size_t pos = sections_[i].begin, end = End(i); pos < end;) {
    Line line = LineAt(text, pos);
    std::optional<KeyLine> k = ParseKey(text, line);
    if (k && EqualFolded(k->key, key)) doomed.push_back(line);
    pos = line.next;
  }
  if (doomed.empty()) return Edit::kUnchanged;
  // Going backwards keeps the recorded offsets of the earlier lines valid while later ones are cut
  // out.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    Splice(i, it->begin, it->next - it->begin, {});
  }
  return Edit::kChanged;
}

Edit Document::DeleteSection(std::string_view section) {
  if (!IsValidSectionName(section)) return Edit::kRefused;
  section = Trim(section);
  bool removed = false;
  // Walking from the end lets erase leave the numbers still to be visited unchanged. The index is
  // out of date during the loop, so names are compared directly instead of through Find.
  for (std::size_t i = sections_.size(); i-- > 0;) {
    if (!EqualFolded(Name(i), section)) continue;
    Splice(i, sections_[i].begin, End(i) - sections_[i].begin, {});
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  if (!removed) return Edit::kUnchanged;
  Reindex();
  return Edit::kChanged;
}

}  // namespace profile
