// One HTTP or HTTPS GET through libcurl, blocking, for a worker thread: a deadline, a flag that
// stops it at once, and a limit on the size of the answer.
#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace discinfo {

struct HttpAnswer {
  enum class Outcome { Ok, HttpError, Timeout, NoConnection, Stopped, Failed };
  Outcome outcome = Outcome::Failed;
  long status = 0;    // the HTTP status, when one came
  std::string body;   // the answer's body, for Ok and HttpError
  std::string error;  // what went wrong, as libcurl says it
};

// Loads libcurl and sets it up, the first time; call before a thread makes requests. False, with
// why set to a sentence, when the library cannot be loaded or set up.
bool InitHttp(std::string& why);

HttpAnswer HttpGet(const std::string& url, const std::string& userAgent,
                   std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& stop);

}  // namespace discinfo
