/*
 * Finds topics by context number and tests a whole document against the rules of a well-formed
 * help file. Check goes over the topics twice: the first pass records the contexts, so the second
 * can accept a link to a topic further down. Faults pile up in a list instead of stopping at the
 * first, except that a document without topics ends the check early.
 */
#include "help/document.h"

#include <map>

namespace help {

const Topic* Document::Find(DWORD context) const {
  for (const Topic& t : topics) {
    if (t.context == context) return &t;
  }
  return nullptr;
}

std::vector<Fault> Check(const Document& doc) {
  std::vector<Fault> faults;
  if (doc.title.empty()) faults.push_back({1, "the file has no title"});
  if (doc.topics.empty()) {
    faults.push_back({1, "the file has no topics"});
    return faults;
  }
  std::map<DWORD, int> seen;
  for (const Topic& t : doc.topics) {
    auto [it, fresh] = seen.emplace(t.context, t.line);
    if (!fresh) {
      faults.push_back({t.line, "context " + std::to_string(t.context) + " is already used" +
                                    (it->second > 0 ? " at line " + std::to_string(it->second)
                                                    : std::string())});
    }
    if (t.title.empty()) {
      faults.push_back({t.line, "topic " + std::to_string(t.context) + " has an empty title"});
    }
    if (t.blocks.empty()) {
      faults.push_back({t.line, "topic " + std::to_string(t.context) + " has no text"});
    }
    for (const std::string& k : t.keywords) {
      if (k.empty()) faults.push_back({t.line, "empty keyword"});
    }
  }
  for (const Topic& t : doc.topics) {
    for (const Block& b : t.blocks) {
      if (b.kind != Block::Kind::Link) continue;
      if (b.text.empty()) faults.push_back({b.line, "a link has no text"});
      if (seen.count(b.target) == 0) {
        faults.push_back({b.line, "link to unknown context " + std::to_string(b.target)});
      }
    }
  }
  // 0 stands for no contents page given, so it is not looked up.
  if (doc.contents == 0) {
    faults.push_back({1, "no contents page"});
  } else if (seen.count(doc.contents) == 0) {
    faults.push_back({doc.contentsLine,
                      "the contents page names unknown context " + std::to_string(doc.contents)});
  }
  return faults;
}

}  // namespace help
