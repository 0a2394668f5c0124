/*
 * Stores edits to a profile file as batches in a journal and reads them back. AppendRecord and
 * AppendBase build a list of items, Seal adds a length and a checksum, and AppendBatch writes the
 * result after the last good batch, or NewJournal and ReplaceJournal begin a new file. ReadJournal
 * and ReadMore parse up to the first batch that is cut or damaged and note that place in
 * batches.end. RecordsFor then picks the records meant for one version of the file, and Apply
 * makes one of them on it.
 */
#include "profile/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "profile/binary.h"
#include "profile/files.h"

namespace profile {

namespace {

constexpr std::string_view kMagic = "spindex profile journal 1\n";
// Shares the leading byte of an item with the values of Record::Kind, so it must stay outside 1 to
// 3.
constexpr std::uint8_t kBase = 4;

void PutText(std::string* out, std::string_view text) {
  Put(out, static_cast<std::uint32_t>(text.size()));
  out->append(text);
}

bool TakeText(std::string_view* in, std::string* text) {
  std::uint32_t size = 0;
  if (!Take(in, &size) || in->size() < size) return false;
  text->assign(in->substr(0, size));
  in->remove_prefix(size);
  return true;
}

// The items of one batch's body; false when they do not parse.
bool ParseItems(std::string_view body, std::vector<Item>* items) {
  while (!body.empty()) {
    std::uint8_t kind = 0;
    Take(&body, &kind);
    Item item;
    if (kind == kBase) {
      std::uint64_t f[5];
      for (std::uint64_t& field : f) {
        if (!Take(&body, &field)) return false;
      }
      item.base = base::FileVersion{static_cast<dev_t>(f[0]), static_cast<ino_t>(f[1]),
                                    static_cast<off_t>(f[2]), static_cast<time_t>(f[3]),
                                    static_cast<long>(f[4])};
      if (!Take(&body, &item.from)) return false;
    } else if (kind >= 1 && kind <= 3) {
      item.record.kind = static_cast<Record::Kind>(kind);
      if (!TakeText(&body, &item.record.section)) return false;
      if (item.record.kind != Record::Kind::kDeleteSection && !TakeText(&body, &item.record.key)) {
        return false;
      }
      if (item.record.kind == Record::Kind::kSetValue && !TakeText(&body, &item.record.value)) {
        return false;
      }
    } else {
      return false;
    }
    items->push_back(std::move(item));
  }
  return true;
}

bool ReadRange(int fd, std::uint64_t offset, std::uint64_t count, std::string* out) {
  out->resize(static_cast<std::size_t>(count));
  std::size_t done = 0;
  while (done < out->size()) {
    ssize_t got =
        pread(fd, out->data() + done, out->size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  out->resize(done);
  return true;
}

bool WriteAt(int fd, std::string_view bytes, std::uint64_t offset) {
  while (!bytes.empty()) {
    ssize_t n = pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

}  // namespace

Edit Apply(IndexedFile& file, const Record& record) {
  switch (record.kind) {
    case Record::Kind::kSetValue:
      return file.SetValue(record.section, record.key, record.value);
    case Record::Kind::kDeleteKey:
      return file.DeleteKey(record.section, record.key);
    case Record::Kind::kDeleteSection:
      return file.DeleteSection(record.section);
  }
  return Edit::kRefused;
}

void AppendRecord(std::string* items, const Record& record) {
  Put(items, static_cast<std::uint8_t>(record.kind));
  PutText(items, record.section);
  if (record.kind != Record::Kind::kDeleteSection) PutText(items, record.key);
  if (record.kind == Record::Kind::kSetValue) PutText(items, record.value);
}

void AppendBase(std::string* items, const base::FileVersion& version, std::uint64_t from) {
  Put(items, kBase);
  for (std::uint64_t field :
       {static_cast<std::uint64_t>(version.device), static_cast<std::uint64_t>(version.inode),
        static_cast<std::uint64_t>(version.size), static_cast<std::uint64_t>(version.modifiedSec),
        static_cast<std::uint64_t>(version.modifiedNsec)}) {
    Put(items, field);
  }
  Put(items, from);
}

// The checksum covers the length as well as the items. Deleting key k of section s makes 11 bytes
// of items, 1 for the kind and 4 + 1 for each text, and so a batch of 4 + 11 + 8 = 23.
std::string Seal(std::string_view items) {
  std::string batch;
  Put(&batch, static_cast<std::uint32_t>(items.size()));
  batch.append(items);
  Put(&batch, Checksum(batch));
  return batch;
}

std::string NewJournal(std::string_view items) {
  return std::string(kMagic) + Seal(items);
}

// Returns false only for a missing magic; a cut or damaged batch just ends the parse. bytes begins
// at offset in the file, with the magic if whole is set.
bool ParseBatches(std::string_view bytes, bool whole, Batches* out, std::uint64_t offset) {
  out->items.clear();
  std::size_t pos = 0;
  out->end = offset;
  if (whole) {
    if (bytes.substr(0, kMagic.size()) != kMagic) return false;
    pos = kMagic.size();
    out->end = offset + pos;
  }
  for (;;) {
    std::string_view rest = bytes.substr(pos);
    std::uint32_t size = 0;
    if (!Take(&rest, &size) || rest.size() < std::size_t{size} + sizeof(std::uint64_t)) break;
    std::string_view batch = bytes.substr(pos, sizeof size + size);
    std::string_view sum_bytes = rest.substr(size, sizeof(std::uint64_t));
    std::uint64_t sum = 0;
    Take(&sum_bytes, &sum);
    std::vector<Item> items;
    // A batch counts whole or not at all: its items are passed on only when the checksum holds and
    // every item parses. Nothing after a bad batch is read.
    if (sum != Checksum(batch) || !ParseItems(rest.substr(0, size), &items)) break;
    for (Item& item : items) {
      // All items of a batch get the offset of its start. After the 26-byte magic the first batch
      // is at 26, and if it takes 23 bytes the next is at 49; a base whose from is 49 leaves out
      // the first one's records.
      item.at = offset + pos;
      out->items.push_back(std::move(item));
    }
    pos += batch.size() + sizeof sum;
    out->end = offset + pos;
  }
  return true;
}

std::optional<std::vector<Record>> RecordsFor(const std::vector<Item>& items,
                                              const base::FileVersion& version) {
  const Item* last = nullptr;
  for (const Item& item : items) {
    // The last base for the version wins; a record item has no base and never matches. No match
    // gives nullopt, while a match without records gives an empty list.
    if (item.base == version) last = &item;
  }
  if (last == nullptr) return std::nullopt;
  std::vector<Record> records;
  for (const Item& item : items) {
    if (!item.base && item.at >= last->from) records.push_back(item.record);
  }
  return records;
}

bool ReadJournal(const std::string& path, JournalFile* journal) {
  *journal = JournalFile();
  // O_NONBLOCK keeps the open from hanging on a fifo, which S_ISREG then turns away. Without write
  // permission the journal can still be read.
  journal->fd = Fd(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
  if (!journal->fd.ok()) journal->fd = Fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st;
  std::string bytes;
  if (!journal->fd.ok() || fstat(journal->fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      !ReadRange(journal->fd.get(), 0, static_cast<std::uint64_t>(st.st_size), &bytes)) {
    journal->fd = Fd();
    return false;
  }
  journal->inode = st.st_ino;
  journal->size = bytes.size();
  ParseBatches(bytes, true, &journal->batches);
  return true;
}

bool ReadMore(JournalFile* journal) {
  struct stat st;
  std::string bytes;
  // Starts at the end of the last good batch, not of the bytes read before, so that a batch seen
  // half written is parsed again in full.
  std::uint64_t from = journal->batches.end;
  if (fstat(journal->fd.get(), &st) != 0 ||
      !ReadRange(journal->fd.get(), from,
                 static_cast<std::uint64_t>(st.st_size) > from
                     ? static_cast<std::uint64_t>(st.st_size) - from
                     : 0,
                 &bytes)) {
    return false;
  }
  journal->size = from + bytes.size();
  Batches more;
  ParseBatches(bytes, false, &more, from);
  for (Item& item : more.items) journal->batches.items.push_back(std::move(item));
  journal->batches.end = more.end;
  return true;
}

bool AppendBatch(JournalFile* journal, std::string_view batch) {
  int fd = journal->fd.get();
  std::uint64_t end = journal->batches.end;
  // Bytes after the last good batch are cut first: with end 49 and size 80, a new batch of 23
  // bytes would otherwise leave 8 old ones behind it.
  if (journal->size > end && ftruncate(fd, static_cast<off_t>(end)) != 0) return false;
  journal->size = end;
  if (!WriteAt(fd, batch, end) || fdatasync(fd) != 0) {
    int error = errno;
    // If the failed batch cannot be cut off again, size stays past end, so that the next append
    // tries the cut first.
    if (ftruncate(fd, static_cast<off_t>(end)) != 0) journal->size = end + batch.size();
    errno = error;
    return false;
  }
  journal->batches.end = journal->size = end + batch.size();
  return true;
}

bool ReplaceJournal(const std::string& path, std::string_view bytes, mode_t mode,
                    bool sync_folder) {
  std::string temp = path + ".tmp";
  unlink(temp.c_str());  // left by a writer that was killed; the caller holds the lock
  Fd fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  // The bytes are synced before the rename, so path names either the old journal or a complete new
  // one. fchmod sets the mode exactly, as the one given to open is subject to the umask.
  if (!fd.ok() || fchmod(fd.get(), mode) != 0 || !WriteAt(fd.get(), bytes, 0) ||
      fdatasync(fd.get()) != 0 || rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    if (fd.ok()) unlink(temp.c_str());
    errno = error;
    return false;
  }
  if (sync_folder) SyncFolderOf(path);
  return true;
}

}  // namespace profile
