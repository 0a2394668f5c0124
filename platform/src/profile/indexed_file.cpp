/*
 * Reads and edits a profile file by section: a scan or a saved index gives section offsets and
 * names, and a section's bytes become a Document only when asked for. Lookups go through Find and
 * PartOf; a section the file lacks lives in the tail document, written after the old text. Edits
 * mark parts as changed, WriteTo merges them with the old file's untouched bytes, and Adopt then
 * moves the offsets to the new file. While saved_ is set it stands in for headers_, names_ and
 * index_; Own and Rebuild end that state.
 */
#include "profile/indexed_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "profile/files.h"
#include "profile/names.h"

namespace profile {

namespace {

// Bytes read from the file at a time while indexing it.
constexpr std::size_t kChunk = std::size_t{1} << 20;
// Sections kept parsed after a read; edited ones are kept until written out.
constexpr std::size_t kMaxParts = 256;

bool ReadAt(int fd, std::uint64_t offset, std::size_t count, std::string* out) {
  out->resize(count);
  ssize_t got = profile::ReadAt(fd, offset, out->data(), count);
  out->resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return got >= 0;
}

// Copies count bytes from offset of in to the current offset of out. The old bytes are mapped
// a window at a time and written from there: one copy, as from memory, while only a window's
// pages are ever mapped.
bool CopyRange(int in, std::uint64_t offset, std::uint64_t count, int out) {
  constexpr std::uint64_t kWindow = std::uint64_t{8} << 20;
  static const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  while (count > 0) {
    // mmap takes only page-aligned offsets, so the window starts at the page holding offset, and
    // skip passes over the bytes before it. With 4096-byte pages, offset 5000 and count 100 give
    // start 4096, length 1004 and skip 904, and 100 bytes are written.
    std::uint64_t start = offset & ~(page - 1);
    std::uint64_t length = std::min(kWindow, offset + count - start);
    void* map =
        mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, in, static_cast<off_t>(start));
    if (map == MAP_FAILED) return false;
    std::size_t skip = static_cast<std::size_t>(offset - start);
    bool ok = WriteAll(out, std::string_view(static_cast<const char*>(map) + skip,
                                             static_cast<std::size_t>(length) - skip));
    munmap(map, length);
    if (!ok) return false;
    offset += length - skip;
    count -= length - skip;
  }
  return true;
}

}  // namespace

void IndexedFile::Save(const std::string& saved, std::string_view key) const {
  if (size_ < kLarge) {
    unlink(saved.c_str());  // one for a file that has since shrunk
    return;
  }
  if (saved_) return;  // restored from there, and not adopted since
  SavedIndex::Write(saved, key,
                    TextFacts{size_, eol_ == "\r\n", ends_with_newline_, last_line_blank_},
                    headers_, index_, names_);
}

bool IndexedFile::Restore(Fd& fd, const std::string& saved, std::string_view key) {
  struct stat st;
  if (fstat(fd.get(), &st) != 0 || static_cast<std::uint64_t>(st.st_size) < kLarge) {
    return false;
  }
  std::optional<SavedIndex> index =
      SavedIndex::Open(saved, key, static_cast<std::uint64_t>(st.st_size));
  if (!index) return false;
  // fd is taken only once the saved index has been accepted, so after a false return the caller
  // still owns it and can pass it to Load.
  fd_ = std::move(fd);
  const TextFacts& facts = index->facts();
  size_ = facts.size;
  eol_ = facts.crlf ? "\r\n" : "\n";
  ends_with_newline_ = facts.ends_with_newline;
  last_line_blank_ = facts.last_line_blank;
  headers_.clear();
  names_.clear();
  index_.clear();
  parts_.clear();
  tail_.reset();
  saved_ = std::move(index);
  return true;
}

bool IndexedFile::Load(Fd fd) {
  struct stat st;
  if (fstat(fd.get(), &st) != 0) return false;
  fd_ = std::move(fd);
  saved_.reset();
  parts_.clear();
  tail_.reset();
  if (!Scan(static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0)))) return false;
  IndexNames();
  return ReadEnding();
}

