#pragma once
// The painted pictures kept between runs, so a second start does not paint them again.
//
// One file per picture in <cache folder>/art/, named by a hash of the picture's key (what it
// is: kind, name, colour) and of the code that paints it (a hash of content/art's sources,
// made at build time), so changed painting code or a changed catalog colour simply misses. A
// file holds the key again, the texture's size, name and flags, its pixels and a checksum of
// all of it: a damaged, truncated or foreign file is logged, removed and painted again, never
// trusted. Writing is best effort (replacing the file at once); when the folder cannot be
// written, that is logged once and the game paints at every start.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/media.h"

namespace content::art {

class DiskCache {
 public:
  explicit DiskCache(std::filesystem::path cacheFolder);

  // The picture stored under `key`, or null (absent, or damaged: logged and removed).
  std::shared_ptr<eng::Texture> load(const std::string& key) const;
  void store(const std::string& key, const eng::Texture& texture) const;

  std::filesystem::path fileFor(const std::string& key) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  mutable std::atomic<bool> storeFailed_{false};
};

// The hash of the painting code this binary was built from.
const char* paintingCodeHash();

}  // namespace content::art
