#pragma once
// The picture files of created slimes: "<data folder>/<number>.jpg", the number being the
// creation count when the slime was saved (0.jpg for the first slime ever, then 1.jpg, ...),
// a JPEG at quality 75 of the slime's painted surface. Pictures are only ever added.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace game {

// The picture's full path: the data folder + "/" + name + ".jpg"; "" when the world has no
// data folder.
std::string Func_Picture_Path(eng::World& world, std::string_view name);

// Encodes the picture and writes it under `name` (the decimal creation number), creating the
// folder when missing and replacing any file of that name. A failure logs the two warnings
// "Failed To Save Data to: <path with \ for />" and "Error: <reason>", and nothing else; the
// caller goes on storing the slime. True when the file was written.
bool Func_Save_Picture(eng::World& world, std::string_view name, const eng::Texture& picture);

// True for the name of a picture file ("0.jpg", "12.jpg") or of one being written ("3.jpg.part"):
// the files a save set aside takes with it.
bool isPictureFileName(std::string_view fileName);

// Picture `number` as a texture, or null (with a log line) when it is missing or unreadable.
std::shared_ptr<eng::Texture> Func_Load_Picture(eng::World& world, int number);

}  // namespace game
