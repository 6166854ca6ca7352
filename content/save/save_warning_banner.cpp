/*
 * Builds a hidden card on a canvas of its own and decides each frame whether it shows. The builder
 * hands the behaviour a reference to the panel; update then polls the key-value store for waiting
 * writes, opens the panel, counts the time down and closes it. The shown flag lives in the world's
 * services rather than in the behaviour, so a banner built later in the same world finds it
 * already set.
 */
#include "content/save/save_warning_banner.h"

#include <memory>
#include <string>

#include "content/home/ui_build.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/ui_factory.h"

namespace content {

namespace {

// Once per run, across the main scene being built again after a mini-game.
struct SaveWarningShown {
  bool shown = false;
};

SaveWarningShown& shownState(eng::World& world) {
  if (auto* s = world.services().get<SaveWarningShown>()) return *s;
  world.services().set<SaveWarningShown>(std::make_unique<SaveWarningShown>());
  return world.services().require<SaveWarningShown>();
}

}  // namespace

void SaveWarningBanner::update() {
  eng::GameObject* panel = m_Panel.get();
  if (!panel) return;
  auto* store = world().services().get<eng::KeyValueStore>();
  // With no store registered nothing counts as waiting, so the banner stays hidden.
  const bool waiting = store && store->pendingWrites() > 0;
  SaveWarningShown& once = shownState(world());
  if (waiting && !once.shown) {
    // Set on opening, not on closing: if the writes land and later pile up again, this flag keeps
    // the panel shut.
    once.shown = true;
    left_ = m_Show_Seconds;
    panel->setActive(true);
  }
  if (!panel->activeSelf()) return;
  // Unscaled time, so the countdown runs on even when the game's time scale is zero.
  left_ -= world().time().unscaledDeltaTime;
  if (!waiting || left_ <= 0) panel->setActive(false);
}

SaveWarningBanner& buildSaveWarningBanner(eng::World& world) {
  eng::GameObject& root = world.createObject("SaveWarningBanner");
  root.transform().rectData();
  root.addComponent<eng::Canvas>().sortingOrder = kSaveWarningSortingOrder;
  auto& banner = root.addComponent<SaveWarningBanner>();

  // A rounded card just below the top bar, clear of the counters and the buttons.
  eng::Image& panel = home::artImage(root, "Panel", eng::ui::pinned({0.5f, 1}, {1180, 150}, {0, -300}),
                                     world.resources(), "ui/panel", {0.45f, 0.12f, 0.2f, 0.95f});
  panel.raycastTarget = false;
  eng::Text& text = home::boldLabel(panel.gameObject(), "Text", std::string(kSaveWarningText),
                                    eng::ui::stretched(), 60, eng::Color::white());
  text.alignment = eng::TextAnchor::MiddleCenter;
  text.raycastTarget = false;
  panel.gameObject().setActive(false);

  // The behaviour sits on the root and only the panel is switched off, so update can still run and
  // open it.
  banner.m_Panel = panel.gameObject().ref();
  return banner;
}

}  // namespace content
