// The dunk ball play scene: ring scoring, the end of a run (credit, best score, revive), the
// course and its draw, the taps, the camera and the small movers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "minigames/dunk_ball/ads.h"
#include "minigames/dunk_ball/ball.h"
#include "minigames/dunk_ball/ball_manager.h"
#include "minigames/dunk_ball/camera_move.h"
#include "minigames/dunk_ball/destructor.h"
#include "minigames/dunk_ball/obstacle.h"
#include "minigames/dunk_ball/scene_pieces.h"
#include "platform/physics2d/physics2d.h"
#include "services/ads_controller.h"
#include "tests/minigames/dunk_ball/dunk_fixture.h"

namespace {

namespace db = game::DunkBall;
using db::gameManager;

// Loads the play scene on construction and gives the tests short ways to its parts. Many tests
// call trigger handlers directly through these helpers instead of steering the ball there, so
// scoring and losing don't depend on physics, while timed effects still need frames or seconds to
// pass. The helpers look objects up again at each call, so they keep working after another load,
// but they dereference without a check and the named object must exist.
struct Play : dunktest::DunkWorld {
  // `before` fills the store before the scene loads.
  explicit Play(const std::function<void(eng::MemoryStore&)>& before = {}) {
    // An empty function tests false, so the default skips this. The store has to be filled ahead
    // of load, because the scene picks up saved values such as the credit and the best score.
    if (before) before(store);
    load("main");
  }
  gameManager& gm() { return *find<gameManager>("obstacleManager"); }
  eng::GameObject& ball() { return *world.find("ball"); }
  eng::Collider2D& ballCollider() { return *ball().getComponent<eng::Collider2D>(); }
  eng::Body2D& body() { return *ball().getComponent<eng::Body2D>(); }
  // Returns the component on the shared template, not on a placed section. The appearance and
  // iteration counters that steer the draw are kept there.
  db::obstacle& templateOf(const std::string& name) {
    return *world.resources().loadTemplate(name)->getComponent<db::obstacle>();
  }
  // Ends the run as if the ball had dropped into the trigger under the camera. The lose menu
  // follows about two seconds later, so callers let 2.1 s pass before they look at it.
  void lose() { find<db::destructor>("Main Camera/destructor")->onTriggerEnter2D(ballCollider()); }
};

// ---------------------------------------------------------------- scoring

TEST(DunkScoring, RimTouchesAndCleanDunks) {
  // R: the ball touches a rim; D: it drops into a ring; W: 1.1 s pass.
  struct Case {
    // The two lists below are indexed by the number of dunks so far, so they need one entry for
    // each D; R and W add none.
    const char* events;
    std::vector<int> scores;         // after each D
    std::vector<std::string> combo;  // the combo text after each D
  };
  // A clean dunk raises the combo, which starts at 1, and scores its new value: four in a row give
  // 2, 3, 4 and 5, so 2, 5, 9, 14. A dunk after a rim touch scores 1, shows no combo text and
  // starts the count over: in RDDD the totals go 1, 1 + 2 = 3, 3 + 3 = 6.
  const Case cases[] = {
      {"DD", {2, 5}, {"+ 2", "+ 3"}},
      {"DDDD", {2, 5, 9, 14}, {"+ 2", "+ 3", "+ 4", "+ 5"}},
      {"RD", {1}, {""}},
      {"RDDD", {1, 3, 6}, {"", "+ 2", "+ 3"}},
      {"RWD", {2}, {"+ 2"}},
      {"DDRD", {2, 5, 6}, {"+ 2", "+ 3", ""}},
      {"RRD", {1}, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    Play p;
    // One ring serves for all dunks of a case. No case has a W after a D, so the delayed hiding of
    // the ring doesn't come between two dunks.
    auto* ring = p.find<db::ringManager>("dunk_easy_open/ring/trigger");
    auto* rim = p.find<db::touchCounter>("dunk_easy_open/ring/dad/rimL/touch");
    ASSERT_TRUE(ring && rim);
    size_t dunk = 0;
    for (const char* e = c.events; *e; ++e) {
      if (*e == 'R') rim->onTriggerEnter2D(p.ballCollider());
      // Long enough for a rim touch to be forgotten, so the dunk in RWD counts as clean and scores
      // 2.
      if (*e == 'W') p.seconds(1.1);
      if (*e == 'D') {
        ring->onTriggerEnter2D(p.ballCollider());
        EXPECT_EQ(p.run().score, c.scores[dunk]);
        EXPECT_EQ(p.text("Canvas/score"), std::to_string(c.scores[dunk]));
        EXPECT_EQ(p.text("Canvas/combo"), c.combo[dunk]);
        ++dunk;
      }
    }
  }
}

TEST(DunkScoring, FlamesFollowTheCombo) {
  Play p;
  EXPECT_FALSE(p.active("Canvas/flame1"));
  EXPECT_FALSE(p.active("Canvas/flame2"));
  // A combo of 2 lights the first flame, 3 swaps it for the second and 1 puts both out.
  p.gm().showCombo(2);
  EXPECT_TRUE(p.active("Canvas/flame1"));
  EXPECT_FALSE(p.active("Canvas/flame2"));
  EXPECT_TRUE(p.gm().sound->isPlaying());
  p.gm().showCombo(3);
  EXPECT_FALSE(p.active("Canvas/flame1"));
  EXPECT_TRUE(p.active("Canvas/flame2"));
  // Stopped by hand so that the last check shows a combo of 1 doesn't start the sound again.
  p.gm().sound->stop();
  p.gm().showCombo(1);
  EXPECT_FALSE(p.active("Canvas/flame1"));
  EXPECT_FALSE(p.active("Canvas/flame2"));
  EXPECT_FALSE(p.gm().sound->isPlaying());
}

TEST(DunkScoring, ADunkHidesTheNetThenTheRingWithABurst) {
  Play p;
  p.find<db::ringManager>("dunk_easy_open/ring/trigger")->onTriggerEnter2D(p.ballCollider());
  // The net goes in the same call that scores; the rest of the ring stays until a short delay has
  // run out.
  EXPECT_FALSE(p.active("dunk_easy_open/ring/dad/bound"));
  EXPECT_TRUE(p.active("dunk_easy_open/ring/dad"));
  p.seconds(0.25);
  EXPECT_FALSE(p.active("dunk_easy_open/ring/dad"));
  EXPECT_TRUE(p.active("dunk_easy_open/ring/explosion"));
  EXPECT_TRUE(p.find<eng::AudioSource>("dunk_easy_open/ring/trigger")->isPlaying());
}

TEST(DunkScoring, OnlyTheBallCounts) {
  Play p;
  // A collider on an object that isn't the ball. Both handlers must ignore it: no score, no touch
  // flag and the net still up.
  eng::GameObject& other = p.world.createObject("crate");
  auto& col = other.addComponent<eng::Collider2D>();
  p.find<db::ringManager>("dunk_easy_open/ring/trigger")->onTriggerEnter2D(col);
  p.find<db::touchCounter>("dunk_easy_open/ring/dad/rimL/touch")->onTriggerEnter2D(col);
  EXPECT_EQ(p.run().score, 0);
  EXPECT_FALSE(p.run().tch);
  EXPECT_TRUE(p.active("dunk_easy_open/ring/dad/bound"));
}

TEST(DunkScoring, ARimTouchIsForgottenEvenWhenItsSectionIsGone) {
  Play p;
  p.find<db::touchCounter>("dunk_easy_open/ring/dad/rimL/touch")->onTriggerEnter2D(p.ballCollider());
  EXPECT_TRUE(p.run().tch);
  EXPECT_EQ(p.run().combo, 1);
  // The touch flag belongs to the run, not to the rim. Its clearing must go on after the touched
  // section is destroyed, or the next dunk would wrongly count as a touched one.
  p.world.destroy(*p.world.find("dunk_easy_open"));
  p.seconds(1.1);
  EXPECT_FALSE(p.run().tch);
}

TEST(DunkScoring, OneWayRingOpensAboveAndClosesBelow) {
  Play p;
  eng::GameObject& holder = p.world.createObject("holder");
  eng::GameObject* section =
      &p.world.instantiate(*p.world.resources().loadTemplate("dunk_oneway_slider"), &holder);
  auto* lid = section->find("oneWayRing/dad/lid")->getComponent<eng::Collider2D>();
  // The lid starts closed. Passing ring2 opens it for the ball and passing ring3 shuts it again
  // behind the ball.
  ASSERT_TRUE(lid && lid->enabled());
  section->find("oneWayRing/ring2")->getComponent<db::ring2>()->onTriggerEnter2D(p.ballCollider());
  EXPECT_FALSE(lid->enabled());
  section->find("oneWayRing/ring3")->getComponent<db::ring3>()->onTriggerEnter2D(p.ballCollider());
  EXPECT_TRUE(lid->enabled());
}

TEST(DunkScoring, TheBallThroughTheFirstRingIsACleanDunk) {
  // The opening section is the same in every run: the first kick drops the ball into its
  // first ring by physics alone.
  Play p;
  p.tap();
  // Gives the ball up to 180 frames, three seconds at 60 a second, and stops at the first score so
  // that later bounces can't change the result.
  for (int i = 0; i < 180 && p.run().score == 0; ++i) p.frame();
  EXPECT_EQ(p.run().score, 2);
  // A score of 2 and a combo of 2 together mean that no rim touch was pending; with one the dunk
  // would have scored 1.
  EXPECT_EQ(p.run().combo, 2);
}

// ---------------------------------------------------------------- end of a run

TEST(DunkLosing, CreditAndBestScore) {
  // The first three values are the state before the loss, the last three what the menu and the
  // store must hold after it.
  struct Case {
    int score, storedBest, storedCredit;
    std::string coin;
    int credit, best;
  };
  // The pay is score * 2 / 5 in whole numbers, added to the stored credit: 7 gives 14 / 5 = 2, so
  // a credit of 5 becomes 7, and 2 gives 4 / 5 = 0. The best score changes only when it is beaten:
  // 12 replaces 11, while 7 leaves 10 alone.
  const Case cases[] = {
      {7, 0, 0, "2", 2, 7},    {0, 0, 3, "0", 3, 0}, {7, 10, 5, "2", 7, 10},
      {12, 11, 0, "4", 4, 12}, {2, 0, 0, "0", 0, 2}, {5, 5, 1, "2", 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("score " + std::to_string(c.score));
    Play p([&](eng::MemoryStore& s) {
      // Written only when it isn't zero, so that the hasKey check below can tell that a run with
      // score 0 doesn't create the key.
      if (c.storedBest) s.setInt("bscore", c.storedBest);
      s.setInt("credit", c.storedCredit);
    });
    p.run().score = c.score;
    p.lose();
    EXPECT_FALSE(p.ball().activeSelf());
    EXPECT_FALSE(p.active("lightball"));
    EXPECT_TRUE(p.world.find(content::dunk::kExplosionBallTemplate));
    // 1.9 s and then 0.2 s more put the opening of the menu between 1.9 and 2.1 s after the loss.
    p.seconds(1.9);
    EXPECT_FALSE(p.active("Canvas/loseMenu"));
    p.seconds(0.2);
    ASSERT_TRUE(p.active("Canvas/loseMenu"));
    EXPECT_EQ(p.text("Canvas/loseMenu/score"), std::to_string(c.score));
    EXPECT_EQ(p.text("Canvas/loseMenu/coin"), c.coin);
    EXPECT_EQ(p.store.getInt("credit", -1), c.credit);
    EXPECT_EQ(p.run().credit, c.credit);
    EXPECT_EQ(p.store.getInt("bscore", 0), c.best);
    EXPECT_EQ(p.store.hasKey("bscore"), c.best > 0);
    EXPECT_EQ(p.text("Canvas/loseMenu/best"), "best : " + std::to_string(c.best));
    EXPECT_EQ(p.text("Canvas/score"), "");
    EXPECT_EQ(p.text("Canvas/combo"), "");
  }
}

TEST(DunkLosing, ReviveIsOfferedOncePerSceneLoad) {
  Play p;
  p.run().score = 4;
  p.lose();
  p.seconds(2.1);
  ASSERT_TRUE(p.active("Canvas/loseMenu/revive"));
  // A leftover speed that the revive must clear; otherwise the ball would carry its fall into the
  // continued run.
  p.body().velocity = {1, -8};
  // The ball is only deactivated, so its position still tells where it was lost. The revive puts
  // it 5 above that height, at x 0.
  float lostAt = p.ball().transform().position().y;
  ASSERT_TRUE(p.press("Canvas/loseMenu/revive"));
  EXPECT_FALSE(p.active("Canvas/loseMenu"));
  EXPECT_TRUE(p.ball().activeSelf());
  EXPECT_TRUE(p.active("lightball"));
  EXPECT_FLOAT_EQ(p.ball().transform().position().x, 0);
  EXPECT_FLOAT_EQ(p.ball().transform().position().y, lostAt + 5);
  EXPECT_TRUE(p.body().isKinematic());
  EXPECT_EQ(p.body().velocity, (eng::Vec2{0, 0}));
  EXPECT_TRUE(p.gm().revived);
  EXPECT_EQ(p.text("Canvas/score"), "4") << "the lose menu cleared it; the run goes on with it on show";
  // Parked until the next tap.
  p.seconds(0.5);
  EXPECT_FLOAT_EQ(p.ball().transform().position().y, lostAt + 5);
  EXPECT_EQ(p.run().score, 4);

  // The second loss in the same scene opens the menu without the revive button, because the revive
  // has been used.
  p.lose();
  p.seconds(2.1);
  EXPECT_TRUE(p.active("Canvas/loseMenu"));
  EXPECT_FALSE(p.active("Canvas/loseMenu/revive"));

  // A new scene load offers it again.
  p.load("main");
  p.lose();
  p.seconds(2.1);
  EXPECT_TRUE(p.active("Canvas/loseMenu/revive"));
}

TEST(DunkLosing, ReplayAndHomeLoadTheirScene) {
  struct Case {
    const char* button;
    const char* scene;
    int adsScene;
  };
  // The two scene names differ only in the case of their first letter, so they must be compared
  // exactly: replay loads "main" and home loads "Main".
  for (const Case& c : {Case{"Canvas/loseMenu/replay", "main", 1}, Case{"Canvas/loseMenu/home", "Main", 0}}) {
    SCOPED_TRACE(c.button);
    Play p;
    p.run().score = 9;
    p.run().combo = 3;
    p.lose();
    p.seconds(2.1);
    ASSERT_TRUE(p.press(c.button));
    EXPECT_EQ(p.find<db::ads>("ads")->scene, c.adsScene);
    // The score is cleared by the press itself, before the new scene is in place; the scene change
    // shows after the next frame.
    EXPECT_EQ(p.run().score, 0);
    EXPECT_EQ(p.run().combo, 3);  // carried into the next run
    p.frame();
    EXPECT_EQ(p.world.activeSceneName(), c.scene);
  }
}

TEST(DunkLosing, WithoutAnAdServiceTheContinuationRunsAtOnce) {
  Play p;
  p.lose();
  p.seconds(2.1);
  ASSERT_TRUE(p.press("Canvas/loseMenu/home"));
  p.frame();
  EXPECT_EQ(p.world.activeSceneName(), "Main");
}

TEST(DunkLosing, AnUntouchedBallFallsOutOfViewAndEndsTheRun) {
  Play p;
  p.tap();
  int frames = 0;
  // Stops after 30 s of frames, so a ball that never leaves the view fails the test instead of
  // hanging it.
  while (p.ball().activeSelf() && frames < 60 * 30) {
    p.frame();
    ++frames;
  }
  ASSERT_FALSE(p.ball().activeSelf()) << "the ball never left the view";
  p.seconds(2.1);
  EXPECT_TRUE(p.active("Canvas/loseMenu"));
  // The destructor keeps a point 3 above the place of the loss. The inactive ball hasn't moved
  // since, so the two can still be compared.
  EXPECT_EQ(p.find<db::destructor>("Main Camera/destructor")->position.y,
            p.ball().transform().position().y + 3);
}

TEST(DunkLosing, AFixedBeatOfTapsLosesWithinThreeMinutesOnSomeSeed) {
  // Taps at a steady beat, whatever the ball meets: the course and the view ask for taps at the
  // right moments, so every beat from 1.5 s to 3.5 s drops the ball out of the view on some seed
  // within three minutes (the ball cannot hover above the course either).
  for (double beat : {1.5, 2.5, 3.5}) {
    SCOPED_TRACE(testing::Message() << "a tap every " << beat << " s");
    std::string outcomes;
    bool lost = false;
    // Seeds are tried in order up to 8 and the search ends at the first loss, so one losing seed
    // is enough for a beat.
    for (uint64_t seed = 1; seed <= 8 && !lost; ++seed) {
      dunktest::DunkWorld d;
      // Seeded before the load, because the scene draws its opening sections while it starts.
      d.world.random().setSeed(seed);
      d.load("main");
      eng::GameObject& ball = *d.world.find("ball");
      // The beat in frames: 1.5 s is 90, 2.5 s is 150 and 3.5 s is 210. The press falls on frame
      // 10 of each beat and the release on frame 11, so each tap is finished before the next.
      const int every = int(beat * 60);
      int frame = 0;
      for (; frame < 180 * 60 && ball.activeSelf(); ++frame) {
        if (frame % every == 10) d.world.input().queuePointerDown(0, {540, 900});
        if (frame % every == 11) d.world.input().queuePointerUp(0);
        d.frame();
      }
      lost = !ball.activeSelf();
      // Collects the result for each seed tried, so a failure shows how long the ball stayed in
      // play on all of them.
      outcomes += " seed " + std::to_string(seed) + (lost ? " lost at " : " alive after ") +
                  std::to_string(frame / 60) + " s;";
    }
    EXPECT_TRUE(lost) << outcomes;
  }
}

// ---------------------------------------------------------------- the course

TEST(DunkCourse, OpensWithTheFirstEasySectionAndThreeOthers) {
  Play p;
  gameManager& gm = p.gm();
  ASSERT_TRUE(gm.first && gm.second && gm.third && gm.last);
  EXPECT_EQ(gm.first->name, "dunk_easy_open");
  // The opening sections lie 10 apart, going down from -5.
  const float heights[] = {-5, -15, -25, -35};
  eng::Ref placed[] = {gm.first, gm.second, gm.third, gm.last};
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(placed[i]->transform().position().y, heights[i]);
    EXPECT_EQ(placed[i]->getComponent<db::obstacle>()->difficulty, 0);
    names.push_back(placed[i]->name);
  }
  // Sorting puts equal names side by side, which unique needs to find a duplicate.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "the four differ";
  // Only the first placement counts as an appearance.
  EXPECT_EQ(p.templateOf("dunk_easy_open").appearance, 1);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(p.templateOf(placed[i]->name).appearance, 0);
  EXPECT_EQ(gm.iteration, 4);
  EXPECT_EQ(gm.level1.size(), 5u);
  EXPECT_EQ(gm.level2.size(), 3u);
  EXPECT_EQ(gm.level3.size(), 3u);
  EXPECT_EQ(gm.level4.size(), 2u);
}

TEST(DunkCourse, TheFirstSectionIsTheSameForEverySeed) {
  for (uint64_t seed : {1u, 2u, 77u, 12345u}) {
    dunktest::DunkWorld d;
    d.world.random().setSeed(seed);
    d.load("main");
    EXPECT_EQ(d.find<gameManager>("obstacleManager")->first->name, "dunk_easy_open");
  }
}

TEST(DunkCourse, PassingTheMarkAddsASectionBelowAndDropsTheTop) {
  Play p;
  gameManager& gm = p.gm();
  // Kept before the frames run, because the manager moves its own references on. A reference tests
  // false once its object is destroyed, which is how the dropped top section is seen.
  eng::Ref top = gm.first, second = gm.second;
  // Holds the ball where it is put, so gravity doesn't add to the distance under test.
  p.body().setKinematic(true);
  p.ball().transform().setPosition({0, -15.5f, 0});
  p.frame();
  p.frame();
  EXPECT_FALSE(top);
  EXPECT_EQ(gm.first, second);
  // One spacing below the old last section: -35 - 10 = -45.
  EXPECT_FLOAT_EQ(gm.last->transform().position().y, -45);
  EXPECT_EQ(gm.iteration, 5);
  EXPECT_FLOAT_EQ(gm.currentPosition, -25);
  // The opening template cools down one step per new section.
  EXPECT_EQ(p.templateOf("dunk_easy_open").iteration, 1);
  EXPECT_GE(p.templateOf(gm.last->name).appearance, 1);
}

TEST(DunkCourse, PoolsWidenWithTheIteration) {
  Play p;
  struct Case {
    int iteration;
    size_t size;
  };
  // Each level joins at a fixed iteration: 5 sections from 1, 5 + 3 = 8 from 4, 8 + 3 = 11 from 9
  // and 11 + 2 = 13 from 13 on. The cases sit on both sides of these steps, and 0 or less gives an
  // empty pool.
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 5}, Case{3, 5}, Case{4, 8}, Case{8, 8}, Case{9, 11},
                 Case{12, 11}, Case{13, 13}, Case{40, 13}}) {
    EXPECT_EQ(p.gm().poolFor(c.iteration).size(), c.size) << c.iteration;
  }
  // A template listed twice is drawn from once.
  p.gm().level2.push_back(p.gm().level1[0]);
  EXPECT_EQ(p.gm().poolFor(4).size(), 8u);
}

