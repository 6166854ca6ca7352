#pragma once
// JPEG pictures of textures (the pictures of created slimes), through libjpeg-turbo.
//
// Textures keep row 0 at the bottom; a JPEG file keeps its top row first. Both directions turn
// the rows over, so a texture written and read back has its pixels where they were.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/media.h"

namespace eng {

inline constexpr int kJpegPictureQuality = 75;

// The texture's RGBA pixels as a JPEG image at `quality` (1 ... 100; alpha is dropped). Empty,
// with the reason in `why`, when the texture has no pixels or its pixel buffer is shorter than
// width * height * 4.
std::vector<uint8_t> encodeJpeg(const Texture& texture, int quality, std::string* why = nullptr);

// The most pixels a picture read may have: far more than any picture the game writes, far
// fewer than a damaged header can claim (65535 x 65535 would take 17 GB before decoding).
inline constexpr int64_t kJpegMaxPixels = int64_t(4096) * 4096;

// The width and height a JPEG image's header claims, or nullopt when it has no readable header.
std::optional<std::pair<int, int>> jpegSize(std::span<const uint8_t> bytes);

// A JPEG image as an RGBA texture of the image's own size. A damaged, truncated or empty image,
// or one of more than kJpegMaxPixels pixels, gives nullopt with the reason in `why`; it never
// reads past `bytes`.
std::optional<Texture> decodeJpeg(std::span<const uint8_t> bytes, std::string name = {},
                                  std::string* why = nullptr);

// The JPEG file at `path` as a texture named `name`. A missing, unreadable or damaged file
// gives nullopt and one log line saying why.
std::optional<Texture> readJpegFile(const std::filesystem::path& path, std::string name = {});

}  // namespace eng
