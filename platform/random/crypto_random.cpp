/*
 * Loops over getrandom until the buffer is full, because one call may return fewer bytes than
 * asked.
 */
#include "platform/random/crypto_random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/log/log.h"

namespace eng {

bool cryptoRandomBytes(void* out, size_t size) {
  auto* p = static_cast<uint8_t*>(out);
  while (size > 0) {
    ssize_t n = getrandom(p, size, 0);
    if (n < 0) {
      // A signal interrupted the call before it wrote anything, so the same request is repeated.
      if (errno == EINTR) continue;
      log::error(std::string("random: the system's random source failed: ") + std::strerror(errno));
      // Earlier passes may have filled part of the buffer.
      return false;
    }
    p += n;
    size -= size_t(n);
  }
  return true;
}

}  // namespace eng
