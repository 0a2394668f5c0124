// A help file in memory: its title, its topics and which topic is the contents page, plus the
// checks every help file must pass, whether it was just compiled or read back from disk.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win/windef.h"

namespace help {

struct Block {
  enum class Kind { Paragraph, Link };
  Kind kind = Kind::Paragraph;
  DWORD target = 0;  // the context a link leads to
  std::string text;
  int line = 0;  // where the block began in its source; 0 when read from a compiled file
};

struct Topic {
  DWORD context = 0;
  std::string title;
  std::vector<std::string> keywords;
  std::vector<Block> blocks;
  int line = 0;  // where the topic began in its source; 0 when read from a compiled file
};

struct Document {
  std::string title;
  DWORD contents = 0;  // the context of the contents page
  int contentsLine = 0;
  std::vector<Topic> topics;

  // The topic with that context, or null.
  const Topic* Find(DWORD context) const;
};

// A decoded help file shared by the help window and the cache of files read.
using DocumentPtr = std::shared_ptr<const Document>;

// One fault found in a document; line 0 when the fault has no place in a source.
struct Fault {
  int line = 0;
  std::string what;
};

// The rules of a well-formed help file: a title, at least one topic, unique contexts, titled
// topics with some text, non-empty keywords and link texts, links and the contents page naming
// existing topics. Returns every fault, in the order of the topics.
std::vector<Fault> Check(const Document& doc);

}  // namespace help
