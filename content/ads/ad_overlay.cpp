/*
 * Polls the local ad provider in each late update and copies its state onto a small UI tree, so
 * the overlay keeps no ad state of its own. buildAdOverlay makes the tree and hands its screen,
 * countdown and button to the component, which tests each reference before using it. A press on
 * the button goes back to the provider, and the screen hides when a later poll reports that
 * nothing is showing.
 */
#include "content/ads/ad_overlay.h"

#include <string>

#include "platform/ads/local_ad_provider.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace content {

void AdOverlay::lateUpdate() {
  auto* provider = world().services().get<eng::LocalAdProvider>();
  eng::AdScreenState state = provider ? provider->screenState() : eng::AdScreenState{};
  // Toggles the child screen rather than the canvas this component sits on, and calls setActive
  // only when the state differs.
  if (eng::GameObject* screen = m_screen.get(); screen && screen->activeSelf() != state.showing)
    screen->setActive(state.showing);
  if (!state.showing) return;
  if (eng::Text* countdown = m_countdown.get()) countdown->text = std::to_string(state.countdownSeconds);
  if (eng::Button* close = m_closeButton.get()) close->interactable = state.closeEnabled;
}

void AdOverlay::Func_Close() {
  if (auto* provider = world().services().get<eng::LocalAdProvider>()) provider->pressClose();
}

AdOverlay& buildAdOverlay(eng::GameObject& parent) {
  eng::World& world = parent.world();
  eng::GameObject& canvas = world.createObject("AdOverlay", &parent);
  canvas.transform().rectData();
  canvas.addComponent<eng::Canvas>().sortingOrder = kAdOverlaySortingOrder;
  AdOverlay& overlay = canvas.addComponent<AdOverlay>();

  eng::Image& backdrop =
      eng::ui::makeImage(canvas, "Screen", eng::ui::stretched(), {0.05f, 0.05f, 0.08f, 0.96f});
  eng::GameObject& screen = backdrop.gameObject();
  eng::Text& title = eng::ui::makeText(screen, "Title", "Ad", eng::ui::centered({800, 200}, {0, 900}));
  title.fontSize = 120;
  title.bold = true;
  title.color = eng::Color::white();
  eng::Text& countdown = eng::ui::makeText(screen, "Countdown", "", eng::ui::centered({600, 400}, {0, 0}));
  countdown.fontSize = 240;
  countdown.color = eng::Color::white();
  // Anchors and pivot share the top right corner, so the button spans 60 to 360 units from the
  // right edge and 60 to 200 from the top.
  eng::Button& close = eng::ui::makeButton(screen, "CloseButton", "Close",
                                           eng::RectData{.anchorMin = {1, 1},
                                                         .anchorMax = {1, 1},
                                                         .pivot = {1, 1},
                                                         .anchoredPosition = {-60, -60},
                                                         .size = {300, 140}});
  close.interactable = false;
  if (auto* label = close.gameObject().child(0)->getComponent<eng::Text>()) {
    label->fontSize = 64;  // readable on a phone: the default label size is tiny at this scale
    label->bold = true;
    label->color = {0.15f, 0.15f, 0.2f, 1};
  }
  close.onClick.addPersistent(eng::Handle<AdOverlay>(overlay), &AdOverlay::Func_Close);
  // Starts hidden; lateUpdate shows it once the provider reports an ad.
  screen.setActive(false);

  overlay.m_screen = screen.ref();
  overlay.m_countdown = eng::Handle<eng::Text>(countdown);
  overlay.m_closeButton = eng::Handle<eng::Button>(close);
  return overlay;
}

}  // namespace content