TEST(DunkCourse, ARecentlyUsedDrawIsDrawnAgain) {
  Play p;
  gameManager& gm = p.gm();
  std::vector<eng::Ref> pool = gm.level1;
  for (int round = 0; round < 20; ++round) {
    // Set anew in each round, since placing a section changes its template's counter. In even
    // rounds all templates are unused, in odd rounds all count as recently used.
    for (auto& t : pool) t->getComponent<db::obstacle>()->appearance = round % 2;
    // A copy of the generator gives the number that generate will draw first without using it up.
    // This holds only while generate makes the same range call as its first draw.
    eng::Random peek = p.world.random();
    int firstDraw = peek.range(0, int(pool.size()));
    gm.generate(pool);
    std::string expectedNot = pool[size_t(firstDraw)]->name;
    // When all count as used, the first pick must be passed over for another; when none does, it
    // must be the one placed.
    if (round % 2)
      EXPECT_NE(gm.last->name, expectedNot);
    else
      EXPECT_EQ(gm.last->name, expectedNot);
  }
}

TEST(DunkCourse, CoolDownAfterTenGenerations) {
  db::obstacle o;
  o.iterate();
  EXPECT_EQ(o.iteration, 0);  // fresh templates do not count
  o.appearance = 2;
  // Nine calls only count up; the tenth clears both counters, which makes the template free to be
  // drawn again.
  for (int i = 0; i < 9; ++i) o.iterate();
  EXPECT_EQ(o.appearance, 2);
  EXPECT_EQ(o.iteration, 9);
  o.iterate();
  EXPECT_EQ(o.appearance, 0);
  EXPECT_EQ(o.iteration, 0);
}

