/*
 * Loads libcurl at run time and performs one blocking GET with it. InitHttp must succeed first: it
 * sets the library up and publishes it in loadedCurl, which HttpGet reads without a lock. During a
 * request libcurl calls Write for arriving data and Progress for the stop flag, both working on
 * the Transfer that lives on HttpGet's stack. HttpGet then turns libcurl's result code into an
 * outcome.
 */
#include "discinfo/http.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "base/shared_library.h"

namespace discinfo {
namespace {

// libcurl, opened with the first look-up.
struct Libcurl {
  // The types come from curl's own header, so each pointer matches its function although the
  // address is found at run time.
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
};

base::SharedLibrary<Libcurl> libcurl(SPINDEX_LIBCURL, "discs cannot be looked up",
                                     [](base::SymbolFinder& find, Libcurl& f) {
                                       return find("curl_global_init", f.global_init) &&
                                              find("curl_easy_init", f.easy_init) &&
                                              find("curl_easy_cleanup", f.easy_cleanup) &&
                                              find("curl_easy_setopt", f.easy_setopt) &&
                                              find("curl_easy_perform", f.easy_perform) &&
                                              find("curl_easy_getinfo", f.easy_getinfo) &&
                                              find("curl_easy_strerror", f.easy_strerror);
                                     });

// Set by the first successful InitHttp, before any request thread starts.
std::atomic<const Libcurl*> loadedCurl{nullptr};

// 4 MiB, or 4194304 bytes; a body of exactly this size still passes.
constexpr std::size_t kMaxBody = 4 << 20;

struct Transfer {
  std::string body;
  const std::atomic<bool>* stop = nullptr;
  bool tooLong = false;
};

// Gathers the body piece by piece. Returning fewer bytes than were offered makes libcurl end the
// transfer with a write error, and tooLong lets HttpGet tell this case from other failures.
std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  if (transfer->body.size() + n > kMaxBody) {
    transfer->tooLong = true;
    return 0;
  }
  transfer->body.append(data, n);
  return n;
}

// A value other than 0 makes libcurl give up with CURLE_ABORTED_BY_CALLBACK, which HttpGet reports
// as Stopped.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

}  // namespace

bool InitHttp(std::string& why) {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  if (loadedCurl != nullptr) return true;
  const Libcurl* loaded = libcurl.Get(why);
  if (loaded == nullptr) return false;
  // Set-up comes before the pointer is published, so no request can use a library that is not
  // ready. After a failure loadedCurl stays null and the next call tries again.
  if (const CURLcode code = loaded->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    why = std::string("libcurl cannot be set up: ") + loaded->easy_strerror(code);
    return false;
  }
  loadedCurl = loaded;
  return true;
}

HttpAnswer HttpGet(const std::string& url, const std::string& userAgent,
                   std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& stop) {
  HttpAnswer answer;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // The cast drops fractions, so less than a millisecond left counts as none. A 0 must not reach
  // CURLOPT_TIMEOUT_MS below, where it would mean no time limit.
  if (left.count() <= 0) {
    answer.outcome = HttpAnswer::Outcome::Timeout;
    return answer;
  }
  const Libcurl* curl = loadedCurl;
  if (curl == nullptr) {
    answer.error = "libcurl is not loaded";
    return answer;
  }
  std::unique_ptr<CURL, void (*)(CURL*)> handle(curl->easy_init(), curl->easy_cleanup);
  if (!handle) return answer;
  Transfer transfer;
  transfer.stop = &stop;
  char error[CURL_ERROR_SIZE] = {};
  CURL* c = handle.get();
  curl->easy_setopt(c, CURLOPT_URL, url.c_str());
  curl->easy_setopt(c, CURLOPT_USERAGENT, userAgent.c_str());
  curl->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
  // Keeps libcurl from using signals for its timeouts, which do not go together with several
  // threads.
  curl->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // The limit covers the whole transfer, redirects included. setopt takes variable arguments, so
  // numbers must be passed as long, hence the cast and the 1L above.
  curl->easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
  curl->easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl->easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
  curl->easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  // Progress is called only when this is 0.
  curl->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl->easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  CURLcode code = curl->easy_perform(c);
  // The buffer often says more than the general text for the code, but it can stay empty.
  answer.error = error[0] != '\0' ? error : curl->easy_strerror(code);
  curl->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
  switch (code) {
    case CURLE_OK:
      answer.body = std::move(transfer.body);
      // libcurl counts a 404 as a finished transfer, so the status decides here: 204 is Ok, 404 is
      // HttpError with its body kept.
      answer.outcome = answer.status >= 200 && answer.status < 300 ? HttpAnswer::Outcome::Ok
                                                                   : HttpAnswer::Outcome::HttpError;
      break;
    case CURLE_OPERATION_TIMEDOUT:
      answer.outcome = HttpAnswer::Outcome::Timeout;
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      answer.outcome = HttpAnswer::Outcome::Stopped;
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      answer.outcome = HttpAnswer::Outcome::NoConnection;
      break;
    default:
      if (transfer.tooLong) answer.error = "the answer is too long";
      answer.outcome = HttpAnswer::Outcome::Failed;
      break;
  }
  return answer;
}

}  // namespace discinfo
