#pragma once
// Downloading a picture (a promoted app's icon) into a texture.
//
// Only PNG and JPEG are accepted, told by their first bytes, not by the address or the
// server's content type. Limits: the download's size cap, and the picture's dimensions, read
// from its header before anything is decoded, so a tiny file that claims a huge picture is
// refused without allocating it. A refused or undecodable picture is logged and reported as an
// error text; the texture is then null.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/media.h"

namespace eng {

class HttpClient;
class MainThreadQueue;

struct ImageResult {
  std::shared_ptr<Texture> texture;  // null on failure
  std::string error;                 // why, for the log: "HTTP 404", a network error, a bad picture
  bool ok() const { return texture != nullptr; }
};

struct ImageLimits {
  size_t maxBytes = 2 * 1024 * 1024;
  int maxWidth = 2048;
  int maxHeight = 2048;
};

// Decodes PNG or JPEG bytes into an RGBA texture (row 0 at the bottom, as every texture).
ImageResult decodeImage(std::string_view bytes, const ImageLimits& limits, std::string name);

class ImageDownloader {
 public:
  using Callback = std::function<void(ImageResult)>;
  virtual ~ImageDownloader() = default;
  virtual void download(const std::string& url, Callback done) = 0;
};

struct HttpImageDownloaderConfig {
  ImageLimits limits;
  double timeoutSeconds = 10;
  // Where `done` runs: posted to this queue (the main thread) when set, else on the worker.
  std::shared_ptr<MainThreadQueue> completeOn;
};

class HttpImageDownloader : public ImageDownloader {
 public:
  explicit HttpImageDownloader(HttpImageDownloaderConfig config = {});
  ~HttpImageDownloader() override;  // abandons a download in flight; its callback never runs
  void download(const std::string& url, Callback done) override;

 private:
  void deliver(Callback done, ImageResult result);
  HttpImageDownloaderConfig config_;
  std::unique_ptr<HttpClient> http_;
};

// Test double: records the addresses; the test completes each request when it likes.
class FakeImageDownloader : public ImageDownloader {
 public:
  void download(const std::string& url, Callback done) override;
  std::vector<std::string> requested() const;
  // Completes the oldest open request on the calling thread; false when none is open.
  bool completeNext(ImageResult result);

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> urls_;
  std::vector<Callback> open_;
};

}  // namespace eng
