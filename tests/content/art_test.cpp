// The painted art: what the catalogs resolve to once it is registered first, white pictures for
// recolourable decorations, seamless slime textures, and a look of its own for each pattern.
#include "content/art/art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "platform/render/mesh_renderer.h"
#include "tests/core/core_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Mean colour difference between the left and right columns (and top and bottom rows): small
// when the texture repeats without a seam.
float seam(const eng::Texture& t) {
  float d = 0;
  for (int y = 0; y < t.height; ++y) {
    eng::Color a = t.pixel(0, y), b = t.pixel(t.width - 1, y);
    d += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  for (int x = 0; x < t.width; ++x) {
    eng::Color a = t.pixel(x, 0), b = t.pixel(x, t.height - 1);
    d += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  return d / float(2 * (t.width + t.height));
}

// The same statistic between two columns in the middle, for scale.
float inner(const eng::Texture& t) {
  float d = 0;
  for (int y = 0; y < t.height; ++y) {
    eng::Color a = t.pixel(t.width / 2, y), b = t.pixel(t.width / 2 + 1, y);
    d += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  return d / float(2 * t.height);
}

class ArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { world_ = new coretest::CoreWorld(); }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  static coretest::CoreWorld* world_;
  static eng::World& world() { return world_->world; }
};
coretest::CoreWorld* ArtTest::world_ = nullptr;

TEST_F(ArtTest, CatalogsGetThePaintedMedia) {
  // The game registers its art before the catalogs load, so they hold the painted media.
  auto slimes = game::loadSlimeTypeData(world());
  ASSERT_FALSE(slimes->dataTypes.empty());
  std::set<const eng::Texture*> textures;
  for (auto& t : slimes->dataTypes) {
    ASSERT_TRUE(t.m_Material && t.m_Material->mainTexture) << t.m_Name;
    EXPECT_EQ(t.m_Material->mainTexture->width, 256) << t.m_Name << ": the painted texture, not a stand-in";
    EXPECT_TRUE(t.m_Material->mainTexture->repeat);
    ASSERT_TRUE(t.m_Sprite && t.m_Sprite->texture);
    EXPECT_EQ(t.m_Sprite->texture->width, 160) << t.m_Name << ": its slime picture";
    textures.insert(t.m_Material->mainTexture.get());
  }
  EXPECT_GE(textures.size(), 6u) << "marble, glitter, clouds, speckles, stripes, galaxy";

  // Built-in 3D decorations: a real piece to copy onto the play slimes, a different one per look.
  std::set<size_t> pieceSizes;
  for (auto& t : slimes->dataTypes) {
    const eng::GameObject* piece = t.m_decorationObj.get();
    if (!piece) continue;
    SCOPED_TRACE(t.m_Name);
    auto* filter = piece->getComponent<eng::MeshFilter>();
    auto* renderer = piece->getComponent<eng::MeshRenderer>();
    ASSERT_TRUE(filter && filter->sharedMesh) << "a mesh, not the catalog's empty stand-in";
    ASSERT_TRUE(renderer && renderer->sharedMaterial);
    const eng::Mesh& m = *filter->sharedMesh;
    EXPECT_GE(m.indices.size(), 3u * 40u);
    EXPECT_EQ(m.colors.size(), m.vertices.size());
    EXPECT_LT(m.bounds().extents.length(), 1.0f)
        << "about one unit across, like the default pieces' scale expects";
    pieceSizes.insert(m.vertices.size());
  }
  EXPECT_EQ(pieceSizes.size(), 4u) << "cherry, sprinkles, snowflake and star each their own shape";

  auto creator = game::loadSlimeType(world());
  for (auto& s : creator->itemSlimes) {
    ASSERT_TRUE(s.m_Texture);
    EXPECT_EQ(s.m_Texture->width, 256) << s.m_nameSlime;
  }

  auto decorations = game::loadDecorationsType(world());
  ASSERT_FALSE(decorations->itemDecorations.empty());
  for (auto& d : decorations->itemDecorations) {
    ASSERT_TRUE(d.sprite && d.sprite->texture && d.m_decoration_Texture) << d.m_nameDecoration;
    EXPECT_EQ(d.sprite->texture->width, 128) << d.m_nameDecoration;
    EXPECT_EQ(d.m_decoration_Texture->width, 256) << d.m_nameDecoration;
    if (!d.m_Is_White) continue;
    // Recolourable: every inked pixel is a grey (white with at most a grey edge), mostly white.
    int inked = 0, white = 0;
    for (const eng::Texture* t : {d.sprite->texture.get(), d.m_decoration_Texture.get()})
      for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
          eng::Color c = t->pixel(x, y);
          if (c.a < 0.5f) continue;
          ++inked;
          EXPECT_LT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.06f) << d.m_nameDecoration;
          if (c.r > 0.9f) ++white;
          if (::testing::Test::HasFailure()) return;
        }
    EXPECT_GT(inked, 200) << d.m_nameDecoration;
    EXPECT_GT(white, inked / 2) << d.m_nameDecoration << " is drawn white";
  }
}

TEST_F(ArtTest, SlimeTexturesAreSeamlessAndEachPatternLooksItsOwn) {
  const char* words[] = {"marble", "glitter", "galaxy", "stripes", "speckles", "clouds", "clear", "jelly"};
  std::vector<std::shared_ptr<eng::Texture>> all;
  for (const char* w : words) {
    auto t = content::art::slimeTexture(std::string("tex_") + w, eng::Color::white());
    EXPECT_LT(seam(*t), inner(*t) * 2 + 0.05f) << w;
    all.push_back(t);
  }
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      float diff = 0;
      for (size_t k = 0; k < all[i]->rgba.size(); k += 4)
        diff += std::abs(float(all[i]->rgba[k]) - float(all[j]->rgba[k]));
      EXPECT_GT(diff / float(all[i]->rgba.size() / 4), 4.0f) << words[i] << " vs " << words[j];
    }
}

TEST_F(ArtTest, InterfacePicturesAreRegisteredAndNotEmpty) {
  for (const std::string& name : content::interfaceSpriteNames()) {
    auto s = world().resources().get<eng::Sprite>(name);
    ASSERT_TRUE(s && s->texture) << name;
    int opaque = 0;
    for (size_t k = 3; k < s->texture->rgba.size(); k += 4) opaque += s->texture->rgba[k] > 128;
    EXPECT_GT(opaque, 50) << name;
  }
  EXPECT_TRUE(world().resources().get<eng::Sprite>("coin"));
  EXPECT_TRUE(world().resources().get<eng::Sprite>("gem"));
}

// Damaged designer data paints the plain picture rather than stopping the start.
TEST(ArtDamagedCatalog, AWrongKindOfFieldPaintsWithDefaults) {
  test_support::TempFolder assets;
  std::ofstream(assets / "DecorationsType.json")
      << R"({"itemDecorations": [{"m_nameDecoration": 5, "m_Is_White": "yes", "sprite": "deco_damaged"},)"
      << R"( {"m_nameDecoration": null, "sprite": {"name": "deco_null", "color": 7}}]})";
  std::ofstream(assets / "SlimeTypeData.json") << R"({"dataTypes": [{"m_Material": {"color": 3}}]} trailing)";
  eng::World world;
  world.resources().setAssetsDir(assets.path());
  EXPECT_NO_THROW(content::registerArt(world));
  EXPECT_TRUE(world.resources().get<eng::Sprite>("deco_damaged"));
  EXPECT_TRUE(world.resources().get<eng::Sprite>("deco_null"));
}

}  // namespace
