#include "profile/indexed_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "profile/binary.h"
#include "profile/names.h"

namespace profile {

namespace {

// Bytes read from the file at a time while indexing it.
constexpr std::size_t kChunk = std::size_t{1} << 20;
// Sections kept parsed after a read; edited ones are kept until written out.
constexpr std::size_t kMaxParts = 256;

bool ReadAt(int fd, std::uint64_t offset, std::size_t count, std::string* out) {
  out->resize(count);
  std::size_t done = 0;
  while (done < count) {
    ssize_t got = pread(fd, out->data() + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      out->resize(done);
      return got == 0;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Copies count bytes from offset of in to the current offset of out. The old bytes are mapped
// a window at a time and written from there: one copy, as from memory, while only a window's
// pages are ever mapped.
bool CopyRange(int in, std::uint64_t offset, std::uint64_t count, int out) {
  constexpr std::uint64_t kWindow = std::uint64_t{8} << 20;
  static const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  while (count > 0) {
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

constexpr std::string_view kSavedMagic = "spindex profile index 1\n";

}  // namespace

void IndexedFile::Save(const std::string& saved, std::string_view key) const {
  if (size_ < kLarge) {
    unlink(saved.c_str());  // one for a file that has since shrunk
    return;
  }
  std::string out(kSavedMagic);
  Put(&out, static_cast<std::uint32_t>(key.size()));
  out.append(key);
  Put(&out, size_);
  Put(&out, static_cast<std::uint8_t>(eol_ == "\r\n"));
  Put(&out, static_cast<std::uint8_t>(ends_with_newline_));
  Put(&out, static_cast<std::uint8_t>(last_line_blank_));
  Put(&out, static_cast<std::uint64_t>(headers_.size()));
  Put(&out, static_cast<std::uint64_t>(names_.size()));
  out.append(reinterpret_cast<const char*>(headers_.data()), headers_.size() * sizeof(Header));
  out.append(names_);
  Put(&out, Checksum(out));
  // A cache: not flushed; a torn or stale one fails its checks and the file is read instead.
  std::string temp = saved + ".tmp";
  Fd fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (fd.ok() && WriteAll(fd.get(), out) && fd.Close() &&
      rename(temp.c_str(), saved.c_str()) == 0) {
    return;
  }
  unlink(temp.c_str());
}

bool IndexedFile::Restore(Fd& fd, const std::string& saved, std::string_view key) {
  struct stat st;
  if (fstat(fd.get(), &st) != 0 || static_cast<std::uint64_t>(st.st_size) < kLarge) {
    return false;
  }
  Fd in(open(saved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat saved_st;
  std::string bytes;
  if (!in.ok() || fstat(in.get(), &saved_st) != 0 || !S_ISREG(saved_st.st_mode) ||
      !ReadAt(in.get(), 0, static_cast<std::size_t>(saved_st.st_size), &bytes) ||
      bytes.size() < kSavedMagic.size() + sizeof(std::uint64_t)) {
    return false;
  }
  std::string_view body(bytes.data(), bytes.size() - sizeof(std::uint64_t));
  std::uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + body.size(), sizeof sum);
  if (sum != Checksum(body) || body.substr(0, kSavedMagic.size()) != kSavedMagic) return false;
  body.remove_prefix(kSavedMagic.size());
  std::uint32_t key_size = 0;
  if (!Take(&body, &key_size) || body.substr(0, key_size) != key) return false;
  body.remove_prefix(key_size);
  std::uint64_t size = 0, count = 0, names = 0;
  std::uint8_t crlf = 0, newline = 0, blank = 0;
  if (!Take(&body, &size) || !Take(&body, &crlf) || !Take(&body, &newline) ||
      !Take(&body, &blank) || !Take(&body, &count) || !Take(&body, &names) ||
      size != static_cast<std::uint64_t>(st.st_size) ||
      body.size() != count * sizeof(Header) + names) {
    return false;
  }
  std::vector<Header> headers(static_cast<std::size_t>(count));
  std::memcpy(headers.data(), body.data(), headers.size() * sizeof(Header));
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const Header& h = headers[i];
    if (h.begin >= size || (i > 0 && h.begin <= headers[i - 1].begin) ||
        std::uint64_t{h.name_off} + h.name_len > names) {
      return false;
    }
  }
  fd_ = std::move(fd);
  size_ = size;
  eol_ = crlf != 0 ? "\r\n" : "\n";
  ends_with_newline_ = newline != 0;
  last_line_blank_ = blank != 0;
  headers_ = std::move(headers);
  names_.assign(body.substr(static_cast<std::size_t>(count) * sizeof(Header)));
  parts_.clear();
  tail_.reset();
  IndexNames();
  return true;
}

bool IndexedFile::Load(Fd fd) {
  struct stat st;
  if (fstat(fd.get(), &st) != 0) return false;
  fd_ = std::move(fd);
  size_ = 0;
  headers_.clear();
  names_.clear();
  parts_.clear();
  tail_.reset();
  // Whole lines at a time; a line cut by the end of a chunk waits for the next one. A small
  // file is read in one chunk of its own size (and the read that finds its end), not in a
  // zeroed megabyte.
  const std::size_t chunk = std::min<std::uint64_t>(
      kChunk, static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0)) + 1);
  std::string buffer;
  std::uint64_t base = 0;  // file offset of buffer[0]
  bool first = true;
  for (bool end = false; !end;) {
    std::size_t kept = buffer.size();
    buffer.resize(kept + chunk);
    ssize_t got = read(fd_.get(), buffer.data() + kept, chunk);
    if (got < 0 && errno == EINTR) {
      buffer.resize(kept);
      continue;
    }
    if (got < 0) return false;
    buffer.resize(kept + static_cast<std::size_t>(got));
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
  IndexNames();
  return ReadEnding();
}

void IndexedFile::AddHeader(std::uint64_t begin, std::string_view name) {
  headers_.push_back(Header{begin, static_cast<std::uint32_t>(names_.size()),
                            static_cast<std::uint32_t>(name.size())});
  names_.append(name);
}

void IndexedFile::IndexNames() {
  std::size_t size = 16;
  while (size < headers_.size() * 2) size *= 2;
  index_.assign(size, 0);
  std::size_t mask = size - 1;
  for (std::size_t i = 0; i < headers_.size(); ++i) {
    std::string_view name = Name(i);
    for (std::size_t slot = HashFolded(name) & mask;; slot = (slot + 1) & mask) {
      if (index_[slot] == 0) {
        index_[slot] = static_cast<std::uint32_t>(i + 1);
        break;
      }
      if (EqualFolded(Name(index_[slot] - 1), name)) break;  // a later section of a known name
    }
  }
}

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

std::size_t IndexedFile::Find(std::string_view section) const {
  section = Trim(section);
  std::size_t mask = index_.size() - 1;
  if (index_.empty()) return std::string::npos;
  for (std::size_t slot = HashFolded(section) & mask; index_[slot] != 0; slot = (slot + 1) & mask) {
    std::size_t i = index_[slot] - 1;
    if (!EqualFolded(Name(i), section)) continue;
    auto part = parts_.find(i);
    return part != parts_.end() && part->second.deleted ? std::string::npos : i;
  }
  return std::string::npos;
}

IndexedFile::Part& IndexedFile::PartOf(std::size_t i) {
  if (auto it = parts_.find(i); it != parts_.end()) return it->second;
  if (parts_.size() >= kMaxParts) {
    std::erase_if(parts_, [](const auto& entry) { return !entry.second.changed; });
  }
  std::string text;
  // A read error leaves the section as its header alone: nothing of it can be read.
  if (!ReadAt(fd_.get(), headers_[i].begin, static_cast<std::size_t>(End(i) - headers_[i].begin),
              &text)) {
    text = "[" + std::string(Name(i)) + "]";
  }
  return parts_.emplace(i, Part{Document::Parse(std::move(text), eol_)}).first->second;
}

Document& IndexedFile::Tail() {
  if (!tail_) {
    std::string seed;
    if (size_ > 0) {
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
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < headers_.size(); ++i) {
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
  bool removed = false;
  for (std::size_t i = 0; i < headers_.size(); ++i) {
    if (!EqualFolded(Name(i), name)) continue;
    Part& part = PartOf(i);
    if (part.deleted) continue;
    part.doc = Document();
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
  std::sort(changed.begin(), changed.end());
  std::uint64_t pos = 0;
  for (std::size_t i : changed) {
    if (!CopyRange(fd_.get(), pos, headers_[i].begin - pos, out) ||
        !WriteAll(out, parts_.at(i).doc.Text())) {
      return false;
    }
    pos = End(i);
  }
  return CopyRange(fd_.get(), pos, size_ - pos, out) && WriteAll(out, Added());
}

void IndexedFile::Adopt(Fd fd) {
  std::vector<Header> headers;
  std::string names;
  names.reserve(names_.size());
  std::int64_t shift = 0;
  for (std::size_t i = 0; i < headers_.size(); ++i) {
    std::uint64_t begin = headers_[i].begin + static_cast<std::uint64_t>(shift);
    auto part = parts_.find(i);
    if (part != parts_.end() && part->second.changed) {
      shift += static_cast<std::int64_t>(part->second.doc.Text().size()) -
               static_cast<std::int64_t>(End(i) - headers_[i].begin);
      if (part->second.deleted) continue;
    }
    headers.push_back(
        Header{begin, static_cast<std::uint32_t>(names.size()), headers_[i].name_len});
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
  ReadEnding();
}

}  // namespace profile
