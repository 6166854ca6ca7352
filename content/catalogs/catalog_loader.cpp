/*
 * Turns the JSON text of a catalog into the game's record lists and serves those lists to a world
 * as its CatalogSource. A request goes through loadVia to Resources::loadAsset, which hands the
 * text to a parse function; that finds its array with arrayOf and walks it with eachItem. An Item
 * wraps one JSON object: its readers give a fallback instead of throwing and store the first
 * fault, and eachItem keeps the record if no fault was stored. Media names are resolved through
 * the world's Resources while the fields are read, so parsing also works on that shared registry.
 */
#include "content/catalogs/catalog_loader.h"

#include <climits>
#include <optional>

#include "content/catalogs/catalog_media.h"
#include "platform/json/json.h"
#include "platform/log/log.h"

namespace content {

namespace {

// ---- reading one item: the first field that is not right names the reason to skip it ----

class Item {
 public:
  // Meant for a single object: error_ is not cleared by any reader, so the next array element
  // needs a fresh Item.
  Item(eng::Resources& res, eng::JsonValue j) : res_(res), j_(j) {}
  const std::string& error() const { return error_; }
  bool ok() const { return error_.empty(); }

  // Absent and null both read as the empty string, which is a fault only when the field is
  // required.
  std::string text(const char* key, bool required) {
    eng::JsonValue v = field(key);
    if (!v.exists()) {
      if (required) fail(std::string(key) + " is missing");
      return {};
    }
    if (!v.isText()) {
      fail(std::string(key) + " is not a text");
      return {};
    }
    return *v.text();
  }

  // The fallback is returned without a range check, so callers must pass one that suits lo..hi.
  // The default limits keep the final cast to int lossless.
  int integer(const char* key, int fallback, int lo = INT_MIN, int hi = INT_MAX) {
    eng::JsonValue v = field(key);
    if (!v.exists()) return fallback;
    if (!v.isInteger()) {
      fail(std::string(key) + " is not a whole number");
      return fallback;
    }
    // A whole number too big for long long is out of range anyway.
    const long long n = v.integerOr(LLONG_MAX);
    // With limits 0..255, a value of 300 stores "m_red is 300, outside 0..255" and the item is
    // dropped; numbers are not clamped into range.
    if (n < lo || n > hi) {
      fail(std::string(key) + " is " + v.dump() + ", outside " + std::to_string(lo) + ".." +
           std::to_string(hi));
      return fallback;
    }
    return int(n);
  }

  bool boolean(const char* key, bool fallback) {
    eng::JsonValue v = field(key);
    if (!v.exists()) return fallback;
    if (!v.isBoolean()) {
      fail(std::string(key) + " is not true or false");
      return fallback;
    }
    return *v.boolean();
  }

  // Accepts the word or the enum's number. An absent field means gold, while an unknown word falls
  // past both branches to the fault at the end.
  game::SlimeUnlockType unlockType(const char* key) {
    eng::JsonValue v = field(key);
    if (!v.exists()) return game::SlimeUnlockType::gold;
    if (auto s = v.text()) {
      if (*s == "gold") return game::SlimeUnlockType::gold;
      if (*s == "video") return game::SlimeUnlockType::video;
      if (*s == "gem") return game::SlimeUnlockType::gem;
    } else if (auto n = v.integer()) {
      // The cast relies on the enum's values being 0, 1 and 2; reordering SlimeUnlockType would
      // change what numeric catalogs mean.
      if (*n >= 0 && *n <= 2) return game::SlimeUnlockType(int(*n));
    }
    fail(std::string(key) + " is not gold, video or gem");
    return game::SlimeUnlockType::gold;
  }

  std::shared_ptr<eng::Texture> texture(const char* key) { return textureAt(field(key), key); }

  // defaultHint is the colour passed on when the entry gives none of its own. A null result means
  // either no field, which is fine, or a wrong one, which has also been stored as a fault.
  std::shared_ptr<eng::Sprite> sprite(const char* key, std::optional<eng::Color> defaultHint = std::nullopt) {
    eng::JsonValue v = field(key);
    std::string name;
    std::optional<eng::Color> hint = defaultHint;
    if (!named(v, key, name, hint)) return nullptr;
    return resolveSprite(res_, name, hint);
  }

