/*
 * Checks a profile text by parsing it, copying its values and section names into small buffers,
 * then adding a key and parsing the result again. Snapshots of the values taken before and after
 * the edit must agree except for that key. The first property that fails ends the check with its
 * message.
 */
#include "document_checks.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "profile/copy_out.h"
#include "profile/document.h"

namespace {

std::string Fold(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Every listed value, by section and key folded to lower case.
using Values = std::map<std::pair<std::string, std::string>, std::optional<std::string>>;

// The map owns copies, so a snapshot stays usable after the document is edited. Names that differ
// only in ASCII case share one entry, where the last one listed wins.
Values AllValues(const profile::Document& doc) {
  Values values;
  for (std::string_view section : doc.SectionNames()) {
    for (std::string_view key : doc.KeyNames(section)) {
      std::optional<std::string_view> value = doc.Value(section, key);
      values[{Fold(section), Fold(key)}] =
          value ? std::optional<std::string>(*value) : std::nullopt;
    }
  }
  return values;
}

}  // namespace

std::string CheckDocument(std::string_view text) {
  profile::Document doc = profile::Document::Parse(std::string(text));
  if (doc.Text() != text) return "parsing changed the text";
  Values before = AllValues(doc);
  for (const auto& [name, value] : before) {
    if (!value) return "listed key " + name.second + " has no value";
    char small[8];
    int n = profile::CopyValue(*value, small, sizeof small);
    if (n < 0 || n >= static_cast<int>(sizeof small) || small[n] != '\0') return "bad value cut";
  }
  std::vector<std::string_view> sections = doc.SectionNames();
  char list[16];
  int n = profile::CopyList(sections, list, sizeof list);
  // A whole list ends with a name's NUL (or is empty) and one more; a cut one with two NULs.
  const int cut = static_cast<int>(sizeof list) - 2;
  // The names ab and cd fill six bytes with their NULs, so n is 6 and list[5] and list[6] are both
  // NUL. A cut list has n at 14, with NULs in the last two bytes.
  bool whole = n >= 0 && n < static_cast<int>(sizeof list) && list[n] == '\0' &&
               (n == 0 || list[n - 1] == '\0');
  bool was_cut = n == cut && list[n] == '\0' && list[n + 1] == '\0';
  if (!whole && !was_cut) {
    return "bad list cut";
  }

  std::string section = sections.empty() ? "added" : std::string(sections.back());
  if (!profile::IsValidSectionName(section)) return {};
  if (doc.SetValue(section, "FuzzKey", "fuzz value") == profile::Edit::kRefused) {
    return "valid names refused";
  }
  profile::Document again = profile::Document::Parse(doc.Text());
  if (again.Value(section, "fuzzkey") != "fuzz value") return "written value not read back";
  Values after = AllValues(again);
  // The text may already have held this key with another value, so it leaves both snapshots before
  // they are compared.
  before.erase({Fold(section), "fuzzkey"});
  after.erase({Fold(section), "fuzzkey"});
  if (after != before) return "adding a key changed other values";
  return {};
}
