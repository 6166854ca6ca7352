#include "content/art/art.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "content/art/art_cache.h"
#include "content/art/art_internal.h"
#include "platform/files/data_folder_service.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"

namespace content {

namespace {

using nlohmann::json;

// Pictures are painted once per process, or read from the disk cache of an earlier run when
// the world has a cache folder; each world gets its own copy of the pixels (a texture may be
// painted on in play).
struct Painting {
  const art::DiskCache* disk = nullptr;
  int fromDisk = 0, painted = 0;
};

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
std::optional<Named> named(const json& item, const char* key) {
  auto it = item.find(key);
  if (it == item.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return Named{it->get<std::string>(), std::nullopt};
  if (it->is_object() && it->contains("name") && (*it)["name"].is_string()) {
    Named n{(*it)["name"].get<std::string>(), std::nullopt};
    if (it->contains("color") && (*it)["color"].is_string())
      n.color = parseHex((*it)["color"].get<std::string>());
    return n;
  }
  return std::nullopt;
}

const json* catalogArray(eng::Resources& res, const char* file, const char* field) {
  static thread_local json doc;
  auto text = res.readAssetText(file);
  if (!text) return nullptr;
  doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains(field) || !doc[field].is_array())
    return nullptr;
  return &doc[field];
}

const eng::Color kMaterialTint{0.97f, 0.97f, 0.97f, 1};

void addTexture(eng::Resources& res, const std::string& name, std::shared_ptr<eng::Texture> t) {
  if (!res.get<eng::Texture>(name)) res.add(name, std::move(t));
}
void addSprite(eng::Resources& res, const std::string& name, std::shared_ptr<eng::Texture> t) {
  if (!res.get<eng::Sprite>(name)) res.add(name, eng::Sprite::fromTexture(name, std::move(t)));
}

void slimeTexture(Painting& p, eng::Resources& res, const std::string& name, eng::Color tint) {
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
  if (const json* types = catalogArray(res, "SlimeTypeData", "dataTypes")) {
    for (const json& t : *types) {
      if (!t.is_object()) continue;
      eng::Color color = kMaterialTint;
      std::string textureName;
      if (auto m = t.find("m_Material"); m != t.end() && m->is_object()) {
        if (auto c = m->find("color"); c != m->end() && c->is_string())
          color = parseHex(c->get<std::string>()).value_or(color);
        if (auto tex = named(*m, "texture")) {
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
  if (const json* items = catalogArray(res, "SlimeType", "itemSlimes")) {
    for (const json& t : *items) {
      if (!t.is_object()) continue;
      auto tex = named(t, "m_Texture");
      eng::Color color = tex && tex->color ? *tex->color : kMaterialTint;
      if (tex) slimeTexture(p, res, tex->name, color);
      if (auto sprite = named(t, "sprite"))
        slimePicture(p, res, sprite->name, tex ? tex->name : sprite->name, sprite->color.value_or(color));
    }
  }
  // The six looks under their plain names too, for screens that ask for one directly.
  for (const char* word : {"marble", "glitter", "galaxy", "stripes", "speckles", "clouds"})
    slimeTexture(p, res, std::string("tex_") + word, kMaterialTint);
}

void registerDecorations(Painting& p, eng::Resources& res) {
  const json* items = catalogArray(res, "DecorationsType", "itemDecorations");
  if (!items) return;
  for (const json& d : *items) {
    if (!d.is_object()) continue;
    std::string motif = d.value("m_nameDecoration", std::string());
    bool white = d.contains("m_Is_White") && d["m_Is_White"].is_boolean() && d["m_Is_White"].get<bool>();
    if (auto sprite = named(d, "sprite")) {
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
    art::interfaceBorder(name, *sprite);
    res.add(name, sprite);
  }
  if (disk && (p.fromDisk > 0 || p.painted > 0))
    eng::log::info("art: " + std::to_string(p.fromDisk) + " pictures from the cache in " +
                   disk->folder().string() + ", " + std::to_string(p.painted) + " painted");
}

namespace art {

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