bool IndexedFile::Scan(std::uint64_t expected) {
  size_ = 0;
  headers_.clear();
  names_.clear();
  // Whole lines at a time; a line cut by the end of a chunk waits for the next one. A small
  // file is read in one chunk of its own size (and the read that finds its end), not in a
  // zeroed megabyte.
  const std::size_t chunk = std::min<std::uint64_t>(kChunk, expected + 1);
  std::string buffer;
  std::uint64_t base = 0;  // file offset of buffer[0]
  bool first = true;
  for (bool end = false; !end;) {
    std::size_t kept = buffer.size();
    buffer.resize(kept + chunk);
    ssize_t got = ReadAt(fd_.get(), base + kept, buffer.data() + kept, chunk);
    if (got < 0 && errno == EINTR) {
      buffer.resize(kept);
      continue;
    }
    if (got < 0) return false;
    buffer.resize(kept + static_cast<std::size_t>(got));
    // An empty read marks the end, and only then is a last line without a newline taken. If the
    // first read gives two whole lines of 4 bytes and 2 bytes of a third, base moves to 8, the 2
    // bytes stay in buffer, and the next read starts at offset 10.
    end = got == 0;
    std::size_t lines = buffer.size();
    if (!end) {
      std::size_t nl = buffer.rfind('\n');
      if (nl == std::string::npos) continue;
      lines = nl + 1;
    }
    std::string_view block(buffer.data(), lines);
    if (first && (!block.empty() || end)) {
      eol_ = LineEndOf(block);
      first = false;
    }
    ForEachHeader(block,
                  [&](std::size_t begin, std::string_view name) { AddHeader(base + begin, name); });
    base += lines;
    buffer.erase(0, lines);
  }
  size_ = base;
  return true;
}

void IndexedFile::Rebuild() {
  saved_.reset();
  // Scan starts by setting size_ to zero, so the known size is put aside for the case where it
  // fails.
  const std::uint64_t size = size_;
  if (!Scan(size)) {
    // Unreadable: as if it had no sections, while a write still copies the whole file.
    size_ = size;
    headers_.clear();
    names_.clear();
  }
  IndexNames();
  std::erase_if(parts_, [&](const auto& entry) { return entry.first >= headers_.size(); });
}

void IndexedFile::Own() {
  if (!saved_) return;
  std::vector<SectionEntry> headers;
  std::string names;
  for (std::size_t i = 0; i < saved_->count(); ++i) {
    std::optional<SavedIndex::Section> section = saved_->At(i);
    if (!section) return Rebuild();
    headers.push_back(SectionEntry{section->begin, static_cast<std::uint32_t>(names.size()),
                                   static_cast<std::uint32_t>(section->name.size())});
    names.append(section->name);
  }
  saved_.reset();
  headers_ = std::move(headers);
  names_ = std::move(names);
  IndexNames();
}

void IndexedFile::AddHeader(std::uint64_t begin, std::string_view name) {
  headers_.push_back(SectionEntry{begin, static_cast<std::uint32_t>(names_.size()),
                                  static_cast<std::uint32_t>(name.size())});
  names_.append(name);
}

void IndexedFile::IndexNames() {
  // The table size is a power of two, so that mask can wrap the probe, and at least twice the
  // number of sections, so that a probe always meets a free slot. For 20 sections it goes 16, 32,
  // 64.
  std::size_t size = 16;
  while (size < headers_.size() * 2) size *= 2;
  index_.assign(size, 0);
  std::size_t mask = size - 1;
  for (std::size_t i = 0; i < headers_.size(); ++i) {
    std::string_view name = Name(i);
    for (std::size_t slot = FirstSlot(name, size);; slot = (slot + 1) & mask) {
      if (index_[slot] == 0) {
        index_[slot] = static_cast<std::uint32_t>(i + 1);
        break;
      }
      if (EqualFolded(Name(index_[slot] - 1), name)) break;  // a later section of a known name
    }
  }
}

// Walks back from the end until a character that is not blank, or the newline before the last
// line, decides. For a file ending in x=1 and a newline, that newline is stepped over and the 1
// makes last_line_blank_ false; were a line of spaces to follow, the flag would stay true.
bool IndexedFile::ReadEnding() {
  ends_with_newline_ = false;
  last_line_blank_ = true;
  if (size_ == 0) return true;
  std::string bytes;
  std::uint64_t end = size_;
  bool last = true;
  while (end > 0) {
    std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(end, 4096));
    if (!ReadAt(fd_.get(), end - count, count, &bytes)) return false;
    if (bytes.size() != count) {
      errno = EIO;  // shorter than when it was indexed
      return false;
    }
    std::size_t i = count;
    if (last) {
      ends_with_newline_ = bytes.back() == '\n';
      if (ends_with_newline_) --i;
      last = false;
    }
    for (; i > 0; --i) {
      char c = bytes[i - 1];
      if (c == '\n') return true;
      if (!IsBlank(c)) {
        last_line_blank_ = false;
        return true;
      }
    }
    end -= count;
  }
  return true;
}

