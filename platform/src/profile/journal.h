// The journal beside a large profile file: the edits committed since the file was last written
// whole, so that a commit costs an append and one flush instead of a copy of the whole file.
//
// A journal is a magic line and then batches, one per commit: the length of its items, the
// items, and a checksum of both. The first batch of a journal starts with a base, the version of
// the file its records apply to; a fold (fold.h) may add another base later, the version of the
// file it is about to put in place, with the offset from which on the journal's records are not
// in that file yet. A batch that does not check out ends the journal: it is a commit cut short by
// a crash, and never happened.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_version.h"
#include "profile/fd.h"
#include "profile/indexed_file.h"

namespace profile {

// One edit of a profile file.
struct Record {
  enum class Kind : std::uint8_t { kSetValue = 1, kDeleteKey = 2, kDeleteSection = 3 };
  Kind kind = Kind::kSetValue;
  std::string section;
  std::string key;    // not for kDeleteSection
  std::string value;  // for kSetValue only
};

Edit Apply(IndexedFile& file, const Record& record);

// Items of a batch, appended to *items.
void AppendRecord(std::string* items, const Record& record);
// A base: the records of the batches from offset from on apply to the file version.
void AppendBase(std::string* items, const base::FileVersion& version, std::uint64_t from = 0);
// A batch of the items, ready to be appended to a journal.
std::string Seal(std::string_view items);
// The start of a journal whose first batch holds items.
std::string NewJournal(std::string_view items);

// One item of a journal: a base or a record, and the offset of its batch in the journal.
struct Item {
  std::optional<base::FileVersion> base;
  std::uint64_t from = 0;  // of a base
  Record record;
  std::uint64_t at = 0;
};

// The valid batches at the start of bytes (a whole journal when whole is true, which then
// starts with the magic line; else batches alone, found at offset in the journal). end is the
// offset where they end; false when a whole journal lacks the magic line.
struct Batches {
  std::vector<Item> items;
  std::uint64_t end = 0;
};
bool ParseBatches(std::string_view bytes, bool whole, Batches* out, std::uint64_t offset = 0);

// The records of a whole journal that apply to the file version, by the last base naming it.
// nullopt when no base names it: the journal belongs to another version of the file.
std::optional<std::vector<Record>> RecordsFor(const std::vector<Item>& items,
                                              const base::FileVersion& version);

// A journal file as read from disk.
struct JournalFile {
  Fd fd;
  ino_t inode = 0;
  std::uint64_t size = 0;  // at the read, with any torn tail
  Batches batches;
};
// Reads the whole journal at path, kept open for writing too when the file allows it. False when
// it is missing or unreadable; a journal without its magic line gives no items.
bool ReadJournal(const std::string& path, JournalFile* journal);
// Reads what was appended to an open journal after its valid batches ended, adding its items;
// false on a read error.
bool ReadMore(JournalFile* journal);

// Appends a batch at the end of the journal's valid batches (cutting off a torn tail) and
// flushes it. False, with errno set, on failure; the journal is then as it was.
bool AppendBatch(JournalFile* journal, std::string_view batch);

// Puts a new journal with bytes and the permissions mode in place at path, through a flushed
// temporary file and one rename. With sync_folder the rename is flushed too. False, with errno
// set, on failure.
bool ReplaceJournal(const std::string& path, std::string_view bytes, mode_t mode, bool sync_folder);

}  // namespace profile
