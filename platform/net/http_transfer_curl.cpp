// The desktop's HTTP transfer: libcurl, on the client's worker thread.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

#include "platform/net/http_transfer.h"

namespace eng::detail {
namespace {

// Counted over the whole transfer: the total is not reset when a redirect starts a new set of
// headers.
constexpr size_t kMaxHeaderBytes = 64 * 1024;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// State shared with the libcurl callbacks through their user pointer. The pointers are borrowed
// from transfer(), which fills the fields by position, so their order matters.
struct Transfer {
  std::string* body;
  size_t maxBytes;
  bool tooLarge = false;
  size_t headerBytes = 0;
  std::vector<std::pair<std::string, std::string>>* headers;
  const std::atomic<bool>* stopping;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Tested before appending, so the body never grows past the cap: with a cap of 1000 and 900
  // bytes held, a chunk of 200 is refused, while one of 100 still fits.
  if (t->body->size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // abandons the transfer
  }
  t->body->append(data, n);
  return n;
}

// libcurl calls this once per header line, with the status line and the closing blank line
// included. Returning anything but n makes it abandon the transfer.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  t->headerBytes += n;
  if (t->headerBytes > kMaxHeaderBytes) {
    t->tooLarge = true;
    return 0;
  }
  std::string_view line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {  // a new response (after a redirect): start over
    t->headers->clear();
    return n;
  }
  // Split at the first colon only: "ETag: a:b" is stored as "etag" and "a:b". The blank line has
  // no colon and is skipped.
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return n;
  auto trim = [](std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == '\r' || v.back() == '\n' || v.back() == ' ' || v.back() == '\t'))
      v.remove_suffix(1);
    return v;
  };
  t->headers->emplace_back(lower(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
  return n;
}

// A nonzero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which transfer() reports as
// Cancelled.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

}  // namespace

HttpResponse transfer(const HttpRequest& req, const TransferContext& context) {
  // Global set-up must not race with other threads' first use; once per process, here.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  HttpResponse out;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    out.error = HttpError::Network;
    out.errorText = "could not start a transfer";
    return out;
  }
  CURL* c = curl.get();
  Transfer t{&out.body, req.maxBytes, false, 0, &out.headers, &context.stopping};
  // Zeroed so that an empty buffer afterwards means libcurl wrote no detail and the generic text
  // for the code is used.
  char errbuf[CURL_ERROR_SIZE] = {};
  const long timeoutMs = timeoutMillis(req.timeoutSeconds);

  curl_easy_setopt(c, CURLOPT_URL, req.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a worker thread
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Set as well because libcurl's own connect limit is 300 s, which would cut short a longer
  // request timeout.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_USERAGENT, context.userAgent.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  // Refuses a declared length over the cap before any body arrives; onBody covers responses that
  // declare none.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(req.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &onHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  // Progress callbacks are off by default; without this onProgress would not run and a stopping
  // client would wait for the transfer to end.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &onProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);

  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> list(nullptr, &curl_slist_free_all);
  auto addHeader = [&](const std::string& line) {
    // Appending to a non-empty list returns the same head, so ownership is released first;
    // otherwise reset() would free the list it was just given.
    list.reset(curl_slist_append(list.release(), line.c_str()));
  };
  for (auto& [k, v] : req.headers) addHeader(k + ": " + v);
  if (req.postBody) {
    addHeader("Content-Type: " + req.contentType);
    // The size must be set before COPYPOSTFIELDS, which copies that many bytes; without it the
    // body would end at its first NUL.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(req.postBody->size()));
    curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, req.postBody->c_str());
  }
  // libcurl does not copy the list, so it has to stay alive until curl_easy_perform() returns.
  if (list) curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());

  CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  out.status = int(status);
  auto text = [&] { return errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc)); };
  // Any complete response counts as success here: a 404 keeps its body and HttpError::None, with
  // "HTTP 404" as the text.
  if (rc == CURLE_OK) {
    if (!out.ok()) out.errorText = "HTTP " + std::to_string(out.status);
    return out;
  }
  // A failed transfer may have delivered part of a body; it is dropped, while the status and
  // headers received so far stay.
  out.body.clear();
  // A callback that refuses data shows up as a general write error, so the flag is what identifies
  // the caps kept here.
  if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    out.error = HttpError::TooLarge;
    out.errorText = "response larger than " + std::to_string(req.maxBytes) + " bytes";
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    out.error = HttpError::Timeout;
    out.errorText = text();
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    out.error = HttpError::Cancelled;
    out.errorText = "cancelled";
  } else if (rc == CURLE_UNSUPPORTED_PROTOCOL || rc == CURLE_URL_MALFORMAT) {
    // Reached by an address libcurl cannot parse, or by a redirect to a scheme other than http and
    // https.
    out.error = HttpError::Refused;
    out.errorText = text();
  } else {
    out.error = HttpError::Network;
    out.errorText = text();
  }
  return out;
}

}  // namespace eng::detail
