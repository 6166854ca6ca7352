/*
 * Keeps the chosen index and the caption in step, and builds the open list as temporary objects
 * under the root canvas. show() makes a blocker and a copy of the template, buildItems() fills the
 * copy, and state_ keeps refs to both so that hide() can destroy them. Picking an item runs
 * choose(), which stores the value through set() and then closes the list.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/toggle.h"

namespace eng {

namespace {
GameObject* findItemTemplate(GameObject& list) {
  GameObject* byToggle = nullptr;
  GameObject* byName = nullptr;
  list.world().walk(list, [&](GameObject& o) {
    if (!byToggle && &o != &list && o.getComponent<Toggle>()) byToggle = &o;
    if (!byName && o.name == "Item") byName = &o;
    return !byToggle;
  });
  return byToggle ? byToggle : byName;
}
}  // namespace

void Dropdown::addOptions(const std::vector<std::string>& texts) {
  // value_ stays as it is, so after clearOptions() the first text added here becomes the shown
  // one.
  for (auto& t : texts) options.push_back({t, nullptr});
  refreshShownValue();
}

void Dropdown::clearOptions() {
  options.clear();
  // The index returns to 0 without onValueChanged being invoked.
  value_ = 0;
  refreshShownValue();
}

void Dropdown::set(int v, bool notify) {
  // With 3 options, 7 becomes 2 and -1 becomes 0. The clamped value is what gets compared, so
  // asking for 7 while 2 is chosen notifies nobody.
  v = options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1);
  if (v == value_) return;
  value_ = v;
  refreshShownValue();
  if (notify) onValueChanged.invoke(value_);
}

void Dropdown::refreshShownValue() {
  // options is public and may shrink without value_ following, so the index is checked here; out
  // of range blanks the caption.
  const DropdownOption* o =
      value_ >= 0 && size_t(value_) < options.size() ? &options[size_t(value_)] : nullptr;
  if (Text* t = captionText.get()) t->text = o ? o->text : "";
  if (Image* i = captionImage.get()) {
    i->sprite = o ? o->image : nullptr;
    i->setEnabled(i->sprite != nullptr);
  }
}

void Dropdown::onPointerClick(ui::PointerEvent&) {
  // Only clicks are gated by isInteractable(); show() called from code does not check it.
  if (isInteractable()) show();
}

void Dropdown::show() {
  // A second list would overwrite the refs in state_, leaving hide() unable to destroy the first.
  if (isExpanded() || !isActiveAndEnabled()) return;
  GameObject* tpl = listTemplate.get();
  GameObject* canvas = ui::rootCanvasObject(gameObject());
  if (!tpl || !canvas) {
    log::warning("drop-down '" + gameObject().name + "' has no list template on a canvas; set listTemplate");
    return;
  }
  World& w = world();
  // Measured on the template itself, because the copy gets the canvas as its parent and its
  // anchors would resolve differently there.
  auto where = ui::screenRect(*tpl);

  // Behind the list, over everything else: a press outside closes the list.
  GameObject& blocker = w.createObject("Blocker", canvas);
  blocker.transform().rectData() = RectData{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}};
  // Invisible, yet still a graphic with raycastTarget on, so it catches the press.
  blocker.addComponent<Image>().color = Color::clear();
  Button& close = blocker.addComponent<Button>();
  close.transition = Transition::None;
  close.onClick.addListener([self = Handle<Dropdown>(this)] {
    if (self) self->hide();
  });

  GameObject& list = w.instantiate(*tpl, canvas);
  list.name = "Dropdown List";
  if (where) ui::setScreenRect(list, *where);
  buildItems(list);
  state_->list = list.ref();
  state_->blocker = blocker.ref();
  // The copy of an inactive template starts inactive too; it is shown once its items are in place.
  list.setActive(true);
}

void Dropdown::buildItems(GameObject& list) {
  GameObject* item = findItemTemplate(list);
  if (!item || !item->parent()) {
    log::warning("drop-down '" + gameObject().name +
                 "': its list template holds no item (a Toggle or \"Item\")");
    return;
  }
  GameObject& holder = *item->parent();
  World& w = world();
  // Also sets the holder's growth below: a holder 40 high with items 30 high and 4 options becomes
  // 40 - 30 + 120 = 130.
  float itemHeight = ui::rectSize(*item).value_or(Vec2{0, 0}).y;
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject& copy = w.instantiate(*item, &holder);
    copy.name = "Item " + std::to_string(i) + ": " + options[i].text;
    copy.transform().rectData().anchoredPosition.y -= float(i) * itemHeight;
    if (Text* label = copy.getComponentInChildren<Text>(true)) label->text = options[i].text;
    auto pick = [self = Handle<Dropdown>(this), index = int(i)] {
      if (self) self->choose(index);
    };
    if (Toggle* t = copy.getComponent<Toggle>()) {
      // Set before the listener is added and without notifying, so marking the current item does
      // not count as a pick.
      t->setIsOnWithoutNotify(int(i) == value_);
      // The new state is ignored: switching the current item off picks it again, which changes
      // nothing and closes the list.
      t->onValueChanged.addListener([pick](bool) { pick(); });
    } else {
      Button* b = copy.getComponent<Button>();
      if (!b) b = &copy.addComponent<Button>();
      b->onClick.addListener(pick);
    }
    copy.setActive(true);
  }
  // Hidden only after the loop, since every copy is made from it.
  item->setActive(false);
  // The holder grows to fit the items, keeping the margin it had around the template item.
  if (&holder != &list)
    if (auto size = ui::rectSize(holder))
      ui::setSizeWithCurrentAnchors(holder, 1, size->y - itemHeight + float(options.size()) * itemHeight);
}

void Dropdown::choose(int index) {
  // Listeners of onValueChanged run while the list is still open.
  setValue(index);
  hide();
}

void Dropdown::hide() {
  if (GameObject* l = state_->list.get()) world().destroy(*l);
  if (GameObject* b = state_->blocker.get()) world().destroy(*b);
  state_->list.reset();
  state_->blocker.reset();
}

// The list and blocker hang under the canvas, not under this object, so they would stay on screen
// if not destroyed here.
void Dropdown::onDisable() {
  Selectable::onDisable();
  hide();
}

}  // namespace eng
