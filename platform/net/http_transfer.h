#pragma once
// The part of an HTTP request that talks to the network, under HttpClient's queue. One
// implementation per build: libcurl on the desktop (http_transfer_curl.cpp), the browser's
// fetch in the web build (platform/backend/web/http_transfer_fetch.cpp). Both keep the same
// limits: the request's total timeout, its body size cap (abandoned as soon as it is passed,
// never buffered whole), http and https only, also across redirects.
#include <atomic>
#include <string>

#include "platform/net/http_client.h"

namespace eng::detail {

struct TransferContext {
  const std::string& userAgent;
  const std::atomic<bool>& stopping;  // the client is going: abandon the transfer (Cancelled)
};

// On the client's worker thread, for a request that passed the client's own checks (an
// http(s) address, well-formed headers).
HttpResponse transfer(const HttpRequest& request, const TransferContext& context);

}  // namespace eng::detail
