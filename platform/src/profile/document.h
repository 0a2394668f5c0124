// The text of a profile file, indexed by section, with lookups and edits that keep every byte
// they do not have to change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

// What an edit did to the text.
enum class Edit {
  kRefused,    // a name that could add lines or sections; nothing changed
  kUnchanged,  // the text already said so (or there was nothing to delete)
  kChanged,
};

// Names a write accepts: not empty after trimming blanks, holding no ']', '=', CR or LF; a key
// also does not start with ';' or '['. Anything else could turn typed text into new sections,
// keys or comments.
bool IsValidSectionName(std::string_view name);
bool IsValidKeyName(std::string_view name);

// Calls found with the start of each section header line of text and the header's name, in
// order (the rules are Document's, below).
void ForEachHeader(std::string_view text,
                   const std::function<void(std::size_t, std::string_view)>& found);

// The line end of a text: that of its first line ("\n" when it has none).
std::string_view LineEndOf(std::string_view text);

// A profile file's text. Lines end with LF or CR LF. A line whose first non-blank byte is '['
// starts a section named by what follows up to ']' (or the end of the line); a line holding '='
// that is not a comment (';') is a key. Everything after a NUL byte on a line is ignored. Other
// lines are kept and skipped. Names compare without regard to ASCII case and without the blanks
// around them; the first section and the first key of a name win.
class Document {
 public:
  Document() = default;
  // Lines added later end as the text's first line does, or with eol when it is given (a section
  // read alone ends its lines as the whole file does).
  static Document Parse(std::string text, std::string_view eol = {});

  // The value of key in section without its surrounding blanks; nullopt when either is absent.
  // The view stays valid until the document is edited.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;
  // Names in file order, each spelling once (the first one seen).
  std::vector<std::string_view> SectionNames() const;
  std::vector<std::string_view> KeyNames(std::string_view section) const;

  // Replaces the value of an existing key in place, or adds the key after the section's last
  // key, or adds the section at the end of the text. CR and LF in value become blanks.
  Edit SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Removes every line of key in section.
  Edit DeleteKey(std::string_view section, std::string_view key);
  // Removes every section of that name with all its lines.
  Edit DeleteSection(std::string_view section);

  const std::string& Text() const { return text_; }

 private:
  // A header line and the lines up to the next header (or the end of the text).
  struct Section {
    std::size_t begin;       // of the header line
    std::uint32_t name_off;  // the trimmed name, from begin
    std::uint32_t name_len;
  };

  std::string_view Name(std::size_t i) const;
  std::size_t End(std::size_t i) const;
  // The index of the first section of that name, or npos.
  std::size_t Find(std::string_view section) const;
  // Replaces count bytes at pos, inside section i, and moves the sections after it.
  void Splice(std::size_t i, std::size_t pos, std::size_t count, std::string_view with);
  void AddToIndex(std::size_t i);
  void Reindex();

  std::string text_;
  std::vector<Section> sections_;
  // Open addressing over section numbers + 1 (0 marks a free slot), first section of a name only.
  std::vector<std::uint32_t> index_;
  std::size_t indexed_ = 0;
  std::string_view eol_ = "\n";
};

}  // namespace profile