TEST(DunkCourse, TemplateCountersOutlastAReload) {
  Play p;
  EXPECT_EQ(p.templateOf("dunk_easy_open").appearance, 1);
  p.load("main");
  // Templates belong to the world's resources, not to the scene, so the second opening adds to the
  // count of the first.
  EXPECT_EQ(p.templateOf("dunk_easy_open").appearance, 2);
}

TEST(DunkCourse, TooFewEasySectionsIsLoggedNotACrash) {
  dunktest::DunkWorld d;
  d.world.registerScene("thin", [](eng::World& w) {
    w.createObject("ball");
    auto& gm = w.createObject("obstacleManager").addComponent<gameManager>();
    // One section short of the four the opening needs.
    for (const char* name : {"dunk_easy_open", "dunk_easy_pair", "dunk_spinner_ring"})
      gm.obstacles.emplace_back(w.resources().loadTemplate(name));
  });
  // Has to exist before the load, since the message is logged while the scene starts.
  eng::log::Capture log;
  d.load("thin");
  EXPECT_TRUE(log.contains("needs four difficulty-0 sections"));
  auto* gm = d.find<gameManager>("obstacleManager");
  EXPECT_FALSE(gm->first);
  // Far below any mark. With no sections placed the manager must neither add one nor touch its
  // empty references, so the iteration stays at 4.
  d.world.find("ball")->transform().setPosition({0, -100, 0});
  d.frames(3);
  EXPECT_EQ(gm->iteration, 4);
}