  std::shared_ptr<eng::Material> material(const char* key) {
    eng::JsonValue v = field(key);
    std::string name;
    std::optional<eng::Color> hint;
    if (!named(v, key, name, hint)) return nullptr;
    std::shared_ptr<eng::Texture> tex;
    // A material's texture is drawn near white unless it says otherwise: the colour is the
    // material's.
    if (eng::JsonValue t = v["texture"]; t.exists())
      tex = textureAt(t, "texture", eng::Color{0.97f, 0.97f, 0.97f, 1});
    // The colour comes from the entry if it has one, else from the name, so a material is never
    // resolved without a colour.
    return resolveMaterial(res_, name, hint.value_or(colorForName(name)), std::move(tex));
  }

  eng::Ref templateRef(const char* key) {
    eng::JsonValue v = field(key);
    if (!v.exists()) return {};
    // A value of another type becomes "" here, so it and an empty text end in the same fault.
    std::string name = v.textOr("");
    if (name.empty()) {
      fail(std::string(key) + " is not a template name or null");
      return {};
    }
    return resolveTemplate(res_, name);
  }

  // The colour hint of a media object, when the item has one ("#rrggbb" / "#rrggbbaa").
  static std::optional<eng::Color> parseHex(const std::string& s) {
    // 7 characters are # and three pairs, 9 add a pair for alpha. The length test also keeps s[0]
    // and the pair reads below within the string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    int ch[4] = {0, 0, 0, 255};
    // i steps over pairs and i + 1 skips the #, so i / 2 is the channel. "#ff8000" gives 255, 128,
    // 0 and keeps the preset alpha of 255.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int v = 0;
      for (char c : s.substr(i + 1, 2)) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) return std::nullopt;
        // Shifts the first digit up one hex place: "80" goes 8, then 8 * 16 + 0 = 128.
        v = v * 16 + d;
      }
      ch[i / 2] = v;
    }
    return eng::Color::rgb255(ch[0], ch[1], ch[2], ch[3]);
  }

 private:
  // null and absent are the same: no field.
  eng::JsonValue field(const char* key) const {
    // The readers test exists() alone, so turning null into a missing value here is what makes a
    // null field take its fallback.
    eng::JsonValue v = j_[key];
    return v.isNull() ? eng::JsonValue() : v;
  }
  // Reading goes on after a fault, so later ones arrive here too; keeping the first makes the log
  // name the earliest bad field. The reason must not be empty, as ok() tests for that.
  void fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }

  // A media field: "name" or {"name": ..., "color": ...}. False for none or a wrong shape.
  bool named(eng::JsonValue v, const char* key, std::string& name, std::optional<eng::Color>& hint) {
    // Returns false without a fault, so an optional media field can be left out and the item still
    // kept.
    if (!v.exists()) return false;
    if (v.isText()) {
      name = *v.text();
    } else if (v["name"].isText()) {
      name = *v["name"].text();
      if (eng::JsonValue c = v["color"]; c.exists()) {
        auto parsed = c.isText() ? parseHex(*c.text()) : std::nullopt;
        if (!parsed) {
          fail(std::string(key) + " has a colour that is not #rrggbb or #rrggbbaa");
          return false;
        }
        // Written only when the entry has a colour, so a default the caller put in hint survives
        // otherwise.
        hint = parsed;
      }
    } else {
      fail(std::string(key) + " is not an asset name or {\"name\": ...}");
      return false;
    }
    if (name.empty()) {
      fail(std::string(key) + " has an empty asset name");
      return false;
    }
    return true;
  }

  std::shared_ptr<eng::Texture> textureAt(eng::JsonValue v, const char* key,
                                          std::optional<eng::Color> defaultHint = std::nullopt) {
    std::string name;
    std::optional<eng::Color> hint = defaultHint;
    if (!named(v, key, name, hint)) return nullptr;
    return resolveTexture(res_, name, hint);
  }

  eng::Resources& res_;
  eng::JsonValue j_;
  std::string error_;
};

// The array of a catalog file, or a missing value (logged) when the file is not that shape.
eng::JsonValue arrayOf(const eng::JsonDocument& doc, const char* field, const std::string& resourceName) {
  // Callers loop up to size() without checking, so the missing value returned on failure must
  // count as having no elements.
  if (!doc.ok()) {
    eng::log::warning("catalog '" + resourceName + "': not valid JSON; the catalog is empty");
    return {};
  }
  eng::JsonValue items = doc.root()[field];
  if (!items.isArray()) {
    eng::log::warning("catalog '" + resourceName + "': no \"" + field + "\" array; the catalog is empty");
    return {};
  }
  return items;
}

