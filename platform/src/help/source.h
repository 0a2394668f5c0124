// The readable source of a help file.
//
//   # a comment
//   title: Spindex Help          the file's title, shown in the help window's caption
//   contents: 1                  the context of the contents page
//   topic 1: Spindex CD Player   a topic: its context number and its title
//   keywords: player, disc       keywords of the topic, separated by commas
//   Lines of text. Consecutive lines join into one paragraph;
//   a blank line ends it.
//   -> 2 The standard window     a link to the topic with context 2, with its text
//
// A line is a topic line when it starts with "topic" and a digit; other lines that start with
// the word are text.
#pragma once

#include <string_view>
#include <vector>

#include "help/document.h"

namespace help {

struct ParseResult {
  Document doc;
  std::vector<Fault> faults;  // syntax faults, then those of Check; empty when the file is good
};

ParseResult ParseSource(std::string_view text);

}  // namespace help