// ---------------------------------------------------------------- the ball and the taps

TEST(DunkBall, TapsKickRightThenAlternate) {
  Play p;
  EXPECT_EQ(p.ball().name, "ball");
  EXPECT_EQ(p.ball().transform().position(), (eng::Vec3{-1, 3.5f, 0}));
  EXPECT_TRUE(p.body().isKinematic());
  auto* bm = p.find<db::BallManager>("BallManager");
  // The first kick goes right at 3.5, later ones alternate between -2 and 2, with 6 upwards each
  // time. After a kick vpower already holds the sideways speed of the next one, hence the opposite
  // sign below.
  const float expected[] = {3.5f, -2, 2, -2, 2};
  for (float x : expected) {
    p.world.input().queuePointerDown(0, {540, 900});
    p.frame();
    // The ball hangs still until the first tap makes its body dynamic.
    EXPECT_TRUE(p.body().isDynamic());
    EXPECT_EQ(p.body().velocity, (eng::Vec2{x, 6})) << x;
    EXPECT_FLOAT_EQ(bm->vpower.x, x > 0 ? -2.0f : 2.0f);
    p.world.input().queuePointerUp(0);
    p.frame();
  }
}

TEST(DunkBall, KeyAndPointerInOneFrameKickTwice) {
  Play p;
  p.world.input().queueKey(eng::Key::Space, true);
  p.world.input().queuePointerDown(0, {540, 900});
  p.frame();
  // Both kicks land in one frame and the second replaces the first: x is -2, not 3.5 - 2, and y is
  // 6, not 12. The next kick is then to the right again.
  EXPECT_EQ(p.body().velocity, (eng::Vec2{-2, 6}));
  EXPECT_FLOAT_EQ(p.find<db::BallManager>("BallManager")->vpower.x, 2);
}

