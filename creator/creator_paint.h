#pragma once
// The creator's use of the surface painter: the slime model is paintable while a creation
// runs, the decal brush gets the decoration's stamp and tint, and the painted surface is read
// back as a picture.
#include <memory>

#include "platform/render/media.h"
#include "platform/scene/scene.h"

namespace eng {
class DecalPainter;
}

namespace game::creator {

// The model gets its own paint texture (filled from its material's main texture) and its
// paintable part is switched on and activated.
void startPainting(eng::GameObject& model);
// The paintable part off and deactivated; the paint texture goes at once (the material gets
// its original texture back).
void stopPainting(eng::GameObject& model);
// A new texture holding the model's painted surface, or null when it has no paint texture.
std::shared_ptr<eng::Texture> paintSnapshotOf(const eng::GameObject& model);

// The brush's current stamp shape, or null when there is no brush.
std::shared_ptr<eng::Texture> decalTexture(const eng::Handle<eng::DecalPainter>& decal);
void setDecalTexture(const eng::Handle<eng::DecalPainter>& decal, std::shared_ptr<eng::Texture> texture);
// The brush's tint white over the whole stroke.
void setDecalWhite(const eng::Handle<eng::DecalPainter>& decal);

}  // namespace game::creator
