// A profile file read through an index of its sections: one pass over the file finds the section
// headers, and a section's lines are read and parsed only when asked for, so that a file of many
// sections costs memory by its sections, not its bytes. Edits stay in memory until the whole new
// text is written out, the unchanged stretches copied from the old file by the kernel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "profile/document.h"
#include "profile/fd.h"
#include "profile/saved_index.h"

namespace profile {

class IndexedFile {
 public:
  // Files from this size on keep their index beside them, and their writes go to a journal
  // (journal.h) instead of replacing the whole file each time.
  static constexpr std::uint64_t kLarge = std::uint64_t{1} << 20;

  // A file that does not exist yet: no text at all.
  IndexedFile() = default;
  // Indexes the regular file open on fd, which it keeps to read sections from. False, with
  // errno set, when the file cannot be read.
  bool Load(Fd fd);
  // The index of a large file is also kept beside it, in saved, under key (what tells the
  // file's version): Restore takes it from there instead of reading the whole file when the key
  // is the same, and Save puts it there for the next process. Small files are not worth it.
  // Both are of the file as loaded, without edits made since. A restored index is looked up
  // where it is saved (saved_index.h) until the whole of it is needed; should a part of it prove
  // damaged, the file is indexed again from its text.
  bool Restore(Fd& fd, const std::string& saved, std::string_view key);
  void Save(const std::string& saved, std::string_view key) const;

  // The lookups and edits of Document, on the whole file.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key);
  bool HasSection(std::string_view section);
  std::vector<std::string_view> SectionNames();
  std::vector<std::string_view> KeyNames(std::string_view section);
  Edit SetValue(std::string_view section, std::string_view key, std::string_view value);
  Edit DeleteKey(std::string_view section, std::string_view key);
  Edit DeleteSection(std::string_view section);

  // Whether edits changed the text since it was loaded or last written.
  bool Changed() const;
  // Writes the whole current text to out, at its current offset. False, with errno set, on
  // failure.
  bool WriteTo(int out) const;
  // The text just written by WriteTo is now the file, open on fd: the index moves to it without
  // reading it again.
  void Adopt(Fd fd);
  // Gives up the file it reads from, before the copy is loaded again or dropped.
  Fd ReleaseFile() { return std::move(fd_); }

 private:
  // A section read from the file, perhaps edited, and where it was in the file.
  struct Part {
    Document doc;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    bool changed = false;
    bool deleted = false;
  };

  std::string_view Name(std::size_t i) const {
    return std::string_view(names_).substr(headers_[i].name_off, headers_[i].name_len);
  }
  std::uint64_t End(std::size_t i) const {
    return i + 1 < headers_.size() ? headers_[i + 1].begin : size_;
  }
  void AddHeader(std::uint64_t begin, std::string_view name);
  void IndexNames();
  // Indexes the file from its text, expected to be of about that size. False on a read error.
  bool Scan(std::uint64_t expected);
  // Gives up a damaged restored index for one of the file's text, keeping the sections read.
  void Rebuild();
  // Takes the whole of a restored index into memory, for what goes over every section.
  void Own();
  // The first section of that name when it is still there, or npos.
  std::size_t Find(std::string_view section);
  std::size_t FindLoaded(std::string_view section) const;
  // Section i, from the restored index or the one in memory.
  SavedIndex::Section At(std::size_t i);
  Part& PartOf(std::size_t i);
  // The sections added at the end, begun with a stand-in for the file's last line so that a new
  // section is set off from what precedes it as in the whole text.
  Document& Tail();
  std::string_view Added() const;
  // Notes how the file ends, read from its last bytes.
  bool ReadEnding();

  Fd fd_;
  std::uint64_t size_ = 0;
  std::string eol_ = "\n";
  // A restored index, in place of the three below until edits need them.
  std::optional<SavedIndex> saved_;
  std::vector<SectionEntry> headers_;
  std::string names_;
  // Open addressing over section numbers + 1 (0: a free slot), the first section of a name only.
  std::vector<std::uint32_t> index_;
  std::unordered_map<std::size_t, Part> parts_;
  // How the file's text ends, for the separator before a new section.
  bool ends_with_newline_ = false;
  bool last_line_blank_ = false;
  std::optional<Document> tail_;
  std::size_t seed_ = 0;
};

}  // namespace profile
