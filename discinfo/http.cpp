#include "discinfo/http.h"

#include <curl/curl.h>

#include <memory>

namespace discinfo {
namespace {

constexpr std::size_t kMaxBody = 4 << 20;

struct Transfer {
  std::string body;
  const std::atomic<bool>* stop = nullptr;
  bool tooLong = false;
};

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

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

}  // namespace

void InitHttp() {
  static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)done;
}

HttpAnswer HttpGet(const std::string& url, const std::string& userAgent,
                   std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& stop) {
  HttpAnswer answer;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) {
    answer.outcome = HttpAnswer::Outcome::Timeout;
    return answer;
  }
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return answer;
  Transfer transfer;
  transfer.stop = &stop;
  char error[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  CURLcode code = curl_easy_perform(c);
  answer.error = error[0] != '\0' ? error : curl_easy_strerror(code);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
  switch (code) {
    case CURLE_OK:
      answer.body = std::move(transfer.body);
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