TEST(DunkBall, SpeedIsCappedAtEight) {
  Play p;
  auto* bm = p.find<db::BallManager>("BallManager");
  // No tap has been made, so the body is still kinematic and is switched by hand.
  p.body().bodyType = eng::BodyType2D::Dynamic;
  // The speed is 50, so it is scaled by 8 / 50 = 0.16 to 4.8 and -6.4, which keeps its direction.
  // The second velocity has length 5, under the cap, and must stay exactly as it is.
  p.body().velocity = {30, -40};
  bm->fixedUpdate();
  EXPECT_NEAR(p.body().velocity.x, 4.8f, 1e-5f);
  EXPECT_NEAR(p.body().velocity.y, -6.4f, 1e-5f);
  p.body().velocity = {3, 4};
  bm->fixedUpdate();
  EXPECT_EQ(p.body().velocity, (eng::Vec2{3, 4}));
}

TEST(DunkBall, TheStoredBallIsPlayedAndAnUnknownOneFallsBackToTheFirst) {
  struct Case {
    int stored;
    int played;
    bool warned;
  };
  // 7 is the highest number accepted and 8 the first one past it. Out of range values, negative
  // ones too, play ball 0 and log a warning.
  for (Case c :
       {Case{0, 0, false}, Case{3, 3, false}, Case{7, 7, false}, Case{8, 0, true}, Case{-1, 0, true}}) {
    dunktest::DunkWorld d;
    d.store.setInt("ball", c.stored);
    eng::log::Capture log;
    d.load("main");
    auto* b = d.find<db::ball>("ball");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->number, c.played) << c.stored;
    EXPECT_EQ(log.contains("playing ball 0"), c.warned);
    EXPECT_EQ(d.world.find("ball")->tag, "ball");
  }
}

