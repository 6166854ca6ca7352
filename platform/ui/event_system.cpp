#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_pass.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace eng::ui {

namespace {
// The first object from `from` upwards with an active, enabled component implementing I.
template <class I>
GameObject* handlerObject(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return o;
  return nullptr;
}

// Calls every active, enabled I on `target`. Handlers may destroy or switch off each other,
// so the list is taken first and each one is looked up again before its call.
template <class I, class F>
void deliver(GameObject* target, F&& call) {
  if (!target) return;
  std::vector<Handle<Component>> receivers;
  for (auto& c : target->components())
    if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) receivers.emplace_back(c.get());
  for (auto& h : receivers)
    if (Component* c = h.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
}
}  // namespace

EventSystem::Pointer* EventSystem::find(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

bool EventSystem::isDragging(int pointerId) const {
  for (auto& p : pointers_)
    if (p.id == pointerId) return p.dragging;
  return false;
}

PointerEvent EventSystem::eventFor(const Pointer& p, Vec2 position, Vec2 delta, GameObject* hit) const {
  PointerEvent e;
  e.pointerId = p.id;
  e.position = position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.hit = hit ? Ref(hit) : Ref();
  e.pressed = p.pressed;
  e.dragged = p.dragged;
  e.dragging = p.dragging;
  return e;
}

void EventSystem::setSelected(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object) return;
  selected_ = object ? Ref(object) : Ref();
  deliver<SelectHandler>(old, [](SelectHandler& h) { h.onDeselect(); });
  deliver<SelectHandler>(object, [](SelectHandler& h) { h.onSelect(); });
}

void EventSystem::press(const std::vector<DrawItem>& list, int id, Vec2 position) {
  GameObject* hit = ui::raycast(list, position);
  Pointer p;
  p.id = id;
  p.pressPosition = p.lastPosition = position;
  GameObject* down = handlerObject<PointerDownHandler>(hit);
  GameObject* click = handlerObject<PointerClickHandler>(hit);
  GameObject* drag = handlerObject<DragHandler>(hit);
  p.pressed = down ? Ref(down) : click ? Ref(click) : Ref();
  p.clickCandidate = click ? Ref(click) : Ref();
  p.dragged = drag ? Ref(drag) : Ref();
  p.eligibleForClick = click != nullptr;
  pointers_.push_back(p);

  // A press moves the selection to what was pressed, or clears it (an input field ends its
  // edit when the player presses anywhere else).
  GameObject* sel = handlerObject<SelectHandler>(hit);
  if (sel)
    if (auto* s = sel->getComponent<Selectable>(); s && !s->isInteractable()) sel = nullptr;
  setSelected(sel);

  PointerEvent e = eventFor(p, position, {}, hit);
  deliver<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.onPointerDown(e); });
}

void EventSystem::move(Pointer& p, Vec2 position, GameObject* hit) {
  Vec2 delta = position - p.lastPosition;
  p.lastPosition = position;
  GameObject* drag = p.dragged.get();
  if (drag && !p.dragging && (position - p.pressPosition).length() >= dragThreshold) {
    p.dragging = true;
    PointerEvent e = eventFor(p, position, delta, hit);
    deliver<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
    // The drag takes the gesture: whatever was pressed (a button in a list) lets go, unclicked.
    if (GameObject* pressed = p.pressed.get(); pressed && pressed != drag) {
      deliver<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(e); });
      p.pressed.reset();
      p.eligibleForClick = false;
    }
  }
  if (p.dragging && drag && delta != Vec2{}) {
    PointerEvent e = eventFor(p, position, delta, hit);
    deliver<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(e); });
  }
}

void EventSystem::release(Pointer& pointer, Vec2 position, GameObject* hit, bool canceled) {
  Pointer p = pointer;  // handlers may press again; keep our own copy
  int id = p.id;
  std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
  PointerEvent e = eventFor(p, position, position - p.lastPosition, hit);
  deliver<PointerUpHandler>(p.pressed.get(), [&](PointerUpHandler& h) { h.onPointerUp(e); });
  GameObject* candidate = p.clickCandidate.get();
  if (!canceled && p.eligibleForClick && candidate && handlerObject<PointerClickHandler>(hit) == candidate)
    deliver<PointerClickHandler>(candidate, [&](PointerClickHandler& h) { h.onPointerClick(e); });
  if (p.dragging) deliver<EndDragHandler>(p.dragged.get(), [&](EndDragHandler& h) { h.onEndDrag(e); });
}

