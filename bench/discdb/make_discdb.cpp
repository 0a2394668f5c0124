// Writes a profile file with many stored discs: make-discdb DISCS FILE.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "disc_database.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-discdb DISCS FILE\n");
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << bench::DiscDatabaseText(std::atoi(argv[1]));
  return out.good() ? 0 : 1;
}
