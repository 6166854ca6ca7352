// The balls: the shop's shelf order is the ball number, and the templates of the resource
// folder "balls" are named so that their sorted names keep that order.
#include <cstdio>

#include "content/minigames/dunk_ball/dunk_ball_content.h"
#include "minigames/dunk_ball/ball.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/mesh_renderer.h"

namespace content::dunk {

using eng::Color;

// The table is built on the first call and kept for the whole process, so references to its rows
// stay valid. A row's position is its ball number: adding a row in the middle renumbers the balls
// after it, while adding at the end leaves the others alone. Rows unlocked by the watch button
// have price 0.
const std::vector<BallEntry>& ballTable() {
  static const std::vector<BallEntry> table = {
      {"Basketball",
       0,
       false,
       5,
       {Color::rgb255(235, 120, 40), Color::rgb255(40, 25, 20), BallPattern::Seams}},
      {"Tennis", 10, false, 5, {Color::rgb255(205, 230, 60), Color::white(), BallPattern::Curve}},
      {"Soccer", 20, false, 5, {Color::white(), Color::rgb255(30, 30, 30), BallPattern::Patches}},
      {"Beach", 0, true, 5, {Color::white(), Color::rgb255(230, 60, 80), BallPattern::Stripes}},
      {"Eight", 40, false, 5, {Color::rgb255(25, 25, 30), Color::white(), BallPattern::Number}},
      {"Fire", 0, true, 8, {Color::rgb255(250, 200, 40), Color::rgb255(230, 60, 20), BallPattern::Flames}},
      {"Pearl", 80, false, 5, {Color::rgb255(230, 225, 245), Color::white(), BallPattern::Shine}},
      {"Candy",
       120,
       false,
       5,
       {Color::rgb255(255, 150, 200), Color::rgb255(120, 220, 255), BallPattern::Dots}},
  };
  return table;
}

void registerBallTemplates(eng::World& world) {
  const auto& table = ballTable();
  for (size_t i = 0; i < table.size(); ++i) {
    char folderName[64];
    // The index is padded to two digits so that text order equals number order: "02_Soccer" sorts
    // before a future "10_", whereas a plain "2" would sort after "10". This holds for up to 100
    // balls.
    std::snprintf(folderName, sizeof folderName, "balls/%02zu_%s", i, table[i].name.c_str());
    const int number = int(i);
    world.resources().registerTemplate(folderName, [number](eng::World& w, eng::GameObject& root) {
      // Only the number is captured; the row is read from the shared table when the template is
      // built.
      const BallEntry& entry = ballTable()[size_t(number)];
      root.name = entry.name;
      root.tag = "ball";
      root.addComponent<eng::SpriteRenderer>(ballSprite(w, number, entry.look)).sortingOrder = 10;
      auto& body = root.addComponent<eng::Body2D>();
      body.bodyType = eng::BodyType2D::Kinematic;  // waits for the first tap
      body.mass = 1;
      // Continuous collision keeps a fast ball from passing through thin colliders between two
      // physics steps.
      body.continuous = true;
      // The radius of 0.35 matches the ball sprite, which is drawn 0.7 units across.
      auto& col = root.addComponent<eng::Collider2D>(eng::Collider2D::circle(kBallRadius));
      col.bounciness = 0.45f;
      col.friction = 0.3f;
      auto& b = root.addComponent<game::DunkBall::ball>();
      b.price = entry.price;
      b.number = number;
      b.ads = entry.ads;
      b.numberAds = entry.numberAds;
    });
  }
}

}  // namespace content::dunk
