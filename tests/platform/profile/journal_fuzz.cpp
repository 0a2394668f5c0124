// libFuzzer entry: any bytes as a profile journal. Whatever parses must be written back as the
// same items, and looking up the records of any base it names must hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "profile/journal.h"

namespace {

// A base is compared by its name and from, a record by its four fields. The position at is left
// out, since rewriting can move an item.
bool Same(const profile::Item& a, const profile::Item& b) {
  return a.base == b.base && (!a.base || a.from == b.from) &&
         (a.base || (a.record.kind == b.record.kind && a.record.section == b.record.section &&
                     a.record.key == b.record.key && a.record.value == b.record.value));
}

// Aborting is what makes libFuzzer report the input as a crash.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

// Bytes that do not parse are passed over. For the rest, the items of all batches are gathered in
// order into one new journal, which is parsed again and compared item by item.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  profile::Batches batches;
  if (!profile::ParseBatches(bytes, true, &batches)) return 0;
  if (batches.end > size) Fail("the valid batches end past the bytes");
  std::string items;
  for (const profile::Item& item : batches.items) {
    if (item.at >= batches.end) Fail("an item lies past the valid batches");
    if (item.base) {
      profile::AppendBase(&items, *item.base, item.from);
      if (!profile::RecordsFor(batches.items, *item.base)) Fail("a base named is not found");
    } else {
      profile::AppendRecord(&items, item.record);
    }
  }
  profile::Batches again;
  std::string written = profile::NewJournal(items);
  // The parse must reach the last byte written, and the counts must match before the loop below
  // indexes both lists with one i.
  if (!profile::ParseBatches(written, true, &again) || again.end != written.size() ||
      again.items.size() != batches.items.size()) {
    Fail("the items written back do not parse as they were");
  }
  for (std::size_t i = 0; i < again.items.size(); ++i) {
    if (!Same(again.items[i], batches.items[i])) Fail("an item written back reads otherwise");
  }
  return 0;
}
