// Linked into the player's executable only: the addition is there from the start.
#include "discinfo/install.h"

namespace {

const bool installed = [] {
  discinfo::Install();
  return true;
}();

}  // namespace
