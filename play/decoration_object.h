#pragma once
// A designer's marker on a decoration object: the vertex it belongs to and its name. Nothing in
// the game reads them.
#include <string>

#include "platform/scene/scene.h"

namespace game {

class DecorationObject : public eng::Behaviour<DecorationObject> {
 public:
  int m_IndexPoint = 0;
  std::string m_Name_Decoration;
};

}  // namespace game
