/*
 * Builds the ad screen hidden and then keeps it in step with the ad provider by polling.
 * buildAdOverlay makes the objects and gives the overlay its three handles; lateUpdate copies the
 * provider's state into them, and a press on the close button goes back to the provider through
 * Func_Close. The overlay keeps no ad state of its own, so the screen goes away when lateUpdate
 * next reads that nothing is showing, not inside the press.
 */
#include "content/ads/ad_overlay.h"

#include <string>

#include "content/home/grey_when_off.h"
#include "content/home/ui_build.h"
#include "platform/ads/local_ad_provider.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_factory.h"

namespace content {

void AdOverlay::lateUpdate() {
  auto* provider = world().services().get<eng::LocalAdProvider>();
  eng::AdScreenState state = provider ? provider->screenState() : eng::AdScreenState{};
  // The object switched here is a child of the canvas that carries this component, so hiding the
  // screen leaves the component's own object active to show it again.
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
  // A rounded button like the game's own, greyed while the countdown runs.
  eng::Resources& res = world.resources();
  // Anchor and pivot both sit at the parent's maximum corner, so -60, -60 moves the button inward:
  // it covers 60 to 400 units from one edge (60 + 340) and 60 to 210 from the other.
  eng::Image& face = home::artImage(screen, "CloseButton",
                                    eng::RectData{.anchorMin = {1, 1},
                                                  .anchorMax = {1, 1},
                                                  .pivot = {1, 1},
                                                  .anchoredPosition = {-60, -60},
                                                  .size = {340, 150}},
                                    res, "ui/button_pink");
  // The label takes no touches, so a press on the words reaches the face that carries the button.
  home::boldLabel(face.gameObject(), "Text", "Close  \u2715", eng::ui::inset(10, 10, 10, 10), 60)
      .raycastTarget = false;
  eng::Button& close = face.gameObject().addComponent<eng::Button>();
  close.targetGraphic = eng::Handle<eng::Graphic>(&face);
  close.transition = eng::Transition::Scale;
  close.interactable = false;
  home::greyWhenOff(close, res);
  close.onClick.addPersistent(eng::Handle<AdOverlay>(overlay), &AdOverlay::Func_Close);
  screen.setActive(false);

  overlay.m_screen = screen.ref();
  overlay.m_countdown = eng::Handle<eng::Text>(countdown);
  overlay.m_closeButton = eng::Handle<eng::Button>(close);
  return overlay;
}

}  // namespace content
