// The runner's entry point; the program it runs is chosen by what the executable links.
#include "runner.h"

int main(int argc, char** argv) {
  return scenario::Main(argc, argv);
}
