// The browser build's HTTP transfer: emscripten_fetch (an XMLHttpRequest underneath).
//
// A fetch gets its callbacks on the thread that started it, when that thread returns to its
// event loop; the client's worker never does (it waits for the next job), so each transfer is
// started on the page's main thread, which returns to the browser after every frame, while
// the worker waits for the result. The limits are the desktop's:
//   - the total timeout is the request's own (the XMLHttpRequest's timeout);
//   - the size cap: a response that declares a larger body, or whose body grows past the cap
//     while it arrives, is abandoned at once (TooLarge) and never copied into the game;
//   - http and https only: the client checks the address, and a browser follows redirects to
//     nothing else (it does follow more than three of them, up to its own limit).
// The browser sets the user agent itself; a page may not.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/net/http_transfer.h"

namespace {

// emscripten_fetch_close frees the fetch but leaves its request running, and the request's
// later events would write into the freed fetch: the request is stopped first. Its last
// events (the abort's) arrive before this returns, while the fetch is still there.
EM_JS(void, slime_abort_request, (unsigned id), {
  var xhr = Fetch.xhrs[id - 1];
  if (xhr) xhr.abort();
});

}  // namespace

namespace eng::detail {
namespace {

struct Exchange {
  HttpRequest request;
  std::atomic<bool> abandoned{false};  // the worker stopped waiting (the client is going)

  // Main thread only.
  emscripten_fetch_t* fetch = nullptr;
  std::vector<std::string> headerText;
  std::vector<const char*> headerPointers;
  double startedMs = 0;
  bool tooLarge = false;
  bool closing = false;  // we close the fetch ourselves; its error callback must not

  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  HttpResponse response;
};

using Holder = std::shared_ptr<Exchange>;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void finish(Holder* holder, HttpResponse response) {
  Holder exchange = *holder;
  delete holder;
  {
    std::lock_guard lock(exchange->mutex);
    exchange->response = std::move(response);
    exchange->finished = true;
  }
  exchange->done.notify_all();
}

std::vector<std::pair<std::string, std::string>> responseHeaders(emscripten_fetch_t* fetch) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t length = emscripten_fetch_get_response_headers_length(fetch);
  if (length == 0) return out;
  std::string text(length + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    auto trim = [](std::string_view v) {
      while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
      while (!v.empty() && (v.back() == '\r' || v.back() == '\0' || v.back() == ' ' || v.back() == '\t'))
        v.remove_suffix(1);
      return v;
    };
    out.emplace_back(lower(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
  }
  return out;
}

// Success and failure both end here, once per fetch.
void onFinished(emscripten_fetch_t* fetch) {
  auto* holder = static_cast<Holder*>(fetch->userData);
  if (!holder) return;  // reported already (closeNow)
  fetch->userData = nullptr;
  Exchange& x = **holder;
  const HttpRequest& req = x.request;
  HttpResponse out;
  const bool aborted = x.closing;
  if (x.tooLarge || (!aborted && fetch->numBytes > req.maxBytes)) {
    out.error = HttpError::TooLarge;
    out.errorText = "response larger than " + std::to_string(req.maxBytes) + " bytes";
  } else if (x.abandoned) {
    out.error = HttpError::Cancelled;
    out.errorText = "cancelled";
  } else if (aborted || fetch->status == 0) {
    // No response: the timeout ran out, or the network (or the server's CORS answer) failed.
    double elapsed = emscripten_get_now() - x.startedMs;
    if (elapsed + 50 >= req.timeoutSeconds * 1000) {
      out.error = HttpError::Timeout;
      out.errorText = "timed out after " + std::to_string(req.timeoutSeconds) + " s";
    } else {
      out.error = HttpError::Network;
      out.errorText = fetch->statusText[0] ? std::string(fetch->statusText) : std::string("network error");
    }
  } else {
    out.status = int(fetch->status);
    out.headers = responseHeaders(fetch);
    if (fetch->data && fetch->numBytes > 0) out.body.assign(fetch->data, size_t(fetch->numBytes));
    if (!out.ok()) out.errorText = "HTTP " + std::to_string(out.status);
  }
  x.fetch = nullptr;
  if (!aborted) emscripten_fetch_close(fetch);
  finish(holder, std::move(out));
}

// Gives up on a transfer in flight: the fetch ends through onFinished, which reads why.
void closeNow(Exchange& x) {
  if (!x.fetch || x.closing) return;
  x.closing = true;
  emscripten_fetch_t* fetch = x.fetch;
  x.fetch = nullptr;
  slime_abort_request(fetch->id);
  onFinished(fetch);  // reads why from the exchange; leaves the closing to us
  fetch->__attributes.onerror = nullptr;
  emscripten_fetch_close(fetch);
}

void onProgress(emscripten_fetch_t* fetch) {
  Exchange& x = **static_cast<Holder*>(fetch->userData);
  x.fetch = fetch;
  const uint64_t limit = x.request.maxBytes;
  if (fetch->totalBytes > limit || fetch->dataOffset + fetch->numBytes > limit) {
    x.tooLarge = true;
    closeNow(x);
  } else if (x.abandoned) {
    closeNow(x);
  }
}

void startOnMain(void* arg) {
  auto* holder = static_cast<Holder*>(arg);
  Exchange& x = **holder;
  if (x.abandoned) {
    finish(holder, HttpResponse{.error = HttpError::Cancelled, .errorText = "cancelled"});
    return;
  }
  const HttpRequest& req = x.request;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, req.postBody ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = uint32_t(timeoutMillis(req.timeoutSeconds));
  attr.onsuccess = onFinished;
  attr.onerror = onFinished;
  attr.onprogress = onProgress;
  attr.userData = holder;
  for (const auto& [name, value] : req.headers) {
    x.headerText.push_back(name);
    x.headerText.push_back(value);
  }
  if (req.postBody) {
    x.headerText.push_back("Content-Type");
    x.headerText.push_back(req.contentType);
    attr.requestData = req.postBody->data();
    attr.requestDataSize = req.postBody->size();
  }
  for (const std::string& s : x.headerText) x.headerPointers.push_back(s.c_str());
  x.headerPointers.push_back(nullptr);
  attr.requestHeaders = x.headerPointers.data();
  x.startedMs = emscripten_get_now();
  x.fetch = emscripten_fetch(&attr, req.url.c_str());
}

void abandonOnMain(void* arg) {
  auto* holder = static_cast<Holder*>(arg);
  closeNow(**holder);
  delete holder;
}

}  // namespace

HttpResponse transfer(const HttpRequest& request, const TransferContext& context) {
  auto exchange = std::make_shared<Exchange>();
  exchange->request = request;
  emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, reinterpret_cast<void*>(&startOnMain),
                                              new Holder(exchange));
  std::unique_lock lock(exchange->mutex);
  while (!exchange->finished) {
    if (context.stopping) {
      exchange->abandoned = true;
      lock.unlock();
      emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, reinterpret_cast<void*>(&abandonOnMain),
                                                  new Holder(exchange));
      return HttpResponse{.error = HttpError::Cancelled, .errorText = "cancelled"};
    }
    exchange->done.wait_for(lock, std::chrono::milliseconds(50));
  }
  return exchange->response;
}

}  // namespace eng::detail