void skipped(const std::string& resourceName, size_t index, const std::string& why) {
  eng::log::warning("catalog '" + resourceName + "': item " + std::to_string(index) + " skipped: " + why);
}

// Walks the items of the array, building each with `build`; a bad item is skipped.
template <class Record, class Build>
void eachItem(eng::Resources& res, eng::JsonValue items, const std::string& resourceName,
              std::vector<Record>& out, Build build) {
  // Skipped items leave no gap in out: if item 1 of 0..2 is bad, item 2 lands at position 1. The
  // log gives the index in the JSON array, not in the list.
  for (size_t i = 0; i < items.size(); ++i) {
    eng::JsonValue j = items.at(i);
    if (!j.isObject()) {
      skipped(resourceName, i, "not an object");
      continue;
    }
    Item item(res, j);
    Record r = build(item);
    // Tested after build has read the whole record, so media named by a rejected item has already
    // been resolved.
    if (item.ok())
      out.push_back(std::move(r));
    else
      skipped(resourceName, i, item.error());
  }
}

}  // namespace

std::shared_ptr<game::SlimeTypeData> parseSlimeTypeData(eng::Resources& res, const std::string& text,
                                                        const std::string& resourceName) {
  auto out = std::make_shared<game::SlimeTypeData>();
  const eng::JsonDocument root = eng::JsonDocument::parse(text);
  eachItem(res, arrayOf(root, "dataTypes", resourceName), resourceName, out->dataTypes, [](Item& it) {
    game::DataType d;
    d.m_Name = it.text("m_Name", true);
    d.m_Material = it.material("m_Material");
    // Must follow m_Material: without a colour of its own, the sprite takes the colour of the
    // material just resolved.
    d.m_Sprite = it.sprite("m_Sprite", d.m_Material ? std::optional(d.m_Material->color) : std::nullopt);
    d.m_money_Unlock = it.integer("m_money_Unlock", 0, 0);
    d.m_isUnlock = it.boolean("m_isUnlock", false);
    d.m_slimeUnlockType = it.unlockType("m_slimeUnlockType");
    d.m_decorationObj = it.templateRef("m_decorationObj");
    return d;
  });
  return out;
}

std::shared_ptr<game::SlimeType> parseSlimeType(eng::Resources& res, const std::string& text,
                                                const std::string& resourceName) {
  auto out = std::make_shared<game::SlimeType>();
  const eng::JsonDocument root = eng::JsonDocument::parse(text);
  eachItem(res, arrayOf(root, "itemSlimes", resourceName), resourceName, out->itemSlimes, [](Item& it) {
    game::ItemSlime s;
    s.sprite = it.sprite("sprite");
    s.m_nameSlime = it.text("m_nameSlime", true);
    s.m_id = it.text("m_id", false);
    s.m_Texture = it.texture("m_Texture");
    s.m_isUnlock = it.boolean("m_isUnlock", false);
    s.m_MoneyUnlock = it.integer("m_MoneyUnlock", 0, 0);
    return s;
  });
  return out;
}

std::shared_ptr<game::ColorType> parseColorType(eng::Resources& res, const std::string& text,
                                                const std::string& resourceName) {
  auto out = std::make_shared<game::ColorType>();
  const eng::JsonDocument root = eng::JsonDocument::parse(text);
  eachItem(res, arrayOf(root, "itemColors", resourceName), resourceName, out->itemColors, [](Item& it) {
    game::ItemColor c;
    c.m_nameColor = it.text("m_nameColor", true);
    c.m_id = it.text("m_id", false);
    // A channel left out counts as 255, so an entry with none of the three is white.
    c.m_red = it.integer("m_red", 255, 0, 255);
    c.m_green = it.integer("m_green", 255, 0, 255);
    c.m_blue = it.integer("m_blue", 255, 0, 255);
    c.m_isLock = it.boolean("m_isLock", false);
    c.m_Money_Unlock = it.integer("m_Money_Unlock", 0, 0);
    return c;
  });
  return out;
}

