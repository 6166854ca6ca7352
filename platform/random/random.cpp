#include "platform/random/random.h"

namespace eng {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(uint64_t seed) {
  for (auto& s : s_) s = splitmix(seed);
}

uint64_t Random::nextU64() {  // xoshiro256**
  uint64_t result = rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int a, int b) {
  if (a == b) return a;
  int64_t lo, span;
  if (a < b) {
    lo = a;
    span = int64_t(b) - a;   // a .. b-1
  } else {
    lo = int64_t(b) + 1;
    span = int64_t(a) - b;   // b+1 .. a
  }
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % uint64_t(span);
  uint64_t r;
  do r = nextU64();
  while (r >= limit);
  return int(lo + int64_t(r % uint64_t(span)));
}

float Random::range(float a, float b) {
  // 24 random bits over [0, 2^24] inclusive, so both ends can come out.
  uint64_t r = nextU64() % ((1ull << 24) + 1);
  float t = float(double(r) / double(1ull << 24));
  float v = a + (b - a) * t;
  // Rounding must never step outside the bounds.
  float lo = a < b ? a : b, hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace eng
