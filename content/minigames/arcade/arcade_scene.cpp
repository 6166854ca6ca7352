/*
 * Adds shared scenery and effects to a mini-game's world. The sky and the parallax bands are made
 * as children of the camera, so they travel with it, and a component on each adjusts it from
 * there; bursts go onto an object the caller already has. The functions return references to what
 * they made, for further tuning by the caller.
 */
#include "content/minigames/arcade/arcade_scene.h"

#include "minigames/arcade/view_pieces.h"
#include "platform/render/mesh_renderer.h"

namespace content::minigames {

eng::GameObject& skyBehind(eng::World& world, eng::GameObject& camera, std::shared_ptr<eng::Sprite> sky,
                           float distance, int sortingOrder) {
  eng::GameObject& o = world.createObject("Sky", &camera);
  o.addComponent<eng::SpriteRenderer>(std::move(sky)).sortingOrder = sortingOrder;
  auto& fit = o.addComponent<game::arcade::FillView>();
  // Set before the direct lateUpdate call below, so that first fit already uses this distance.
  fit.distance = distance;
  fit.lateUpdate();  // in place before the first frame is drawn
  return o;
}

eng::GameObject& parallaxBand(eng::World& world, eng::GameObject& camera, const BandLook& look) {
  eng::GameObject& band = world.createObject(look.name, &camera);
  band.transform().localPosition = look.base;
  // Without a picture the size falls back to 1 x 1, so the tile length handed to Parallax isn't
  // zero.
  eng::Vec2 size = look.picture ? look.picture->worldSize() * look.scale : eng::Vec2{1, 1};
  const float tile = look.vertical ? size.y : size.x;
  // One copy sits on either side of the middle one, exactly a tile apart: a picture 5.12 units
  // wide at scale 2 gives places -10.24, 0 and 10.24. The scale is on the copies, not on the band,
  // so these distances are in the camera's units.
  for (int i = -1; i <= 1; ++i) {
    eng::GameObject& copy = world.createObject("Tile", &band);
    copy.transform().localPosition =
        look.vertical ? eng::Vec3{0, tile * float(i), 0} : eng::Vec3{tile * float(i), 0, 0};
    copy.transform().localScale = {look.scale, look.scale, 1};
    auto& r = copy.addComponent<eng::SpriteRenderer>(look.picture);
    r.sortingOrder = look.sortingOrder;
    r.color = look.tint;
  }
  auto& drift = band.addComponent<game::arcade::Parallax>();
  drift.follow = look.follow;
  drift.tile = tile;
  drift.vertical = look.vertical;
  // The same place the band was given above; keep the two equal, or the band would start away from
  // the point it drifts around.
  drift.base = look.base;
  return band;
}

eng::ParticleSystem& addBurst(eng::World& world, eng::GameObject& object, const BurstLook& look) {
  auto& ps = object.addComponent<eng::ParticleSystem>();
  ps.loop = false;
  // With a count the system plays by itself and fires its single burst at time 0. With none it has
  // no burst and a zero rate, so particles appear only when emitted by a call.
  ps.playOnAwake = look.count > 0;
  ps.duration = 0.1f;
  ps.emissionRate = 0;
  if (look.count > 0) ps.bursts = {{0, look.count}};
  ps.shape = eng::EmitterShape::Sphere;
  ps.radius = 0.1f;
  ps.startSpeed = look.speed;
  ps.startSize = look.size;
  ps.startLifetime = look.lifetime;
  ps.rotationSpeed = {-look.spin, look.spin};
  ps.startRotation = {0, 360};
  ps.gravityModifier = look.gravity;
  ps.drag = 1.5f;
  ps.palette = look.colors;
  ps.sizeOverLifetime = {1, 0.2f};
  // Full alpha for the first 60% of a particle's life, then a fade to clear, so none vanishes
  // abruptly: one living 0.75 s starts to fade at 0.45 s.
  ps.colorOverLifetime =
      eng::Gradient({{0, eng::Color::white()}, {0.6f, eng::Color::white()}, {1, eng::Color{1, 1, 1, 0}}});
  ps.sprite = particleSprite(world, look.art);
  ps.sortingOrder = look.sortingOrder;
  ps.maxParticles = 200;
  return ps;
}

}  // namespace content::minigames
