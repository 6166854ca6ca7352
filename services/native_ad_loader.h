#pragma once
// The native-ad panel's behaviour. Nothing in the game requests a native ad yet: the DIY list
// only shows and hides the panel. The loader keeps the panel's elements, builds a plain ad
// request, and reports a failed native load in its headline.
#include <string>

#include "core/instance_slots.h"
#include "platform/ads/ad_sdk.h"
#include "platform/scene/scene.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace game {

class NativeAdLoader : public eng::Behaviour<NativeAdLoader> {
 public:
  // ---- designer-set ----
  eng::Ref adNativePanel;
  eng::Handle<eng::RawImage> adIcon;
  eng::Handle<eng::RawImage> BodyImage;
  eng::Handle<eng::RawImage> adChoices;
  eng::Handle<eng::Text> adHeadline;
  eng::Handle<eng::Text> adCallToAction;
  eng::Handle<eng::Text> adAdvertiser;
  eng::Handle<eng::Text> textError;
  eng::Ref bodyText;

  // The last loader created in this world (empty once it is gone).
  static NativeAdLoader* Instance(eng::World& world) { return instanceSlots(world).get<NativeAdLoader>(); }

  void awake() override;

  // A request with no keywords, test devices or extras.
  eng::AdRequest AdRequestBuild() const;

  // A native load failed: logs "Native ad failed to load: " + message and shows the same text
  // in the headline. Main thread: an SDK handler posts it through eng::MainThreadQueue, as
  // the rewarded ads' handlers do.
  void HandleNativeAdFailedToLoad(const void* sender, const eng::AdError& args);
};

}  // namespace game
