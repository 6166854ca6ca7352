#pragma once
// The resource registry: templates and scenes by name, and the designer assets that ship in
// assets/ loaded by resource name.
//
// Templates are registered as builder functions; the first load builds the template once into
// objects kept outside every scene (never updated), and every later use copies it with
// World::instantiate. Named media (sprites, textures, materials, sounds, fonts) are shared
// read-only objects registered by the content code under their asset names.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/handle.h"

namespace eng {

class World;
class GameObject;

using TemplateBuilder = std::function<void(World&, GameObject& root)>;

class Resources {
 public:
  explicit Resources(World& world) : world_(world) {}

  // ---- templates ----
  void registerTemplate(std::string name, TemplateBuilder builder);
  bool hasTemplate(std::string_view name) const;
  // The built template (built on first use), or null with a log line when unknown.
  GameObject* loadTemplate(std::string_view name);
  // The registered template names that start with `folder` + "/" (a resource folder such as
  // "balls"), sorted by name.
  std::vector<std::string> templateNamesIn(std::string_view folder) const;

  // ---- designer assets: files under the assets folder ----
  void setAssetsDir(std::filesystem::path dir) { assetsDir_ = std::move(dir); }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  // Text of "<assets>/<name>.json" (or the exact relative path when it has an extension).
  std::optional<std::string> readAssetText(std::string_view name) const;

  // ---- named shared media, by type ----
  template <class T>
  void add(const std::string& name, std::shared_ptr<T> item) {
    media_[typeid(T)][name] = std::move(item);
  }
  template <class T>
  std::shared_ptr<T> get(const std::string& name) const {
    auto t = media_.find(typeid(T));
    if (t == media_.end()) return nullptr;
    auto it = t->second.find(name);
    return it == t->second.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  template <class T>
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    auto t = media_.find(typeid(T));
    if (t != media_.end())
      for (auto& [n, v] : t->second) out.push_back(n);
    return out;
  }

  // Cached parsed assets (catalogs): parsed once per world by the given parser.
  template <class T>
  std::shared_ptr<const T> loadAsset(const std::string& name,
                                     const std::function<std::shared_ptr<T>(Resources&, const std::string&)>& parse) {
    auto key = std::make_pair(std::type_index(typeid(T)), name);
    for (auto& [k, v] : assets_)
      if (k == key) return std::static_pointer_cast<const T>(v);
    auto text = readAssetText(name);
    if (!text) return nullptr;
    std::shared_ptr<T> parsed = parse(*this, *text);
    if (parsed) assets_.push_back({key, parsed});
    return parsed;
  }

 private:
  World& world_;
  struct TemplateEntry {
    TemplateBuilder builder;
    Ref built;
  };
  std::unordered_map<std::string, TemplateEntry> templates_;
  std::filesystem::path assetsDir_;
  std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<void>>> media_;
  std::vector<std::pair<std::pair<std::type_index, std::string>, std::shared_ptr<void>>> assets_;
};

}  // namespace eng