std::size_t IndexedFile::Find(std::string_view section) {
  section = Trim(section);
  // The saved index answers npos for a name that is absent and nothing at all when it is damaged;
  // only the latter costs a new scan of the file.
  std::optional<std::size_t> found = saved_ ? saved_->Find(section) : std::nullopt;
  if (saved_ && !found) Rebuild();
  if (!found) found = FindLoaded(section);
  // A deleted section keeps its number and its part until Adopt, so it has to be hidden here; a
  // later SetValue of that name then goes to the tail.
  auto part = parts_.find(*found);
  return part != parts_.end() && part->second.deleted ? std::string::npos : *found;
}

std::size_t IndexedFile::FindLoaded(std::string_view section) const {
  if (index_.empty()) return std::string::npos;
  std::size_t mask = index_.size() - 1;
  for (std::size_t slot = FirstSlot(section, index_.size()); index_[slot] != 0;
       slot = (slot + 1) & mask) {
    std::size_t i = index_[slot] - 1;
    if (EqualFolded(Name(i), section)) return i;
  }
  return std::string::npos;
}

IndexedFile::Part& IndexedFile::PartOf(std::size_t i) {
  if (auto it = parts_.find(i); it != parts_.end()) return it->second;
  // At 256 parts the unchanged ones are dropped, to be read again when needed. Changed ones hold
  // text that the file does not have, so they stay even if the map outgrows the limit. Views into
  // a dropped part's document end with it.
  if (parts_.size() >= kMaxParts) {
    std::erase_if(parts_, [](const auto& entry) { return !entry.second.changed; });
  }
  SavedIndex::Section section = At(i);
  std::string text;
  // A read error leaves the section as its header alone: nothing of it can be read.
  if (!ReadAt(fd_.get(), section.begin, static_cast<std::size_t>(section.end - section.begin),
              &text)) {
    text = "[" + std::string(section.name) + "]";
  }
  return parts_.emplace(i, Part{Document::Parse(std::move(text), eol_), section.begin, section.end})
      .first->second;
}

SavedIndex::Section IndexedFile::At(std::size_t i) {
  if (saved_) {
    if (std::optional<SavedIndex::Section> section = saved_->At(i)) return *section;
    Rebuild();
  }
  if (i >= headers_.size()) return {size_, size_, {}};  // gone with a saved index not the file's
  return {headers_[i].begin, End(i), Name(i)};
}

Document& IndexedFile::Tail() {
  if (!tail_) {
    std::string seed;
    if (size_ > 0) {
      // One character stands for the last line, a space if that line is blank. A file ending in
      // x=1 and a newline gives a seed of x and a newline, so seed_ is 2 and Added leaves those
      // two bytes out.
      seed = last_line_blank_ ? " " : "x";
      if (ends_with_newline_) seed += '\n';
    }
    seed_ = seed.size();
    tail_ = Document::Parse(std::move(seed), eol_);
  }
  return *tail_;
}

std::string_view IndexedFile::Added() const {
  return tail_ ? std::string_view(tail_->Text()).substr(seed_) : std::string_view();
}

std::optional<std::string_view> IndexedFile::Value(std::string_view section, std::string_view key) {
  if (std::size_t i = Find(section); i != std::string::npos)
    return PartOf(i).doc.Value(section, key);
  return tail_ ? tail_->Value(section, key) : std::nullopt;
}

bool IndexedFile::HasSection(std::string_view section) {
  return Find(section) != std::string::npos || (tail_ && tail_->HasSection(section));
}

std::vector<std::string_view> IndexedFile::SectionNames() {
  // Brings the names into names_, which the views of the file's names point into. With saved_
  // gone, the Find calls below cannot rebuild the index and move them.
  Own();
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < headers_.size(); ++i) {
    // Find gives the first section of a name unless it was deleted, so later duplicates and
    // deleted ones fail the comparison: of a, b, a only numbers 0 and 1 are listed.
    if (!Name(i).empty() && Find(Name(i)) == i) names.push_back(Name(i));
  }
  if (tail_) {
    for (std::string_view name : tail_->SectionNames()) {
      if (Find(name) == std::string::npos) names.push_back(name);
    }
  }
  return names;
}

std::vector<std::string_view> IndexedFile::KeyNames(std::string_view section) {
  if (std::size_t i = Find(section); i != std::string::npos) return PartOf(i).doc.KeyNames(section);
  return tail_ ? tail_->KeyNames(section) : std::vector<std::string_view>();
}

