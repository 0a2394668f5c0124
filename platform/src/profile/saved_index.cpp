/*
 * Saves a section index and looks names up in it without loading it whole. The saved file is a
 * header (magic, key, text facts, sizes, one checksum per body block, a checksum of all that) and
 * then the body: entries, hash table, names. Open accepts the header and allocates an unfilled
 * body; Find probes the table and calls At for candidates, and both get their bytes through Body,
 * which fills and checks blocks on demand. Damage found on the way comes back as nullopt, distinct
 * from a name that is not there.
 */
#include "profile/saved_index.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

#include "profile/binary.h"
#include "profile/files.h"
#include "profile/names.h"

namespace profile {

namespace {

constexpr std::string_view kMagic = "spindex profile index 2\n";
constexpr std::uint64_t kBlock = std::uint64_t{1} << 16;
// The saved form of a SectionEntry: 8 bytes of begin, then 4 each of name_off and name_len, in the
// order Write puts them and At takes them.
constexpr std::uint64_t kEntrySize = 16;
// Enough for the header of any index of a file up to many gigabytes, in one read.
constexpr std::size_t kHeadRead = 4096;

}  // namespace

std::size_t FirstSlot(std::string_view name, std::size_t slots) {
  // The mask equals a remainder only for a power of two: with 8 slots, hash 13 starts at slot 5.
  return HashFolded(name) & (slots - 1);
}

bool SavedIndex::Write(const std::string& path, std::string_view key, const TextFacts& facts,
                       std::span<const SectionEntry> entries, std::span<const std::uint32_t> table,
                       std::string_view names) {
  // The body is built first because the header in front of it carries its checksums.
  std::string body;
  body.reserve(entries.size() * kEntrySize + table.size() * sizeof(std::uint32_t) + names.size());
  for (const SectionEntry& e : entries) {
    Put(&body, e.begin);
    Put(&body, e.name_off);
    Put(&body, e.name_len);
  }
  for (std::uint32_t slot : table) Put(&body, slot);
  body.append(names);
  std::string out(kMagic);
  Put(&out, static_cast<std::uint32_t>(key.size()));
  out.append(key);
  Put(&out, facts.size);
  Put(&out, static_cast<std::uint8_t>(facts.crlf));
  Put(&out, static_cast<std::uint8_t>(facts.ends_with_newline));
  Put(&out, static_cast<std::uint8_t>(facts.last_line_blank));
  Put(&out, static_cast<std::uint64_t>(entries.size()));
  Put(&out, static_cast<std::uint64_t>(table.size()));
  Put(&out, static_cast<std::uint64_t>(names.size()));
  for (std::size_t at = 0; at < body.size(); at += kBlock) {
    // substr shortens the last block: a body of 70000 bytes gets sums over 65536 and 4464 bytes.
    Put(&out, Checksum(std::string_view(body).substr(at, kBlock)));
  }
  // The sum is computed before Put appends it, so it covers all of the header before itself, block
  // sums included.
  Put(&out, Checksum(out));
  // A cache: not flushed; a torn or stale one fails its checks and the file is read instead.
  std::string temp = path + ".tmp";
  Fd fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  // The rename comes last, so a failure in any earlier step leaves the index already at path
  // untouched.
  if (fd.ok() && WriteAll(fd.get(), out) && WriteAll(fd.get(), body) && fd.Close() &&
      rename(temp.c_str(), path.c_str()) == 0) {
    return true;
  }
  unlink(temp.c_str());
  return false;
}

std::optional<SavedIndex> SavedIndex::Open(const std::string& path, std::string_view key,
                                           std::uint64_t file_size) {
  SavedIndex index;
  // O_NONBLOCK keeps the open from hanging on a FIFO at this path; the S_ISREG test then turns it
  // away.
  index.fd_ = Fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st;
  if (!index.fd_.ok() || fstat(index.fd_.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return std::nullopt;
  }
  const auto saved_size = static_cast<std::uint64_t>(st.st_size);
  std::string head(kHeadRead, '\0');
  ssize_t got = ReadAt(index.fd_.get(), 0, head.data(), head.size());
  if (got < 0) return std::nullopt;
  head.resize(static_cast<std::size_t>(got));
  std::string_view in(head);
  std::uint32_t key_size = 0;
  std::uint8_t crlf = 0, newline = 0, blank = 0;
  std::uint64_t count = 0, slots = 0, names = 0;
  if (in.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  in.remove_prefix(kMagic.size());
  if (!Take(&in, &key_size) || in.substr(0, key_size) != key) return std::nullopt;
  in.remove_prefix(key_size);
  if (!Take(&in, &index.facts_.size) || !Take(&in, &crlf) || !Take(&in, &newline) ||
      !Take(&in, &blank) || !Take(&in, &count) || !Take(&in, &slots) || !Take(&in, &names) ||
      index.facts_.size != file_size) {
    return std::nullopt;
  }
  // Each bounded by the saved file's size before they are multiplied and added.
  if (count > saved_size / kEntrySize || slots > saved_size / sizeof(std::uint32_t) ||
      names > saved_size || slots == 0 || (slots & (slots - 1)) != 0 || count >= slots ||
      count > UINT32_MAX - 1) {
    return std::nullopt;
  }
  index.body_size_ = count * kEntrySize + slots * sizeof(std::uint32_t) + names;
  // Rounded up: 65537 bytes take 2 blocks.
  const std::uint64_t blocks = (index.body_size_ + kBlock - 1) / kBlock;
  // The sums must lie within the head already read. Testing this before the resize also keeps a
  // wild count from causing a huge allocation, and means the Takes below cannot run short.
  if (blocks > in.size() / sizeof(std::uint64_t)) return std::nullopt;
  index.sums_.resize(static_cast<std::size_t>(blocks));
  for (std::uint64_t& sum : index.sums_) Take(&in, &sum);
  std::uint64_t sum = 0;
  // The bytes taken so far, which are exactly those the header checksum covers.
  const std::size_t head_size = head.size() - in.size();
  if (!Take(&in, &sum) || sum != Checksum(std::string_view(head).substr(0, head_size))) {
    return std::nullopt;
  }
  index.body_at_ = head_size + sizeof sum;
  // An exact match, so a file cut short or with bytes added is refused before any block is read.
  if (saved_size != index.body_at_ + index.body_size_) return std::nullopt;
  index.facts_.crlf = crlf != 0;
  index.facts_.ends_with_newline = newline != 0;
  index.facts_.last_line_blank = blank != 0;
  index.count_ = static_cast<std::size_t>(count);
  index.slots_ = static_cast<std::size_t>(slots);
  index.names_size_ = names;
  // The bytes are indeterminate until Body marks their block as good. Moving the index keeps this
  // buffer's address, so views into it last as long as the buffer does.
  index.body_ = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(index.body_size_));
  index.checked_.assign(index.sums_.size(), 0);
  return index;
}

std::optional<std::string_view> SavedIndex::Body(std::uint64_t offset, std::uint64_t length) {
  // Written as a subtraction because offset + length could wrap around for a large length.
  if (offset > body_size_ || length > body_size_ - offset) return std::nullopt;
  // Visits each block the range touches: 16 bytes at offset 65530 need blocks 0 and 1.
  for (std::uint64_t block = offset / kBlock; block * kBlock < offset + length; ++block) {
    std::uint8_t& checked = checked_[static_cast<std::size_t>(block)];
    if (checked == 0) {
      const std::uint64_t at = block * kBlock;
      const auto size = static_cast<std::size_t>(std::min(kBlock, body_size_ - at));
      char* bytes = body_.get() + at;
      // A short read counts as damage. The verdict is remembered either way, so a bad block is not
      // read again.
      bool good = ReadAt(fd_.get(), body_at_ + at, bytes, size) == static_cast<ssize_t>(size) &&
                  Checksum(std::string_view(bytes, size)) == sums_[static_cast<std::size_t>(block)];
      checked = good ? 1 : 2;
    }
    if (checked != 1) return std::nullopt;
  }
  return std::string_view(body_.get() + offset, static_cast<std::size_t>(length));
}

std::optional<SavedIndex::Section> SavedIndex::At(std::size_t i) {
  if (i >= count_) return std::nullopt;
  // This entry and the next one's begin, which ends the section.
  const bool last = i + 1 == count_;
  std::optional<std::string_view> bytes =
      Body(i * kEntrySize, last ? kEntrySize : kEntrySize + sizeof(std::uint64_t));
  if (!bytes) return std::nullopt;
  SectionEntry entry{};
  Take(&*bytes, &entry.begin);
  Take(&*bytes, &entry.name_off);
  Take(&*bytes, &entry.name_len);
  std::uint64_t end = facts_.size;
  if (!last) Take(&*bytes, &end);
  // Entries must ascend: begins of 0 and 120 in a file of 300 bytes give the sections [0, 120) and
  // [120, 300). The name's end is added in 64 bits, as two 32-bit values could wrap.
  if (entry.begin >= end || end > facts_.size ||
      std::uint64_t{entry.name_off} + entry.name_len > names_size_) {
    return std::nullopt;
  }
  const std::uint64_t names_at = count_ * kEntrySize + slots_ * sizeof(std::uint32_t);
  std::optional<std::string_view> name = Body(names_at + entry.name_off, entry.name_len);
  if (!name) return std::nullopt;
  return Section{entry.begin, end, *name};
}

std::optional<std::size_t> SavedIndex::Find(std::string_view name) {
  const std::uint64_t table_at = count_ * kEntrySize;
  std::size_t slot = FirstSlot(name, slots_);
  // Linear probing that wraps around: after slot 7 of 8 comes slot 0. The probe count bounds the
  // loop even when the table has no free slot.
  for (std::size_t probes = 0; probes < slots_; ++probes, slot = (slot + 1) & (slots_ - 1)) {
    std::optional<std::string_view> bytes = Body(table_at + slot * sizeof(std::uint32_t), 4);
    std::uint32_t number = 0;
    if (!bytes || !Take(&*bytes, &number) || number > count_) return std::nullopt;
    // A free slot ends the chain, so the name is absent; other numbers are one above the entry
    // they name.
    if (number == 0) return std::string::npos;
    std::optional<Section> section = At(number - 1);
    if (!section) return std::nullopt;
    // Different names can share a chain, so the name itself is compared before the entry is
    // accepted.
    if (EqualFolded(section->name, name)) return number - 1;
  }
  return std::nullopt;  // a table with no free slot is not one of ours
}

}  // namespace profile