std::shared_ptr<game::DecorationsType> parseDecorationsType(eng::Resources& res, const std::string& text,
                                                            const std::string& resourceName) {
  auto out = std::make_shared<game::DecorationsType>();
  const eng::JsonDocument root = eng::JsonDocument::parse(text);
  eachItem(res, arrayOf(root, "itemDecorations", resourceName), resourceName, out->itemDecorations,
           [](Item& it) {
             game::ItemDecoration d;
             d.sprite = it.sprite("sprite");
             d.m_nameDecoration = it.text("m_nameDecoration", true);
             d.m_decoration_Texture = it.texture("m_decoration_Texture");
             d.m_isLock = it.boolean("m_isLock", false);
             d.m_money_unlock = it.integer("m_money_unlock", 0, 0);
             d.m_Is_White = it.boolean("m_Is_White", false);
             return d;
           });
  return out;
}

std::shared_ptr<game::SlimeText> parseSlimeText(eng::Resources& res, const std::string& text,
                                                const std::string& resourceName) {
  auto out = std::make_shared<game::SlimeText>();
  const eng::JsonDocument root = eng::JsonDocument::parse(text);
  const eng::JsonValue sets = arrayOf(root, "m_textSlimeTypes", resourceName);
  for (size_t i = 0; i < sets.size(); ++i) {
    // An element that gives no m_slimeText array still pushes an empty set; dropping it would
    // shift the sets after it down by one. Lines inside a set do close up, since eachItem drops
    // the bad ones.
    const eng::JsonValue set = sets.at(i);
    // A set keeps its place even when broken: the creator picks sets by index.
    game::TextSlimeType entries;
    if (!set["m_slimeText"].isArray()) {
      skipped(resourceName, i, "no \"m_slimeText\" array; the set is empty");
      out->m_textSlimeTypes.push_back(std::move(entries));
      continue;
    }
    eachItem(res, set["m_slimeText"], resourceName + " set " + std::to_string(i), entries.m_slimeText,
             [](Item& it) {
               game::TextTopBot t;
               t.m_Text_Top = it.text("m_Text_Top", false);
               t.m_Text_Bot = it.text("m_Text_Bot", false);
               t.sprite = it.sprite("sprite");
               return t;
             });
    out->m_textSlimeTypes.push_back(std::move(entries));
  }
  return out;
}

// ---- the source ----

namespace {

template <class T>
using Parser = std::shared_ptr<T> (*)(eng::Resources&, const std::string&, const std::string&);

// The lambda holds name and parse by reference, so it is valid only while this call runs.
template <class T>
std::shared_ptr<const T> loadVia(eng::Resources& res, const std::string& name, Parser<T> parse) {
  // A parse that fails still gives an (empty) catalog, which is cached: logged once per world.
  auto got = res.loadAsset<T>(
      name, [&](eng::Resources& r, const std::string& text) { return parse(r, text, name); });
  // Null means loadAsset gave no catalog. The empty one made below is not stored here, so each
  // such call warns and builds another; callers get a non-null pointer either way.
  if (got) return got;
  eng::log::warning("catalog '" + name + "' could not be read; the catalog is empty");
  return std::make_shared<const T>();
}

}  // namespace

std::shared_ptr<const game::SlimeTypeData> JsonCatalogSource::slimeTypeData(const std::string& name) {
  return loadVia<game::SlimeTypeData>(resources_, name, &parseSlimeTypeData);
}
std::shared_ptr<const game::SlimeType> JsonCatalogSource::slimeType(const std::string& name) {
  return loadVia<game::SlimeType>(resources_, name, &parseSlimeType);
}
std::shared_ptr<const game::ColorType> JsonCatalogSource::colorType(const std::string& name) {
  return loadVia<game::ColorType>(resources_, name, &parseColorType);
}
std::shared_ptr<const game::DecorationsType> JsonCatalogSource::decorationsType(const std::string& name) {
  return loadVia<game::DecorationsType>(resources_, name, &parseDecorationsType);
}
std::shared_ptr<const game::SlimeText> JsonCatalogSource::slimeText(const std::string& name) {
  return loadVia<game::SlimeText>(resources_, name, &parseSlimeText);
}

// The source keeps a reference to this world's resources, so it must not be moved to a world that
// outlives this one.
void installCatalogs(eng::World& world) {
  world.services().set<game::CatalogSource>(std::make_unique<JsonCatalogSource>(world.resources()));
}

}  // namespace content
