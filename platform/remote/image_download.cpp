#include "platform/remote/image_download.h"

#include <stb_image.h>

#include <cstring>

#include "platform/image/jpeg.h"
#include "platform/log/log.h"
#include "platform/net/http_client.h"
#include "platform/task/main_thread_queue.h"

namespace eng {
namespace {

bool isPng(std::string_view b) {
  return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}
bool isJpeg(std::string_view b) {
  return b.size() >= 3 && std::memcmp(b.data(), "\xff\xd8\xff", 3) == 0;
}
// Every chunk of a PNG must fit in the bytes that are there. The decoder sizes its buffer
// from a chunk's declared length before reading it, so one lying length field in a file of
// a few dozen bytes would otherwise ask for gigabytes.
bool pngChunksFit(std::string_view b) {
  size_t pos = 8;
  while (pos + 8 <= b.size()) {
    auto u = [&](size_t i) { return uint32_t(static_cast<unsigned char>(b[i])); };
    uint32_t len = u(pos) << 24 | u(pos + 1) << 16 | u(pos + 2) << 8 | u(pos + 3);
    if (len > b.size() - pos - 8) return false;
    if (b.substr(pos + 4, 4) == "IEND") return true;
    if (b.size() - pos - 8 - len < 4) return false;  // no room for the chunk's CRC
    pos += 12 + size_t(len);
  }
  return pos == b.size() || pos + 8 > b.size();  // cut short: the decoder reports it
}

std::string stbReason() {
  const char* r = stbi_failure_reason();
  return r ? r : "unknown";
}

}  // namespace

// JPEGs go through libjpeg-turbo, the decoder the game's own pictures use: the general picture
// reader crashed on damaged JPEG data found by fuzzing.
static ImageResult decodeJpegPicture(std::string_view bytes, const ImageLimits& limits, std::string name) {
  ImageResult out;
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const auto size = jpegSize(data);
  if (!size) {
    out.error = "unreadable picture header: not a JPEG image";
    return out;
  }
  const auto [w, h] = *size;
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
    out.error = "picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
                std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
    return out;
  }
  std::string why;
  std::optional<Texture> texture = decodeJpeg(data, std::move(name), &why);
  if (!texture) {
    out.error = "could not decode the picture: " + why;
    return out;
  }
  out.texture = std::make_shared<Texture>(std::move(*texture));
  return out;
}

ImageResult decodeImage(std::string_view bytes, const ImageLimits& limits, std::string name) {
  ImageResult out;
  if (bytes.size() > limits.maxBytes) {
    out.error = "picture larger than " + std::to_string(limits.maxBytes) + " bytes";
    return out;
  }
  if (!isPng(bytes) && !isJpeg(bytes)) {
    out.error = "not a PNG or JPEG picture";
    return out;
  }
  if (isPng(bytes) && !pngChunksFit(bytes)) {
    out.error = "damaged PNG: a chunk is longer than the file";
    return out;
  }
  if (bytes.size() > size_t(INT32_MAX)) {
    out.error = "picture too large";
    return out;
  }
  if (isJpeg(bytes)) return decodeJpegPicture(bytes, limits, std::move(name));
  auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int len = int(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
    out.error = "unreadable picture header: " + stbReason();
    return out;
  }
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
    out.error = "picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
                std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
    return out;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
  if (!pixels) {
    out.error = "could not decode the picture: " + stbReason();
    return out;
  }
  // The decoded header could disagree with the one read first only for a damaged file; the
  // limits hold for what was actually decoded.
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
    stbi_image_free(pixels);
    out.error = "picture dimensions changed while decoding";
    return out;
  }
  auto tex = std::make_shared<Texture>();
  tex->name = std::move(name);
  tex->width = w;
  tex->height = h;
  tex->rgba.resize(size_t(w) * size_t(h) * 4);
  // Files store the top row first; textures keep row 0 at the bottom.
  const size_t row = size_t(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(&tex->rgba[size_t(h - 1 - y) * row], pixels + size_t(y) * row, row);
  stbi_image_free(pixels);
  out.texture = std::move(tex);
  return out;
}

HttpImageDownloader::HttpImageDownloader(HttpImageDownloaderConfig config)
    : config_(std::move(config)), http_(std::make_unique<HttpClient>(HttpClient::Settings{.maxQueued = 8})) {}

HttpImageDownloader::~HttpImageDownloader() {
  http_.reset();
}

void HttpImageDownloader::download(const std::string& url, Callback done) {
  HttpRequest req;
  req.url = url;
  req.timeoutSeconds = config_.timeoutSeconds;
  req.maxBytes = config_.limits.maxBytes;
  bool queued = http_->send(std::move(req), [this, url, done](HttpResponse r) mutable {
    ImageResult result;
    if (!r.ok()) {
      result.error = r.errorText;
      log::warning("image download: " + url + " failed: " + r.errorText);
    } else {
      result = decodeImage(r.body, config_.limits, url);  // decoded here, off the main thread
      if (!result.ok()) log::warning("image download: rejected " + url + ": " + result.error);
    }
    deliver(std::move(done), std::move(result));
  });
  if (!queued) {
    log::warning("image download: too many downloads waiting; " + url + " skipped");
    deliver(std::move(done), ImageResult{nullptr, "too many downloads waiting"});
  }
}

void HttpImageDownloader::deliver(Callback done, ImageResult result) {
  if (!done) return;
  if (config_.completeOn) {
    config_.completeOn->post(
        [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
  } else {
    done(std::move(result));
  }
}

void FakeImageDownloader::download(const std::string& url, Callback done) {
  std::lock_guard lock(mutex_);
  urls_.push_back(url);
  open_.push_back(std::move(done));
}

std::vector<std::string> FakeImageDownloader::requested() const {
  std::lock_guard lock(mutex_);
  return urls_;
}

bool FakeImageDownloader::completeNext(ImageResult result) {
  Callback done;
  {
    std::lock_guard lock(mutex_);
    if (open_.empty()) return false;
    done = std::move(open_.front());
    open_.erase(open_.begin());
  }
  if (done) done(std::move(result));
  return true;
}

}  // namespace eng
