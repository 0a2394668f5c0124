/*
 * One function-local slot holds the host; Install replaces it, destroying any previous one, and
 * Current aborts while it is empty.
 */
#include "host/host.h"

#include <cstdio>
#include <cstdlib>

namespace host {
namespace {
std::unique_ptr<Host>& Slot() {
  static std::unique_ptr<Host> host;
  return host;
}
}  // namespace

Host& Current() {
  auto& h = Slot();
  if (!h) {
    std::fputs("platform: no host installed\n", stderr);
    std::abort();
  }
  return *h;
}

void Install(std::unique_ptr<Host> host) {
  Slot() = std::move(host);
}

bool Installed() {
  return Slot() != nullptr;
}

}  // namespace host
