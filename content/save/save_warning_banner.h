#pragma once
// The banner that tells the player their progress is not being saved: "Progress can't be saved
// right now", shown the first time in a run that the save cannot take a write (a full disk),
// until the waiting writes land or a few seconds pass, and not again in that run. The writes
// themselves are never dropped (platform/store/sqlite_store.h): the banner only says why the
// disk light is on, so to speak. It never takes a touch.
//
// Layout: a canvas of its own at the root of the main scene, drawn above every screen but the ad
// video (a canvas inside the home UI would be drawn under the play screen):
//   SaveWarningBanner      SaveWarningBanner (this behaviour), always active
//     Panel                the banner, shown and hidden
//       Text               the message
#include <string_view>

#include "platform/scene/scene.h"

namespace content {

inline constexpr std::string_view kSaveWarningText = "Progress can't be saved right now";
// Over every screen of the game, under the ad overlay.
inline constexpr int kSaveWarningSortingOrder = 20000;

class SaveWarningBanner : public eng::Behaviour<SaveWarningBanner> {
 public:
  eng::Ref m_Panel;
  float m_Show_Seconds = 6;

  void update() override;

 private:
  double left_ = 0;
};

SaveWarningBanner& buildSaveWarningBanner(eng::World& world);

}  // namespace content
