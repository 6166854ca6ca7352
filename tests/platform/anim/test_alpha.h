#pragma once
// A minimal alpha target for animation tests (the real ones are the UI elements).
#include "platform/scene/scene.h"
#include "platform/ui/alpha_target.h"

namespace anim_test {

class TestAlpha : public eng::Cloneable<TestAlpha>, public eng::AlphaTarget {
 public:
  float value = 1;
  float alpha() const override { return value; }
  void setAlpha(float a) override { value = a; }
};

}  // namespace anim_test
