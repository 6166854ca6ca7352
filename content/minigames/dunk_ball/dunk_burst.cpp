/*
 * Each time the object is enabled, its children are put back at the centre and tweened to evenly
 * spaced points on a circle while they shrink to nothing.
 */
#include "content/minigames/dunk_ball/dunk_burst.h"

#include <cmath>
#include <numbers>

#include "platform/anim/tween.h"

namespace content::dunk {

void DunkBurst::onEnable() {
  eng::GameObject& self = gameObject();
  const size_t n = self.childCount();
  for (size_t i = 0; i < n; ++i) {
    eng::GameObject* spark = self.child(i);
    if (!spark) continue;
    // With 8 children the step is 45 degrees, so child 2 flies straight up.
    float ang = 2 * std::numbers::pi_v<float> * float(i) / float(n);
    // An earlier run leaves the children out on the circle at zero scale, so both values are reset
    // first.
    spark->transform().localPosition = {};
    spark->transform().localScale = eng::Vec3::one();
    eng::tween::moveLocal(world(), eng::Ref(spark), {std::cos(ang) * radius, std::sin(ang) * radius, 0},
                          seconds)
        .ease(eng::Ease::OutQuad);
    eng::tween::scale(world(), eng::Ref(spark), {0, 0, 0}, seconds).ease(eng::Ease::InQuad);
  }
  if (destroyWhenDone) {
    eng::Ref me(self);
    eng::World* w = &world();
    // An empty tween used as a timer. The object is looked up again at the end because it may
    // already be gone.
    eng::tween::value(world(), 0, 1, seconds, [](float) {}).linkTo(me).onComplete([w, me] {
      if (eng::GameObject* o = me.get()) w->destroy(*o);
    });
  }
}

}  // namespace content::dunk