TEST(DunkBall, BouncesPlayTheBounceSound) {
  Play p;
  auto* b = p.find<db::ball>("ball");
  // An empty collision is enough, because the sound doesn't depend on what the ball hit.
  eng::Collision2D hit;
  b->onCollisionEnter2D(hit);
  EXPECT_TRUE(p.find<eng::AudioSource>("soundManager2")->isPlaying());
}

// ---------------------------------------------------------------- camera and movers

TEST(DunkCamera, FollowsDownFastAndUpSlowly) {
  struct Case {
    float ballY;
    bool top;     // above 0.88 of the screen: 5% toward ball + direction
    bool bottom;  // in the lower half: smoothTime of the way toward ball - 2
  };
  // One ball height for each zone: near the top, in the band between where the camera rests, and
  // in the lower half.
  const Case cases[] = {{6.5f, true, false}, {3, false, false}, {-3, false, true}};
  for (const Case& c : cases) {
    Play p;
    auto* cam = p.find<db::cameraMove>("Main Camera");
    p.ball().transform().setPosition({0, c.ballY, 0});
    // A single step called directly, so the result is exactly one move from the camera's start.
    cam->fixedUpdate();
    // The camera starts at y 0, so its new height is simply the fraction times the target height.
    // For the ball at -3 that is smoothTime * -5.
    const float expected = c.top      ? 0.05f * (c.ballY + cam->direction)
                           : c.bottom ? cam->smoothTime * (c.ballY - 2)
                                      : 0;
    EXPECT_NEAR(p.world.find("Main Camera")->transform().position().y, expected, 1e-4f) << c.ballY;
    EXPECT_FLOAT_EQ(p.world.find("Main Camera")->transform().position().z, -10);
  }
}

