// libFuzzer entry: any bytes as a saved section index, read as the index of a file of fixed
// size. The first byte chooses how: the bytes as the whole saved file (its header's checks),
// or as the contents of an index written with right checksums (the bounds put on every offset
// read from it), then perhaps with one byte changed (a block failing its checksum). Whatever
// the bytes, a lookup must stay inside what was read and give sections inside the file.
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/names.h"
#include "profile/saved_index.h"

namespace {

constexpr std::uint64_t kFileSize = 5000;
constexpr std::string_view kKey = "key";
constexpr std::string_view kLookups[] = {"a", "B", "disc", "", "zz"};

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

template <typename T>
T Next(std::string_view* in) {
  T value{};
  std::memcpy(&value, in->data(), std::min(sizeof value, in->size()));
  in->remove_prefix(std::min(sizeof value, in->size()));
  return value;
}

// An index written with right checksums from the entries, table and names the bytes give.
bool WriteFrom(std::string_view in, const std::string& path) {
  const std::size_t count = Next<std::uint8_t>(&in) % 64;
  const std::size_t slots = std::size_t{1} << (Next<std::uint8_t>(&in) % 8);
  std::vector<profile::SectionEntry> entries(count);
  for (profile::SectionEntry& e : entries) {
    e.begin = Next<std::uint16_t>(&in);
    e.name_off = Next<std::uint8_t>(&in);
    e.name_len = Next<std::uint8_t>(&in) % 16;
  }
  std::vector<std::uint32_t> table(slots);
  for (std::uint32_t& slot : table) slot = Next<std::uint8_t>(&in) % 80;
  return profile::SavedIndex::Write(path, kKey, profile::TextFacts{kFileSize, false, true, false},
                                    entries, table, in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::string path = [] {
    char dir[] = "/tmp/saved_index_fuzz.XXXXXX";
    if (mkdtemp(dir) == nullptr) Fail("no temporary folder");
    return std::string(dir) + "/index";
  }();
  std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::uint8_t mode = data[0] % 3;
  if (mode == 0) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(in.data(), 1, in.size(), f) != in.size() || std::fclose(f)) {
      Fail("cannot write the index");
    }
  } else if (!WriteFrom(in, path)) {
    Fail("cannot write the index");
  } else if (mode == 2 && !in.empty()) {
    FILE* f = std::fopen(path.c_str(), "r+b");
    if (f == nullptr) Fail("cannot reopen the index");
    std::fseek(f, 0, SEEK_END);
    const long end = std::ftell(f);
    std::fseek(f, static_cast<long>(static_cast<unsigned char>(in[0])) * 7 % end, SEEK_SET);
    std::fputc('~', f);
    std::fclose(f);
  }
  std::optional<profile::SavedIndex> index = profile::SavedIndex::Open(path, kKey, kFileSize);
  if (!index) return 0;
  for (std::size_t i = 0; i < index->count(); ++i) {
    std::optional<profile::SavedIndex::Section> s = index->At(i);
    if (s && !(s->begin < s->end && s->end <= kFileSize)) Fail("a section outside the file");
    if (s) profile::HashFolded(s->name);  // reads every byte of the name
  }
  for (std::string_view name : kLookups) {
    std::optional<std::size_t> found = index->Find(name);
    if (!found || *found == std::string::npos) continue;
    std::optional<profile::SavedIndex::Section> s = index->At(*found);
    if (*found >= index->count() || !s || !profile::EqualFolded(s->name, name)) {
      Fail("a lookup found another section");
    }
  }
  return 0;
}
