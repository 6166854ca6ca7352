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
#include <vector>

#include "platform/render/media.h"

namespace eng {

inline constexpr int kJpegPictureQuality = 75;

// The texture's RGBA pixels as a JPEG image at `quality` (1 ... 100; alpha is dropped). Empty,
// with the reason in `why`, when the texture has no pixels or its pixel buffer is shorter than
// width * height * 4.
std::vector<uint8_t> encodeJpeg(const Texture& texture, int quality, std::string* why = nullptr);

// A JPEG image as an RGBA texture of the image's own size (no size limit). A damaged,
// truncated or empty image gives nullopt with the reason in `why`; it never reads past `bytes`.
std::optional<Texture> decodeJpeg(std::span<const uint8_t> bytes, std::string name = {},
                                  std::string* why = nullptr);

// The JPEG file at `path` as a texture named `name`. A missing, unreadable or damaged file
// gives nullopt and one log line saying why.
std::optional<Texture> readJpegFile(const std::filesystem::path& path, std::string name = {});

}  // namespace eng