TEST(DunkPieces, PingPongMovementRotationAndFollow) {
  // With length 1 the value climbs for one unit and falls for the next, so it repeats every 2: 1.5
  // gives 0.5 and 2.25 gives 0.25.
  for (auto [t, expected] :
       {std::pair{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 0.5f}, {2.0f, 0.0f}, {2.25f, 0.25f}})
    EXPECT_NEAR(db::pingPong(t, 1), expected, 1e-5f) << t;

  dunktest::DunkWorld d;
  d.load("DunkBallMenu");
  eng::GameObject& mover = d.world.createObject("mover");
  // Placed before the first frame, in which the movement takes this as its start and works out the
  // far end: y 2 + 3 = 5.
  mover.transform().setPosition({1, 2, 0});
  auto& m = mover.addComponent<db::movement>();
  m.distance = 3;
  m.y = true;
  eng::GameObject& spinner = d.world.createObject("spinner");
  spinner.addComponent<db::rotation>().speed = 90;
  eng::GameObject& target = d.world.createObject("target");
  target.transform().setPosition({2, 5, 0});
  eng::GameObject& follower = d.world.createObject("follower");
  auto& f = follower.addComponent<db::follow>();
  f.ball = eng::Ref(target);
  f.x = 1;
  f.y = -0.5f;
  d.frame();
  EXPECT_EQ(m.position2, (eng::Vec3{1, 5, 0}));
  // Read after the first frame, so only the following second is measured. The angle stays far
  // below 360, so the difference needs no wrapping.
  float turned = spinner.transform().eulerAngles().z;
  d.seconds(1);
  EXPECT_NEAR(spinner.transform().eulerAngles().z - turned, 90, 0.5f);
  d.seconds(1);
  EXPECT_NEAR(mover.transform().position().y, 5, 0.05f);  // the far end after 2 s
  d.seconds(2);
  EXPECT_NEAR(mover.transform().position().y, 2, 0.05f);  // back after 4 s
  // The target's position plus the offsets: 2 + 1 = 3 and 5 - 0.5 = 4.5.
  EXPECT_EQ(follower.transform().position(), (eng::Vec3{3, 4.5f, 0}));
  // The menu ball has slid to its place after the app's first second.
  EXPECT_NEAR(d.world.find("menuBall")->transform().position().y, 2.6f, 1e-4f);
}

}  // namespace
