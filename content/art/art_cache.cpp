/*
 * Saves painted textures as files and rebuilds them by key. store packs header, key, texture name
 * and pixels into one buffer and writes it to the path from fileFor; load finds the same path,
 * checks the size, header and checksum before it copies anything out, and returns null when the
 * caller has to paint. The header is copied as raw memory, so the struct's layout is the file
 * format.
 */
#include "content/art/art_cache.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <system_error>
#include <vector>

#include "platform/files/file_write.h"
#include "platform/log/log.h"

#ifndef SLIME_ART_HASH
// Used when the build passes no hash; file names then vary with the key alone.
#define SLIME_ART_HASH "unknown"
#endif

namespace content::art {

namespace {

constexpr char kMagic[8] = {'S', 'L', 'M', 'A', 'R', 'T', '1', '\n'};
// Limits both store and load, which caps the pixels at 8192 x 8192 x 4 bytes, or 256 MiB.
constexpr int kMaxSide = 8192;

struct Header {
  char magic[8];
  uint64_t checksum;  // of everything after this field
  uint32_t keyLength;
  uint32_t nameLength;
  int32_t width;
  int32_t height;
  uint32_t flags;  // 1 smooth, 2 repeat, 4 mipmaps
  uint32_t reserved;
};
static_assert(sizeof(Header) == 40);
// This is 16: the magic and the checksum itself stay outside the sum, and load compares the magic
// separately.
constexpr size_t kChecked = offsetof(Header, keyLength);

uint64_t mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

// A checksum over bytes, four independent lanes of 8 bytes so it runs near memory speed (the
// pictures are a few hundred kilobytes each and a start reads all of them).
uint64_t checksum(const uint8_t* p, size_t n) {
  constexpr uint64_t k = 0x9e3779b97f4a7c15ull;
  uint64_t lane[4] = {k, k ^ 1, k ^ 2, k ^ 3};
  size_t i = 0;
  // Whole blocks of 32 bytes go through the lanes and the rest singly below: of 100 bytes, 96 take
  // three rounds and 4 are left.
  for (; i + 32 <= n; i += 32)
    for (int l = 0; l < 4; ++l) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * size_t(l), 8);
      lane[l] = (lane[l] ^ w) * k;
      lane[l] ^= lane[l] >> 29;
    }
  uint64_t h = mix(lane[0]) ^ (mix(lane[1]) << 1) ^ (mix(lane[2]) << 2) ^ (mix(lane[3]) << 3) ^ n;
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return mix(h);
}

// File names must come out the same in the next run, which std::hash does not promise.
uint64_t fnv1a(const std::string& s) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

}  // namespace

const char* paintingCodeHash() {
  return SLIME_ART_HASH;
}

DiskCache::DiskCache(std::filesystem::path cacheFolder) : folder_(std::move(cacheFolder) / "art") {}

std::filesystem::path DiskCache::fileFor(const std::string& key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.tex",
                static_cast<unsigned long long>(fnv1a(std::string(paintingCodeHash()) + "|" + key)));
  return folder_ / name;
}

std::shared_ptr<eng::Texture> DiskCache::load(const std::string& key) const {
  const std::filesystem::path file = fileFor(key);
  std::string bytes;
  std::error_code ec;
  // An absent file is an ordinary miss, so it returns before anything is logged.
  if (!std::filesystem::exists(file, ec)) return nullptr;
  auto damaged = [&](const char* why) -> std::shared_ptr<eng::Texture> {
    eng::log::warning("the painted-art cache file " + file.string() + " is " + why +
                      "; the picture is painted again");
    std::filesystem::remove(file, ec);
    return nullptr;
  };
  if (!eng::readWholeFile(file, bytes)) return damaged("unreadable");
  Header h;
  if (bytes.size() < sizeof h) return damaged("truncated");
  std::memcpy(&h, bytes.data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return damaged("not a picture of this cache");
  if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide) return damaged("damaged");
  const size_t pixels = size_t(h.width) * size_t(h.height) * 4;
  // The exact match keeps the key, name and pixel slices below inside the buffer.
  if (bytes.size() != sizeof h + h.keyLength + h.nameLength + pixels) return damaged("truncated");
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (checksum(data + kChecked, bytes.size() - kChecked) != h.checksum) return damaged("damaged");
  // A file under this name for another key (a hash collision) is left for that key.
  if (bytes.compare(sizeof h, h.keyLength, key) != 0 || h.keyLength != key.size()) return nullptr;
  auto t = std::make_shared<eng::Texture>();
  t->name = bytes.substr(sizeof h + h.keyLength, h.nameLength);
  t->width = h.width;
  t->height = h.height;
  t->smooth = h.flags & 1;
  t->repeat = h.flags & 2;
  t->mipmaps = h.flags & 4;
  const uint8_t* rgba = data + sizeof h + h.keyLength + h.nameLength;
  t->rgba.assign(rgba, rgba + pixels);
  return t;
}

void DiskCache::store(const std::string& key, const eng::Texture& t) const {
  // Refuses what load would reject. One failed write stops all later ones through this DiskCache;
  // a new object tries again.
  if (storeFailed_ || t.width <= 0 || t.height <= 0 || t.width > kMaxSide || t.height > kMaxSide ||
      t.rgba.size() != size_t(t.width) * size_t(t.height) * 4)
    return;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.keyLength = uint32_t(key.size());
  h.nameLength = uint32_t(t.name.size());
  h.width = t.width;
  h.height = t.height;
  h.flags = (t.smooth ? 1u : 0u) | (t.repeat ? 2u : 0u) | (t.mipmaps ? 4u : 0u);
  std::vector<uint8_t> bytes(sizeof h + key.size() + t.name.size() + t.rgba.size());
  std::memcpy(bytes.data() + sizeof h, key.data(), key.size());
  std::memcpy(bytes.data() + sizeof h + key.size(), t.name.data(), t.name.size());
  std::memcpy(bytes.data() + sizeof h + key.size() + t.name.size(), t.rgba.data(), t.rgba.size());
  // The header goes in first so the checksum covers its lengths, sides and flags, then again with
  // the sum filled in. The second copy changes only bytes outside the summed range.
  std::memcpy(bytes.data(), &h, sizeof h);
  h.checksum = checksum(bytes.data() + kChecked, bytes.size() - kChecked);
  std::memcpy(bytes.data(), &h, sizeof h);
  const std::string why = eng::writeFileReplacing(fileFor(key), bytes);
  if (!why.empty()) {
    storeFailed_ = true;
    eng::log::warning("cannot keep the painted art in " + folder_.string() + " (" + why +
                      "); it is painted again at every start");
  }
}

}  // namespace content::art
