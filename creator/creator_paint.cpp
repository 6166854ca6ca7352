/*
 * Switches painting on a model on and off and gives access to the decal brush. A creation runs
 * startPainting, then the strokes, then stopPainting; the paint texture component lives only
 * between those two calls, so a snapshot has to be taken before stopPainting. The brush helpers do
 * nothing, or return null, when the brush is gone.
 */
#include "creator/creator_paint.h"

#include "platform/paint/paint.h"

namespace game::creator {

void startPainting(eng::GameObject& model) {
  // One paint texture per creation: a part left over would keep the last slime's strokes.
  if (auto* old = model.getComponent<eng::PaintableTexture>()) model.world().destroyImmediate(*old);
  model.addComponent<eng::PaintableTexture>();
  eng::Paintable* part = model.getComponent<eng::Paintable>();
  if (!part) part = &model.addComponent<eng::Paintable>();
  part->setEnabled(true);
  part->activated = true;
}

// The Paintable component stays on the model, switched off, and startPainting reuses it. Calling
// this on a model that was never started is harmless.
void stopPainting(eng::GameObject& model) {
  if (auto* part = model.getComponent<eng::Paintable>()) {
    part->setEnabled(false);
    part->activated = false;
  }
  if (auto* texture = model.getComponent<eng::PaintableTexture>()) model.world().destroyImmediate(*texture);
}

std::shared_ptr<eng::Texture> paintSnapshotOf(const eng::GameObject& model) {
  const auto* part = model.getComponent<eng::PaintableTexture>();
  return part ? eng::paintSnapshot(*part) : nullptr;
}

std::shared_ptr<eng::Texture> decalTexture(const eng::Handle<eng::DecalPainter>& decal) {
  const eng::DecalPainter* d = decal.get();
  return d ? d->texture : nullptr;
}

void setDecalTexture(const eng::Handle<eng::DecalPainter>& decal, std::shared_ptr<eng::Texture> texture) {
  if (eng::DecalPainter* d = decal.get()) d->texture = std::move(texture);
}

void setDecalWhite(const eng::Handle<eng::DecalPainter>& decal) {
  if (eng::DecalPainter* d = decal.get()) d->gradient = eng::Gradient::solid(eng::Color::white());
}

}  // namespace game::creator
