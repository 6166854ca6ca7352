// getrandom(), which the browser build's C library declares but does not define: the same
// bytes from getentropy() (the browser's crypto.getRandomValues), 256 at a time as it allows.
// Built into the web build only (platform/CMakeLists.txt).
#include <unistd.h>

#include <algorithm>
#include <cstddef>

#include <sys/random.h>

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned /*flags*/) {
  auto* p = static_cast<unsigned char*>(buffer);
  size_t done = 0;
  while (done < length) {
    size_t chunk = std::min<size_t>(256, length - done);
    if (getentropy(p + done, chunk) != 0) return done > 0 ? ssize_t(done) : -1;
    done += chunk;
  }
  return ssize_t(done);
}
