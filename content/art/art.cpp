/*
 * Fills a world's resources with painted pictures under the names the catalogs, the interface and
 * the stage use. registerArt opens the disk cache if the world has a folder for one, then goes
 * through slimes, decorations, interface and stage in turn. Each step skips a picture whose name
 * is already taken, builds a key from the values it is painted from, and fetches it through
 * cached(), which tries memory, then disk, then the painter. The memory store is shared by all
 * worlds of the process.
 */
#include "content/art/art.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>

#include "content/art/art_cache.h"
#include "content/art/art_internal.h"
#include "platform/files/data_folder_service.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"

namespace content {

namespace {

// Pictures are painted once per process, or read from the disk cache of an earlier run when
// the world has a cache folder; each world gets its own copy of the pixels (a texture may be
// painted on in play).
struct Painting {
  const art::DiskCache* disk = nullptr;
  // A picture found in memory counts in neither number.
  int fromDisk = 0, painted = 0;
};

// The lock covers only the map, not loading or painting, so two threads may both make the same
// picture; emplace then keeps the first and the later caller copies its own. paint must return a
// picture, since its result is dereferenced.
std::shared_ptr<eng::Texture> cached(Painting& p, const std::string& key,
                                     const std::function<std::shared_ptr<eng::Texture>()>& paint) {
  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<const eng::Texture>> painted;
  std::shared_ptr<const eng::Texture> t;
  {
    std::lock_guard<std::mutex> hold(lock);
    auto it = painted.find(key);
    if (it != painted.end()) t = it->second;
  }
  if (!t && p.disk) {
    t = p.disk->load(key);
    if (t) ++p.fromDisk;
  }
  if (!t) {
    auto fresh = paint();
    ++p.painted;
    if (p.disk) p.disk->store(key, *fresh);
    t = std::move(fresh);
  }
  if (t) {
    std::lock_guard<std::mutex> hold(lock);
    painted.emplace(key, t);
  }
  return std::make_shared<eng::Texture>(*t);
}

// Reads #rrggbb or #rrggbbaa, two digits at a time from index 1, with i / 2 as the channel:
// "#ff8000" gives 255, 128, 0 and keeps alpha at 255. Any other length or a non-hex digit gives no
// colour.
std::optional<eng::Color> parseHex(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  int ch[4] = {0, 0, 0, 255};
  for (size_t i = 1; i + 1 < s.size(); i += 2) {
    int v = 0;
    for (char c : s.substr(i, 2)) {
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + d;
    }
    ch[i / 2] = v;
  }
  return eng::Color::rgb255(ch[0], ch[1], ch[2], ch[3]);
}

// Clamps and rounds each channel to a byte, so 0.97 becomes 247 and kMaterialTint reads
// "f7f7f7ff". Colours that round to the same bytes share a cache key.
std::string hexKey(eng::Color c) {
  char buf[16];
  auto q = [](float v) { return int(eng::clamp01(v) * 255 + 0.5f); };
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", q(c.r), q(c.g), q(c.b), q(c.a));
  return buf;
}

// A media field as the catalogs write it: "name" or {"name": ..., "color": ...}.
struct Named {
  std::string name;
  std::optional<eng::Color> color;
};
// An unreadable colour is dropped but the name is kept; without a text name there is no result at
// all.
std::optional<Named> named(eng::JsonValue item, const char* key) {
  const eng::JsonValue v = item[key];
  if (auto name = v.text()) return Named{*name, std::nullopt};
  if (auto name = v["name"].text()) {
    Named n{*name, std::nullopt};
    if (auto color = v["color"].text()) n.color = parseHex(*color);
    return n;
  }
  return std::nullopt;
}

// The items of a catalog file; no items when the file is absent, damaged or of another shape
// (the catalog loader logs those).
struct CatalogItems {
  eng::JsonDocument doc;
  eng::JsonValue items;  // points into doc
};
CatalogItems catalogArray(eng::Resources& res, const char* file, const char* field) {
  CatalogItems c;
  if (auto text = res.readAssetText(file)) {
    c.doc = eng::JsonDocument::parse(*text);
    c.items = c.doc.root()[field];
  }
  return c;
}

const eng::Color kMaterialTint{0.97f, 0.97f, 0.97f, 1};

void addTexture(eng::Resources& res, const std::string& name, std::shared_ptr<eng::Texture> t) {
  if (!res.get<eng::Texture>(name)) res.add(name, std::move(t));
}
void addSprite(eng::Resources& res, const std::string& name, std::shared_ptr<eng::Texture> t) {
  if (!res.get<eng::Sprite>(name)) res.add(name, eng::Sprite::fromTexture(name, std::move(t)));
}

void slimeTexture(Painting& p, eng::Resources& res, const std::string& name, eng::Color tint) {
  // Tested here as well as in addTexture, because cached() runs before that call and would load or
  // paint for nothing.
  if (res.get<eng::Texture>(name)) return;
  addTexture(res, name,
             cached(p, "tex|" + name + "|" + hexKey(tint), [&] { return art::slimeTexture(name, tint); }));
}

void slimePicture(Painting& p, eng::Resources& res, const std::string& name, const std::string& textureName,
                  eng::Color color) {
  if (res.get<eng::Sprite>(name)) return;
  auto pattern = art::patternOf(textureName);
  addSprite(res, name, cached(p, "slime|" + name + "|" + textureName + "|" + hexKey(color), [&] {
              return art::slimePicture(name, pattern, color, 160);
            }));
}

void registerSlimes(Painting& p, eng::Resources& res) {
  {
    // Kept in a local for the whole loop, since the items point into its document.
    const CatalogItems types = catalogArray(res, "SlimeTypeData", "dataTypes");
    for (eng::JsonValue t : types.items) {
      if (!t.isObject()) continue;
      // The picture takes the sprite's own colour, else the material's, else the near white. The
      // texture uses only its own hint or the near white, not the material's colour.
      eng::Color color = kMaterialTint;
      std::string textureName;
      if (const eng::JsonValue m = t["m_Material"]; m.isObject()) {
        if (auto c = m["color"].text()) color = parseHex(*c).value_or(color);
        if (auto tex = named(m, "texture")) {
          textureName = tex->name;
          slimeTexture(p, res, tex->name, tex->color.value_or(kMaterialTint));
        }
      }
      if (auto sprite = named(t, "m_Sprite"))
        slimePicture(p, res, sprite->name, textureName, sprite->color.value_or(color));
      if (auto piece = named(t, "m_decorationObj"))
        art::registerPiece(res, piece->name, piece->color.value_or(color));
    }
  }
  {
    const CatalogItems items = catalogArray(res, "SlimeType", "itemSlimes");
    for (eng::JsonValue t : items.items) {
      if (!t.isObject()) continue;
      auto tex = named(t, "m_Texture");
      eng::Color color = tex && tex->color ? *tex->color : kMaterialTint;
      if (tex) slimeTexture(p, res, tex->name, color);
      // With no texture to name the pattern, the sprite's own name is used to find it.
      if (auto sprite = named(t, "sprite"))
        slimePicture(p, res, sprite->name, tex ? tex->name : sprite->name, sprite->color.value_or(color));
    }
  }
  // The six looks under their plain names too, for screens that ask for one directly.
  for (const char* word : {"marble", "glitter", "galaxy", "stripes", "speckles", "clouds"})
    slimeTexture(p, res, std::string("tex_") + word, kMaterialTint);
}

void registerDecorations(Painting& p, eng::Resources& res) {
  const CatalogItems items = catalogArray(res, "DecorationsType", "itemDecorations");
  for (eng::JsonValue d : items.items) {
    if (!d.isObject()) continue;
    // The catalog loader skips an item whose name is not a text; its pictures get the plain motif.
    std::string motif = d["m_nameDecoration"].textOr("");
    bool white = d["m_Is_White"].boolOr(false);
    if (auto sprite = named(d, "sprite")) {
      // The white flag beats the catalog's colour. It also adds a "w" to the key, because an
      // unflagged item can be ffffffff too, and the painter receives the flag separately.
      eng::Color c = white ? eng::Color::white() : sprite->color.value_or(eng::Color::white());
      if (!res.get<eng::Sprite>(sprite->name))
        addSprite(res, sprite->name,
                  cached(p, "deco|" + sprite->name + "|" + motif + "|" + hexKey(c) + (white ? "w" : ""),
                         [&] { return art::decorationPicture(sprite->name, motif, c, white, 128); }));
    }
    if (auto tex = named(d, "m_decoration_Texture")) {
      eng::Color c = white ? eng::Color::white() : tex->color.value_or(eng::Color::white());
      if (!res.get<eng::Texture>(tex->name))
        addTexture(res, tex->name,
                   cached(p, "decotex|" + tex->name + "|" + motif + "|" + hexKey(c) + (white ? "w" : ""),
                          [&] { return art::decorationTexture(tex->name, motif, c, white); }));
    }
  }
}

}  // namespace

void registerArt(eng::World& world) {
  eng::Resources& res = world.resources();
  // A folder chosen earlier is kept. This comes first because the steps below read the catalogs
  // from it.
  if (res.assetsDir().empty()) res.setAssetsDir(SLIME_ASSETS_DIR);
  std::optional<art::DiskCache> disk;
  if (auto* folder = world.services().get<eng::DataFolder>(); folder && !folder->cache.empty())
    disk.emplace(folder->cache);
  Painting p{disk ? &*disk : nullptr};
  registerSlimes(p, res);
  registerDecorations(p, res);
  for (const std::string& name : interfaceSpriteNames()) {
    if (res.get<eng::Sprite>(name)) continue;
    auto sprite =
        eng::Sprite::fromTexture(name, cached(p, "ui|" + name, [&] { return art::interfacePicture(name); }));
    // Set after every fetch, since the cache holds only textures and not a sprite's border.
    art::interfaceBorder(name, *sprite);
    res.add(name, sprite);
  }
  for (const std::string& name : art::stageTextureNames()) {
    if (res.get<eng::Texture>(name)) continue;
    auto texture = cached(p, "stage|" + name, [&] { return art::stagePicture(name); });
    res.add(name, texture);
    // The shadow is registered twice, as a texture and as a sprite made from it. If the texture's
    // name was already taken, the loop has moved on and no sprite is added either.
    if (name == art::kStageShadow) {
      auto sprite = eng::Sprite::fromTexture(name, texture);
      sprite->pixelsPerUnit = float(texture->width);  // one world unit across: scaled to the footprint
      res.add(name, sprite);
    }
  }
  // A world served wholly from memory logs nothing.
  if (disk && (p.fromDisk > 0 || p.painted > 0))
    eng::log::info("art: " + std::to_string(p.fromDisk) + " pictures from the cache in " +
                   disk->folder().string() + ", " + std::to_string(p.painted) + " painted");
}

namespace art {

// The returned reference stays valid because map entries do not move and none is erased. The lock
// is held while painting, so each pattern is painted once, and paintPattern must not call back
// into this function: the mutex is not recursive.
const Canvas& patternCanvas(SlimePattern pattern) {
  static std::mutex lock;
  static std::map<SlimePattern, Canvas> painted;
  std::lock_guard<std::mutex> hold(lock);
  auto it = painted.find(pattern);
  if (it == painted.end()) it = painted.emplace(pattern, paintPattern(pattern)).first;
  return it->second;
}

}  // namespace art

}  // namespace content
