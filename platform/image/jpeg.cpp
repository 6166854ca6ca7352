/*
 * Converts between RGBA textures and JPEG bytes with TurboJPEG. Each call makes its own codec
 * instance, held by a TjHandle that destroys it on every return path. Decoding reads the header
 * first, checks the claimed size, and only then allocates pixels and decompresses. readJpegFile
 * adds file reading and logging on top of decodeJpeg.
 */
#include "platform/image/jpeg.h"

#include <turbojpeg.h>

#include <limits>
#include <new>

#include "platform/files/file_write.h"
#include "platform/log/log.h"

namespace eng {

namespace {

// One TurboJPEG instance for the length of a call.
class TjHandle {
 public:
  // Takes ownership of `h`, which may be null when TurboJPEG could not start; callers test the
  // object before using it.
  explicit TjHandle(tjhandle h) : h_(h) {}
  ~TjHandle() {
    if (h_) tjDestroy(h_);
  }
  // A copy would destroy the same instance twice.
  TjHandle(const TjHandle&) = delete;
  TjHandle& operator=(const TjHandle&) = delete;
  tjhandle get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }

 private:
  tjhandle h_;
};

void setWhy(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

std::string tjMessage(tjhandle h) {
  const char* text = tjGetErrorStr2(h);
  return text && *text ? text : "JPEG error";
}

}  // namespace

std::vector<uint8_t> encodeJpeg(const Texture& texture, int quality, std::string* why) {
  if (texture.width <= 0 || texture.height <= 0) {
    setWhy(why, "the picture has no pixels");
    return {};
  }
  // The row length in bytes, width * 4, is passed as an int and would overflow above 536870911
  // pixels.
  if (texture.width > std::numeric_limits<int>::max() / 4) {
    setWhy(why, "the picture is too wide");
    return {};
  }
  // Widened before multiplying, so the product is not computed in int; a 100 x 50 picture needs
  // 20000 bytes.
  const size_t needed = size_t(texture.width) * size_t(texture.height) * 4;
  if (texture.rgba.size() < needed) {
    setWhy(why, "the picture's pixels are missing");
    return {};
  }
  TjHandle tj(tjInitCompress());
  if (!tj) {
    setWhy(why, "cannot start the JPEG encoder");
    return {};
  }
  // A null buffer lets TurboJPEG allocate the output itself, which is why it is released with
  // tjFree and not delete.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Out-of-range values are clamped: 0 becomes 1 and 150 becomes 100.
  const int q = quality < 1 ? 1 : quality > 100 ? 100 : quality;
  const int failed = tjCompress2(tj.get(), texture.rgba.data(), texture.width, texture.width * 4,
                                 texture.height, TJPF_RGBA, &buffer, &size, TJSAMP_420, q, TJFLAG_BOTTOMUP);
  std::vector<uint8_t> out;
  if (failed != 0)
    setWhy(why, tjMessage(tj.get()));
  else
    try {
      // The exception is caught here so that the tjFree below still runs; `out` then stays empty,
      // which callers read as failure.
      out.assign(buffer, buffer + size);
    } catch (const std::bad_alloc&) {
      setWhy(why, "out of memory for the JPEG image");
    }
  tjFree(buffer);
  return out;
}

std::optional<std::pair<int, int>> jpegSize(std::span<const uint8_t> bytes) {
  // TurboJPEG takes the length as unsigned long, which has only 32 bits on some platforms.
  if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned long>::max()) return std::nullopt;
  TjHandle tj(tjInitDecompress());
  int width = 0, height = 0, subsamp = 0, colorspace = 0;
  if (!tj || tjDecompressHeader3(tj.get(), bytes.data(), (unsigned long)bytes.size(), &width, &height,
                                 &subsamp, &colorspace) != 0)
    return std::nullopt;
  return std::pair{width, height};
}

std::optional<Texture> decodeJpeg(std::span<const uint8_t> bytes, std::string name, std::string* why) {
  if (bytes.empty()) {
    setWhy(why, "the file is empty");
    return std::nullopt;
  }
  if (bytes.size() > std::numeric_limits<unsigned long>::max()) {
    setWhy(why, "the file is too large");
    return std::nullopt;
  }
  TjHandle tj(tjInitDecompress());
  if (!tj) {
    setWhy(why, "cannot start the JPEG decoder");
    return std::nullopt;
  }
  int width = 0, height = 0, subsamp = 0, colorspace = 0;
  if (tjDecompressHeader3(tj.get(), bytes.data(), (unsigned long)bytes.size(), &width, &height, &subsamp,
                          &colorspace) != 0) {
    setWhy(why, "not a JPEG image: " + tjMessage(tj.get()));
    return std::nullopt;
  }
  if (width <= 0 || height <= 0) {
    setWhy(why, "the JPEG image has no pixels");
    return std::nullopt;
  }
  // Multiplied in 64 bits, as 65535 x 65535 is 4294836225 and does not fit an int. The limit is
  // 16777216 pixels, so exactly 4096 x 4096 still passes.
  if (int64_t(width) * height > kJpegMaxPixels) {
    // Checked before allocating: a few damaged header bytes would otherwise claim gigabytes.
    setWhy(why, "the JPEG image is too large: " + std::to_string(width) + " x " + std::to_string(height));
    return std::nullopt;
  }
  Texture texture;
  texture.name = std::move(name);
  texture.width = width;
  texture.height = height;
  try {
    texture.rgba.resize(size_t(width) * size_t(height) * 4);
  } catch (const std::bad_alloc&) {
    setWhy(why, "out of memory for a " + std::to_string(width) + " x " + std::to_string(height) + " picture");
    return std::nullopt;
  }
  // Warnings count as failures too: a truncated or corrupt image would show half a picture.
  if (tjDecompress2(tj.get(), bytes.data(), (unsigned long)bytes.size(), texture.rgba.data(), width,
                    width * 4, height, TJPF_RGBA, TJFLAG_BOTTOMUP) != 0) {
    setWhy(why, "damaged JPEG image: " + tjMessage(tj.get()));
    // The partly filled texture is dropped here, so a caller gets a complete picture or none.
    return std::nullopt;
  }
  return texture;
}

std::optional<Texture> readJpegFile(const std::filesystem::path& path, std::string name) {
  std::string bytes, why;
  if (!readWholeFile(path, bytes, &why)) {
    // A file that cannot be read is logged as information, while one that reads but does not
    // decode is a warning below.
    log::info("picture " + path.string() + " not read: " + why);
    return std::nullopt;
  }
  // The span only views `bytes`, which outlives the call; the texture has its own pixel storage.
  auto texture = decodeJpeg(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                            std::move(name), &why);
  if (!texture) log::warning("picture " + path.string() + " not read: " + why);
  return texture;
}

}  // namespace eng