Edit IndexedFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  if (!IsValidSectionName(section) || !IsValidKeyName(key)) return Edit::kRefused;
  std::size_t i = Find(section);
  if (i == std::string::npos) return Tail().SetValue(section, key, value);
  Part& part = PartOf(i);
  Edit edit = part.doc.SetValue(section, key, value);
  if (edit == Edit::kChanged) part.changed = true;
  return edit;
}

Edit IndexedFile::DeleteKey(std::string_view section, std::string_view key) {
  if (!IsValidSectionName(section) || !IsValidKeyName(key)) return Edit::kRefused;
  std::size_t i = Find(section);
  if (i == std::string::npos) return tail_ ? tail_->DeleteKey(section, key) : Edit::kUnchanged;
  Part& part = PartOf(i);
  Edit edit = part.doc.DeleteKey(section, key);
  if (edit == Edit::kChanged) part.changed = true;
  return edit;
}

Edit IndexedFile::DeleteSection(std::string_view section) {
  if (!IsValidSectionName(section)) return Edit::kRefused;
  std::string_view name = Trim(section);
  Own();
  bool removed = false;
  // Goes over every section rather than asking Find: were a second section of the name left in the
  // file, it would become the first one once the file is written and indexed again.
  for (std::size_t i = 0; i < headers_.size(); ++i) {
    if (!EqualFolded(Name(i), name)) continue;
    Part& part = PartOf(i);
    if (part.deleted) continue;
    part.doc = Document();
    // An empty document that counts as changed makes WriteTo put nothing in place of the old
    // bytes; the flag also keeps PartOf from dropping the part while later ones are read.
    part.deleted = part.changed = true;
    removed = true;
  }
  if (tail_ && tail_->DeleteSection(section) == Edit::kChanged) removed = true;
  return removed ? Edit::kChanged : Edit::kUnchanged;
}

bool IndexedFile::Changed() const {
  if (!Added().empty()) return true;
  for (const auto& entry : parts_) {
    if (entry.second.changed) return true;
  }
  return false;
}

bool IndexedFile::WriteTo(int out) const {
  std::vector<std::size_t> changed;
  for (const auto& entry : parts_) {
    if (entry.second.changed) changed.push_back(entry.first);
  }
  // parts_ has no order, while the old file is copied front to back. With 100 bytes and a section
  // at 20 to 50 edited into 35 bytes, this copies 0 to 20, writes the 35 and copies 50 to 100, 105
  // in all.
  std::sort(changed.begin(), changed.end());
  std::uint64_t pos = 0;
  for (std::size_t i : changed) {
    const Part& part = parts_.at(i);
    // Without this check the unsigned part.begin - pos would wrap to a huge count.
    if (part.begin < pos) {
      errno = EIO;  // sections out of order: an index not made from this file
      return false;
    }
    if (!CopyRange(fd_.get(), pos, part.begin - pos, out) || !WriteAll(out, part.doc.Text())) {
      return false;
    }
    pos = part.end;
  }
  return CopyRange(fd_.get(), pos, size_ - pos, out) && WriteAll(out, Added());
}

void IndexedFile::Adopt(Fd fd) {
  // The saved index describes the old file; taking it into memory also clears saved_, so that a
  // later Save writes the new one.
  Own();
  std::vector<SectionEntry> headers;
  std::string names;
  names.reserve(names_.size());
  std::int64_t shift = 0;
  for (std::size_t i = 0; i < headers_.size(); ++i) {
    // shift holds the growth of the sections before this one, so it is applied before this one's
    // own change is added. If a section of 30 bytes became 35, the next moves from 50 to 55; a
    // negative shift works too, as the unsigned sum wraps back to the right offset.
    std::uint64_t begin = headers_[i].begin + static_cast<std::uint64_t>(shift);
    auto part = parts_.find(i);
    if (part != parts_.end() && part->second.changed) {
      shift += static_cast<std::int64_t>(part->second.doc.Text().size()) -
               static_cast<std::int64_t>(part->second.end - part->second.begin);
      if (part->second.deleted) continue;
    }
    headers.push_back(
        SectionEntry{begin, static_cast<std::uint32_t>(names.size()), headers_[i].name_len});
    names.append(Name(i));
  }
  std::uint64_t added_at = size_ + static_cast<std::uint64_t>(shift);
  std::string added(Added());
  headers_ = std::move(headers);
  names_ = std::move(names);
  ForEachHeader(
      added, [&](std::size_t begin, std::string_view name) { AddHeader(added_at + begin, name); });
  size_ = added_at + added.size();
  fd_ = std::move(fd);
  parts_.clear();
  tail_.reset();
  IndexNames();
  // Reads the new file's last bytes, so fd_ and size_ must be set first.
  ReadEnding();
}

}  // namespace profile
