// What a look-up service knows of a disc: one release, its titles cleaned to the database's
// limits.
#pragma once

#include <string>
#include <vector>

namespace discinfo {

struct Release {
  std::string title;
  std::string artist;
  std::string details;              // date, country, format: what tells releases apart
  std::vector<std::string> tracks;  // the disc's tracks in order
};

}  // namespace discinfo