void EventSystem::afterInput(World& world) {
  if (!inspectorInstalled_) installInspector(world);
  updateLayouts(world);
  std::vector<DrawItem> list = buildDrawList(world);
  Input& input = world.input();
  if (GameObject* s = selected_.get(); s && !s->activeInHierarchy()) setSelected(nullptr);

  std::vector<int> over;
  std::vector<int> seen;
  const std::vector<Touch> touches = input.touches();
  for (const Touch& t : touches) {
    GameObject* hit = ui::raycast(list, t.position);
    input.setPointerOverUI(t.fingerId, hit != nullptr);
    over.push_back(t.fingerId);
    seen.push_back(t.fingerId);
    Pointer* p = find(t.fingerId);
    if (p && t.phase == TouchPhase::Began) {  // the same finger lifted and came down again
      release(*p, p->lastPosition, nullptr, true);
      p = nullptr;
    }
    if (!p) {
      // A press and release inside one frame arrive as Ended alone: still a press first.
      press(list, t.fingerId, t.position);
      p = find(t.fingerId);
    } else {
      move(*p, t.position, hit);
      p = find(t.fingerId);
    }
    if (p && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled))
      release(*p, t.position, hit, t.phase == TouchPhase::Canceled);
  }
  // A pointer whose touch vanished without an end is cancelled.
  std::vector<int> lost;
  for (const Pointer& p : pointers_)
    if (std::find(seen.begin(), seen.end(), p.id) == seen.end()) lost.push_back(p.id);
  for (int id : lost)
    if (Pointer* p = find(id)) release(*p, p->lastPosition, nullptr, true);

  // The primary pointer hovers between presses (the mouse, or where the last finger lifted).
  if (!input.touchById(0)) {
    input.setPointerOverUI(0, ui::raycast(list, input.pointerPosition()) != nullptr);
    over.push_back(0);
  }
  for (int id : overIds_)
    if (std::find(over.begin(), over.end(), id) == over.end()) input.setPointerOverUI(id, false);
  overIds_ = std::move(over);

  type(world);
}

void EventSystem::type(World& world) {
  GameObject* s = selected_.get();
  InputField* field = s ? s->getComponent<InputField>() : nullptr;
  if (!field || !field->isFocused() || !field->isInteractable()) return;
  Input& input = world.input();
  if (!input.textThisFrame().empty()) field->typeText(input.textThisFrame());
  if (input.keyDown(Key::Backspace)) field->backspace();
  if (input.keyDown(Key::Enter)) setSelected(nullptr);  // a one-line field ends its edit
}

void EventSystem::animate(World& world) {
  updateLayouts(world);
}

void EventSystem::sceneUnloaded(World&) {
  pointers_.clear();
  selected_.reset();
}

GameObject* EventSystem::raycast(World& world, Vec2 screen) const {
  return ui::raycast(buildDrawList(world), screen);
}

void EventSystem::installInspector(World& world) {
  if (inspectorInstalled_) return;
  inspectorInstalled_ = true;
  Inspector& in = world.inspector();
  in.addRectProvider([](const GameObject& o) { return screenRect(o); });
  in.addTextProvider([](const GameObject& o) -> std::optional<std::string> {
    if (auto* f = o.getComponent<InputField>()) return f->text();
    if (auto* t = o.getComponent<Text>()) return t->text;
    return std::nullopt;
  });
  in.addTypeHandler([w = &world](GameObject& o, const std::string& s) {
    auto* field = o.getComponent<InputField>();
    if (!field) return false;
    if (!field->isInteractable()) {
      log::warning("input field '" + w->pathOf(o) + "' is not interactable; nothing typed");
      return true;
    }
    // As a player: select the field, type, and leave it (its end-edit fires).
    EventSystem* es = w->system<EventSystem>();
    if (es)
      es->setSelected(&o);
    else
      field->onSelect();
    field->typeText(s);
    if (es)
      es->setSelected(nullptr);
    else
      field->endEdit();
    return true;
  });
  in.addButtonQuery([](const GameObject& o) {
    auto* b = o.getComponent<Button>();
    return b && b->isInteractable();
  });
}

EventSystem& install(World& world) {
  EventSystem* es = world.system<EventSystem>();
  if (!es) es = &world.addSystem<EventSystem>();
  es->installInspector(world);
  return *es;
}

}  // namespace eng::ui
