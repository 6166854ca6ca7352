// The play slime: start-up shows the shape GameMng names, the shape button swaps and resets,
// a look applies to both slimes (material, 3D pieces or 2D pictures, tints), and putting the
// slime away empties the topping holder.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "play/mesh_deformer.h"
#include "play/slime_sellect.h"
#include "tests/play/play_fixture.h"

namespace {

constexpr int kPictures = 8;  // the main scene's slimes carry eight decoration pictures each

// The game's "Slime" object with the two play slimes and the topping holder, started with the
// shape the game manager names; three toppings from the real template sit in the holder.
struct SlimeWorld : playtest::PlayWorld {
  // Handles to the slime object and its topping holder, taken after start-up.
  eng::Ref root, holder;
  game::SlimeSellect* sellect = nullptr;

  // The shape has to be set before startHome(), because start-up is what decides which of the two
  // slimes is shown. The references are read only afterwards, once the scene exists.
  explicit SlimeWorld(game::NowSlime shape = game::NowSlime::Sphere) {
    gameMng().m_TypeSlime_Now = shape;
    startHome();  // start-up
    sellect = &slime();
    root = sellect->gameObject();
    holder = sellect->_CoinGem;
    // Switched on explicitly, so the holder has visible toppings for the put-away test to clear.
    for (int i = 0; i < 3; ++i) world.instantiate(*input().m_3D_Gold_Gem, holder.get()).setActive(true);
  }
  eng::GameObject& plane() { return *sellect->m_Slime_Plane.get(); }
  eng::GameObject& sphere() { return *sellect->m_Slime_Sphere.get(); }
};

TEST(SlimeSellectTest, StartUpShowsTheShapeGameMngNames) {
  // A new world for each shape, since the choice is made once at start-up. Running both shapes
  // shows that the scene's own initial state does not decide the result.
  for (game::NowSlime shape : {game::NowSlime::Sphere, game::NowSlime::Plane}) {
    SlimeWorld w(shape);
    EXPECT_EQ(w.sellect->gameMng.get(), &w.gameMng());
    EXPECT_EQ(w.holder.get(), &w.toppingHolder()) << "the touch input's holder";
    EXPECT_EQ(w.plane().name, "Slime_Plane");
    EXPECT_EQ(w.sphere().name, "Slime_Sphere");
    EXPECT_EQ(w.plane().activeSelf(), shape == game::NowSlime::Plane);
    EXPECT_EQ(w.sphere().activeSelf(), shape == game::NowSlime::Sphere);
  }
}

// Changing the shape and resetting the places are separate calls, made here in the order change,
// then reset. After two rounds the shape must be the first one again and both slimes must be at
// their rest places.
TEST(SlimeSellectTest, TheShapeButtonTwiceReturnsToTheFirstShapeAtTheResetPlaces) {
  SlimeWorld w;
  // One slime is moved and the other is turned, so the reset has to repair both position and
  // rotation, and has to reach the hidden slime too.
  w.plane().transform().localPosition = {5, 5, 5};
  w.sphere().transform().setLocalEulerAngles({10, 20, 30});
  w.sellect->Func_Change_Type_Slime();
  w.sellect->Func_Reset_Slime();
  EXPECT_EQ(w.gameMng().m_TypeSlime_Now, game::NowSlime::Plane);
  EXPECT_TRUE(w.plane().activeSelf());
  EXPECT_FALSE(w.sphere().activeSelf());
  w.sellect->Func_Change_Type_Slime();
  w.sellect->Func_Reset_Slime();
  EXPECT_EQ(w.gameMng().m_TypeSlime_Now, game::NowSlime::Sphere);
  EXPECT_FALSE(w.plane().activeSelf());
  EXPECT_TRUE(w.sphere().activeSelf());
  EXPECT_EQ(w.plane().transform().localPosition, (eng::Vec3{0, -0.39f, 2.84f}));
  // Turned -90 degrees about x: its up faces the camera (-z).
  EXPECT_LT(eng::distance(w.plane().transform().localRotation * eng::Vec3{0, 1, 0}, {0, 0, -1}), 1e-4f);
  EXPECT_LT(eng::distance(w.plane().transform().localRotation * eng::Vec3{1, 0, 0}, {1, 0, 0}), 1e-4f);
  EXPECT_EQ(w.sphere().transform().localPosition, (eng::Vec3{0, 0, 0}));
  EXPECT_LT(eng::Vec3(w.sphere().transform().localEulerAngles()).length(), 0.01f);
}

// Goes from pieces back to pictures, checking both slimes each time, because the hidden one must
// be ready when the shape button brings it up.
TEST(SlimeSellectTest, A3DDecorationThenNoneShowsThePicturesAgain) {
  SlimeWorld w;
  // Hidden first, so the check that applying a look shows the slime cannot pass on the start-up
  // state.
  w.root.get()->setActive(false);
  auto mat = std::make_shared<eng::Material>();
  auto pieceMesh = eng::shapes::box();
  auto pieceMat = std::make_shared<eng::Material>();
  // Registers a minimal template, one mesh and one material, whose shared pointers can be
  // recognised on the slime's pieces afterwards.
  w.world.resources().registerTemplate("Star", [&](eng::World&, eng::GameObject& r) {
    r.addComponent<eng::MeshFilter>(pieceMesh);
    r.addComponent<eng::MeshRenderer>(pieceMat);
  });
  w.sellect->Func_Change_Materials(mat, w.world.resources().loadTemplate("Star"));
  EXPECT_TRUE(w.root.get()->activeSelf()) << "playing a slime shows it";
  for (eng::GameObject* s : {&w.plane(), &w.sphere()}) {
    EXPECT_EQ(s->getComponent<eng::MeshRenderer>()->sharedMaterial, mat);
    // Child 0 of a slime holds the flat pictures and child 1 the 3D pieces; exactly one of the two
    // groups is shown.
    EXPECT_FALSE(s->child(0)->activeSelf());
    EXPECT_TRUE(s->child(1)->activeSelf());
    for (size_t i = 0; i < s->child(1)->childCount(); ++i) {
      eng::GameObject& p = *s->child(1)->child(i);
      // The pieces that already belong to the slime take over the template's mesh and material.
      // Comparing the shared pointers shows that they use the same assets.
      EXPECT_EQ(p.getComponent<eng::MeshFilter>()->sharedMesh, pieceMesh);
      EXPECT_EQ(p.getComponent<eng::MeshRenderer>()->sharedMaterial, pieceMat);
    }
  }
  auto mat2 = std::make_shared<eng::Material>();
  // An empty reference means no 3D decoration, so the groups swap back while the new material is
  // still applied.
  w.sellect->Func_Change_Materials(mat2, eng::Ref());
  for (eng::GameObject* s : {&w.plane(), &w.sphere()}) {
    EXPECT_EQ(s->getComponent<eng::MeshRenderer>()->sharedMaterial, mat2);
    EXPECT_TRUE(s->child(0)->activeSelf());
    EXPECT_FALSE(s->child(1)->activeSelf());
  }
}

TEST(SlimeSellectTest, AColourListTintsEachPictureWithOneOfItsColoursAndNoneMakesThemWhite) {
  SlimeWorld w;
  auto sprite = eng::Sprite::fromTexture("Heart", eng::Texture::make("Heart", 8, 8));
  // Three different colours, none of them white, so the later return to white cannot be confused
  // with a leftover tint.
  const eng::Color a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 1, 1};
  game::Color_Decoration_List list(a, b, c);
  w.sellect->Func_Change_Decoration(sprite, &list);
  for (eng::GameObject* s : {&w.plane(), &w.sphere()}) {
    auto* d = s->getComponent<game::MeshDeformer>();
    // Checked before the loop, so the loop is known to look at eight pictures on each slime.
    ASSERT_EQ(d->m_list_Toppings.size(), size_t(kPictures));
    for (const game::Topping& t : d->m_list_Toppings) {
      eng::SpriteRenderer* r = t.m_sprite.get();
      EXPECT_EQ(r->sprite, sprite);
      EXPECT_TRUE(r->color == a || r->color == b || r->color == c);
    }
  }
  // A null list means no tint. White has to be written again here, because the renderers still
  // carry the colours from the call above.
  w.sellect->Func_Change_Decoration(sprite, nullptr);
  for (eng::GameObject* s : {&w.plane(), &w.sphere()})
    for (const game::Topping& t : s->getComponent<game::MeshDeformer>()->m_list_Toppings)
      EXPECT_EQ(t.m_sprite.get()->color, eng::Color::white());

