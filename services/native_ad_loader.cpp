/*
 * Registers the loader in its world's instance slots and turns a failed load into one line of text
 * for the log and, if present, the headline.
 */
#include "services/native_ad_loader.h"

#include "platform/log/log.h"

namespace game {

void NativeAdLoader::awake() {
  instanceSlots(world()).set<NativeAdLoader>(this);
}

eng::AdRequest NativeAdLoader::AdRequestBuild() const {
  return eng::AdRequest::Builder().build();
}

void NativeAdLoader::HandleNativeAdFailedToLoad(const void* /*sender*/, const eng::AdError& args) {
  std::string line = "Native ad failed to load: " + args.message;
  eng::log::info(line);
  if (eng::Text* headline = adHeadline.get()) headline->text = line;
}

}  // namespace game
