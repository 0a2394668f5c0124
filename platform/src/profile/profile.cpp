/*
 * Answers the Win32 profile calls from the store: a read goes through profile::Read, a write
 * becomes one Record for profile::Update. The reading callback runs while the store holds its
 * cache lock, so results are copied out inside it and no view of the document is kept afterwards.
 * What a read cannot find gives the caller's default.
 */
#include "win/profile.h"

#include <optional>
#include <string>
#include <string_view>

#include "profile/copy_out.h"
#include "profile/indexed_file.h"
#include "profile/location.h"
#include "profile/report.h"
#include "profile/store.h"

namespace {

std::string_view DropTrailingBlanks(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The value of key in section, or nullopt when the file, the section or the key is absent.
std::optional<std::string> Lookup(LPCSTR section, LPCSTR key, LPCSTR file) {
  std::optional<profile::Location> where = profile::Locate(file);
  std::optional<std::string> value;
  if (!where) return value;
  profile::Read(*where, [&](profile::IndexedFile& doc) {
    if (std::optional<std::string_view> v = doc.Value(section, key)) value.emplace(*v);
  });
  return value;
}

}  // namespace

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, int size,
                            LPCSTR file) {
  if (buffer == nullptr || size <= 0) return 0;
  std::optional<profile::Location> where = profile::Locate(file);
  // -1 means that nothing was found. It is kept apart from 0 so that an empty value or list in the
  // file is returned as it is and not replaced by def.
  int copied = -1;
  if (where) {
    profile::Read(*where, [&](profile::IndexedFile& doc) {
      if (section == nullptr) {
        copied = profile::CopyList(doc.SectionNames(), buffer, size);
      } else if (key == nullptr) {
        // Without this test a missing section would look like one without keys; skipping the copy
        // lets the default apply.
        if (doc.HasSection(section))
          copied = profile::CopyList(doc.KeyNames(section), buffer, size);
      } else if (std::optional<std::string_view> value = doc.Value(section, key)) {
        copied = profile::CopyValue(*value, buffer, size);
      }
    });
  }
  if (copied >= 0) return copied;
  return profile::CopyValue(DropTrailingBlanks(def != nullptr ? def : ""), buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file) {
  if (section == nullptr || key == nullptr) return static_cast<UINT>(def);
  std::optional<std::string> value = Lookup(section, key, file);
  if (!value) return static_cast<UINT>(def);
  std::string_view text = *value;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // A digit must come first, directly after any minus sign: "- 5" and "+5" give def. Text after
  // the digits is ignored, so "12abc" gives 12 and "0x1F" gives 0.
  if (text.empty() || text.front() < '0' || text.front() > '9') return static_cast<UINT>(def);
  // Unsigned arithmetic: an over-long number wraps instead of overflowing.
  UINT number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    number = number * 10 + static_cast<UINT>(c - '0');
  }
  // Negation is modulo 2^32: "-12" returns 4294967284, which a caller reads as -12 once converted
  // to int.
  return negative ? 0u - number : number;
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  if (section == nullptr || !profile::IsValidSectionName(section)) return FALSE;
  if (key != nullptr && !profile::IsValidKeyName(key)) return FALSE;
  std::optional<profile::Location> where = profile::Locate(file);
  if (!where) return FALSE;
  // Deleting never creates the file; setting a value does.
  bool create = key != nullptr && value != nullptr;
  profile::Record record;
  record.section = section;
  if (key == nullptr) {
    record.kind = profile::Record::Kind::kDeleteSection;
  } else if (value == nullptr) {
    record.kind = profile::Record::Kind::kDeleteKey;
    record.key = key;
  } else {
    // The kind stays at its default, kSetValue.
    record.key = key;
    record.value = value;
  }
  profile::WriteFailure failure;
  // While writes are deferred, success means only that the copy in memory took the edit; a later
  // failure is reported when the pending writes are committed.
  profile::Written written = profile::Update(*where, create, record, &failure);
  // Update has released the cache lock by now, which matters because a message box runs a message
  // loop whose windows may read profiles. A refused edit returns FALSE without a report.
  if (written == profile::Written::kFailed) profile::ReportWriteFailure(failure);
  return written == profile::Written::kDone;
}