  // Switches the renderers off on both slimes, not just on the shape being shown.
  w.sellect->Func_Enable_Or_Disable_Topping(false);
  for (eng::GameObject* s : {&w.plane(), &w.sphere()})
    for (const game::Topping& t : s->getComponent<game::MeshDeformer>()->m_list_Toppings)
      EXPECT_FALSE(t.m_sprite.get()->enabled());
}

// The toppings are expected to be switched off one by one, not merely hidden with their parent.
TEST(SlimeSellectTest, PuttingTheSlimeAwayEmptiesTheToppingHolder) {
  SlimeWorld w;
  eng::GameObject& holder = *w.holder.get();
  EXPECT_TRUE(holder.activeSelf());
  w.root.get()->setActive(false);
  // activeSelf reads the object's own switch, so this needs the holder itself to be turned off;
  // hiding a parent would not be enough.
  EXPECT_FALSE(holder.activeSelf());
  for (size_t i = 0; i < holder.childCount(); ++i) EXPECT_FALSE(holder.child(i)->activeSelf());
  // Showing the slime turns the holder on again. Had the toppings kept their own switches on, the
  // old ones would reappear here.
  w.root.get()->setActive(true);
  EXPECT_TRUE(holder.activeSelf()) << "shown with the slime";
  for (size_t i = 0; i < holder.childCount(); ++i)
    EXPECT_FALSE(holder.child(i)->activeSelf()) << "toppings stay gone";
}

}  // namespace
