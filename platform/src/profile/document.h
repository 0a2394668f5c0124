// The text of a profile file, split into sections, with lookups and edits that keep every byte
// they do not have to change.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// A profile file's text. Lines end with LF or CR LF. A line whose first non-blank byte is '['
// starts a section named by what follows up to ']' (or the end of the line); a line holding '='
// that is not a comment (';') is a key. Everything after a NUL byte on a line is ignored. Other
// lines are kept and skipped. Names compare without regard to ASCII case and without the blanks
// around them; the first section and the first key of a name win.
class Document {
 public:
  Document();
  static Document Parse(std::string_view text);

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

  std::string Text() const;

 private:
  // A header line and the lines up to the next header. The first one holds the lines before any
  // header and has no name.
  struct Section {
    std::string name;    // as spelled in the header, trimmed
    std::string folded;  // lower case, for lookups
    std::string text;    // the bytes of the file, line ends included
    bool has_header = false;
  };

  const Section* Find(std::string_view section) const;
  Section* Find(std::string_view section);
  void Reindex();
  void AppendSection(std::string_view section, std::string_view line);

  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> index_;
  std::string eol_ = "\n";
};

}  // namespace profile
