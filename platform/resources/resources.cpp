/*
 * Builds templates on demand, lists them by folder and reads asset text from disk. A template's
 * builder runs on its first load, and the resulting root is remembered in its entry for later
 * loads. Unknown templates and unreadable assets log a warning and return an empty result.
 */
#include "platform/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace eng {

void Resources::registerTemplate(std::string name, TemplateBuilder builder) {
  // Registering a name again replaces its builder and forgets the built root, so the next load
  // builds afresh.
  templates_[std::move(name)] = TemplateEntry{std::move(builder), {}};
}

bool Resources::hasTemplate(std::string_view name) const { return templates_.count(std::string(name)) != 0; }

GameObject* Resources::loadTemplate(std::string_view name) {
  auto it = templates_.find(std::string(name));
  if (it == templates_.end()) {
    log::warning("template '" + std::string(name) + "' is not registered");
    return nullptr;
  }
  if (GameObject* built = it->second.built.get()) return built;
  GameObject& root = world_.createTemplateRoot(std::string(name));
  it->second.builder(world_, root);
  it->second.built = Ref(&root);
  return &root;
}

std::vector<std::string> Resources::templateNamesIn(std::string_view folder) const {
  // The slash keeps "balls" from matching "ballsets/red".
  std::string prefix = std::string(folder) + "/";
  std::vector<std::string> out;
  for (auto& [name, entry] : templates_)
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
  // The map has no stable order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::string> Resources::readAssetText(std::string_view name) const {
  std::filesystem::path rel(name);
  // "levels/one" becomes "levels/one.json", while "notes.txt" stays as given.
  if (!rel.has_extension()) rel += ".json";
  // Resource names are plain names from our own code; refuse anything that climbs out.
  for (auto& part : rel)
    if (part == "..") {
      log::warning("asset name '" + std::string(name) + "' leaves the assets folder; refused");
      return std::nullopt;
    }
  std::ifstream in(assetsDir_ / rel, std::ios::binary);
  if (!in) {
    log::warning("asset '" + std::string(name) + "' not found in " + assetsDir_.string());
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace eng
