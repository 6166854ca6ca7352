#pragma once
// Floating coins: a tapped plain topping shows a small coin or gem picture on the play screen
// where the topping was; it flies to the coin or gem counter and only when it gets there is
// the balance raised (one coin or gem per flight). Several flights run at once, each with its
// own picture and velocity; pictures are reused once they have landed. A picture's trail
// renderer, when it has one, is on only while it flies. A picture still in
// flight when the main scene is left is not credited.
//
// The play screen hands over its counters, the flying picture template and the holder of the
// pictures through Func_Init when it is created.
#include <memory>

#include "platform/math/vec.h"
#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace game {

class CoinFloating : public eng::Behaviour<CoinFloating> {
 public:
  static constexpr float m_Screen_Default_Width = 1440;   // the reference canvas the start
  static constexpr float m_Screen_Default_Height = 2960;  // positions are mapped to

  eng::Ref m_Gold_Object;  // the flying picture template (an image with a trail), for coins and gems
  eng::Vec3 pos_Move_End_Gold{};
  eng::Vec3 pos_Move_End_Gem{};
  eng::Ref _pos_Gold;           // the coin counter: coin flights end at its world position
  eng::Ref _pos_Gem;            // the gem counter
  eng::Ref m_Contain_Floating;  // holder of the flying pictures; its hidden children are reused
  std::shared_ptr<eng::Sprite> m_Sprite_Gold;
  std::shared_ptr<eng::Sprite> m_Sprite_Gem;
  float m_Screen_Width = 0;  // the device screen in pixels, taken at first run
  float m_Screen_Height = 0;
  float canvasSacle = 1;
  float timeChange = 0.5f;  // smoothing time of a flight, seconds

  void start() override;

  void Func_Init(eng::Ref pos_Gold, eng::Ref pos_Gem, eng::Ref m_object_Gold, float canvasS,
                 eng::Ref contain_Floating);
  // Starts a flight of `numberAdd` coins (isGold) or gems from `posStart`, a screen position in
  // pixels.
  void Func_Move(int numberAdd, eng::Vec3 posStart, bool isGold);

 private:
  eng::GameObject* takePicture();
  eng::Task flight(eng::Ref picture, eng::Vec3 target, int numberAdd, bool isGold);
};

}  // namespace game
