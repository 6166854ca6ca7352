/*
 * Maps a picture's name to its path and writes or reads the JPEG there. Saving and loading share
 * Func_Picture_Path, so both agree on the location and both take an empty path as a sign that
 * there is no data folder.
 */
#include "saved/diy_picture.h"

#include <algorithm>

#include "platform/files/data_folder_service.h"
#include "platform/files/file_write.h"
#include "platform/image/jpeg.h"
#include "platform/log/log.h"

namespace game {

std::string Func_Picture_Path(eng::World& world, std::string_view name) {
  const eng::DataFolder* folder = world.services().get<eng::DataFolder>();
  if (!folder) return {};
  return folder->path.string() + "/" + std::string(name) + ".jpg";
}

bool Func_Save_Picture(eng::World& world, std::string_view name, const eng::Texture& picture) {
  const std::string path = Func_Picture_Path(world, name);
  // An empty error text means success: encoding and writing each put their reason here, and the
  // write is skipped when encoding yields no bytes.
  std::string error;
  if (path.empty()) {
    error = "the game has no data folder";
  } else {
    std::vector<uint8_t> jpeg = eng::encodeJpeg(picture, eng::kJpegPictureQuality, &error);
    if (!jpeg.empty()) error = eng::writeFileReplacing(path, jpeg);
  }
  if (error.empty()) return true;
  std::string shown = path.empty() ? std::string(name) + ".jpg" : path;
  std::replace(shown.begin(), shown.end(), '/', '\\');
  eng::log::warning("Failed To Save Data to: " + shown);
  eng::log::warning("Error: " + error);
  return false;
}

std::shared_ptr<eng::Texture> Func_Load_Picture(eng::World& world, int number) {
  const std::string path = Func_Picture_Path(world, std::to_string(number));
  if (path.empty()) return nullptr;
  std::optional<eng::Texture> texture = eng::readJpegFile(path, "DIY_" + std::to_string(number));
  if (!texture) return nullptr;
  texture->repeat = true;  // a played slime tiles its picture three times across (texture scale 3)
  return std::make_shared<eng::Texture>(std::move(*texture));
}

bool isPictureFileName(std::string_view fileName) {
  // The suffixes come off from the outside in: "3.jpg.part" becomes "3.jpg", then "3", which is
  // all digits. A bare ".jpg" leaves nothing and is refused.
  if (fileName.ends_with(".part")) fileName.remove_suffix(5);
  if (!fileName.ends_with(".jpg")) return false;
  fileName.remove_suffix(4);
  return !fileName.empty() && fileName.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace game
