#pragma once
// Bytes from the operating system's cryptographic random source (getrandom), for shuffles that
// must not follow the game's seeded random stream.
#include <cstddef>

namespace eng {

// Fills `out` with `size` random bytes; false (with a log line) if the OS source failed.
bool cryptoRandomBytes(void* out, size_t size);

}  // namespace eng
