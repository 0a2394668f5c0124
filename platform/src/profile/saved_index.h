// The section index of a large profile file as saved beside it: its sections' offsets and names
// and the open-addressing table over the names, laid out so that a process looks sections up in
// place instead of building the table again. Opening reads and checks only the header (its
// checksum, the key naming the file's version, the sizes); each 64 KiB block of the rest is read
// and checked against its own checksum the first time a lookup needs it, so that a lookup costs
// the blocks it touches, and every offset taken from the saved bytes is bounded before use.
// Blocks are read, not mapped: a saved index cut by someone else while in use then reads short
// instead of faulting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "profile/fd.h"

namespace profile {

// One section of the file: where its header line begins and its name's place in the names.
struct SectionEntry {
  std::uint64_t begin;
  std::uint32_t name_off;
  std::uint32_t name_len;
};

// What is noted of how the file's text ends and breaks lines.
struct TextFacts {
  std::uint64_t size = 0;
  bool crlf = false;
  bool ends_with_newline = false;
  bool last_line_blank = false;
};

// Where the probe for a name starts in a table of slots (a power of two; the next slot follows):
// the same in every process, since the table is saved.
std::size_t FirstSlot(std::string_view name, std::size_t slots);

class SavedIndex {
 public:
  // A section as found in the mapping, its bounds checked against the file's size.
  struct Section {
    std::uint64_t begin;
    std::uint64_t end;
    std::string_view name;
  };

  // Writes the index to path (through a temporary file renamed over it). False on failure.
  static bool Write(const std::string& path, std::string_view key, const TextFacts& facts,
                    std::span<const SectionEntry> entries, std::span<const std::uint32_t> table,
                    std::string_view names);
  // Maps the index saved at path when its header is whole and names this key and a file of
  // file_size bytes; nullopt otherwise.
  static std::optional<SavedIndex> Open(const std::string& path, std::string_view key,
                                        std::uint64_t file_size);

  const TextFacts& facts() const { return facts_; }
  std::size_t count() const { return count_; }
  // Section i (below count()), or nullopt when what it is read from is damaged.
  std::optional<Section> At(std::size_t i);
  // The first section of that name (npos when there is none), or nullopt when what the lookup
  // read is damaged.
  std::optional<std::size_t> Find(std::string_view name);

 private:
  SavedIndex() = default;
  // The bytes [offset, offset + length) of the body, read and checked; nullopt when out of
  // bounds or when a block they lie in cannot be read or fails its checksum.
  std::optional<std::string_view> Body(std::uint64_t offset, std::uint64_t length);

  Fd fd_;
  std::uint64_t body_at_ = 0;  // in the saved file
  std::uint64_t body_size_ = 0;
  // The body's blocks as read; the pages of those never read are never touched.
  std::unique_ptr<char[]> body_;
  std::vector<std::uint64_t> sums_;    // one checksum per block of the body
  std::vector<std::uint8_t> checked_;  // per block: 0 not yet, 1 good, 2 damaged
  TextFacts facts_;
  std::size_t count_ = 0;
  std::size_t slots_ = 0;
  std::uint64_t names_size_ = 0;
};

}  // namespace profile
