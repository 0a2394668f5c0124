// The test look-up server (lookup_server.py) run for one test: rules written to a file, the
// server started on a free port, stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

class LookupServer {
 public:
  // rules: the JSON list of lookup_server.py; file names in it are taken from the answers folder.
  LookupServer(const std::filesystem::path& dir, const std::string& rules);
  ~LookupServer();
  LookupServer(const LookupServer&) = delete;
  LookupServer& operator=(const LookupServer&) = delete;

  // "http://127.0.0.1:PORT"; empty when the server did not start.
  const std::string& Address() const { return address_; }
  // The requests so far, one line each: path and user agent.
  std::string Requests() const;

 private:
  std::filesystem::path log_;
  pid_t pid_ = -1;
  std::string address_;
};
