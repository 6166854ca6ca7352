#pragma once
// The game's build settings: a flat JSON object in assets/settings.json (name -> text, number or
// true/false), with command-line overrides (`--setting NAME=VALUE`) laid over it.
//
// Reads never fail: a missing name, or a value that does not read as the asked type, gives the
// caller's default (the second case with a log line, since it is a typo in the file or on the
// command line). Override values arrive as text and are read as whatever type is asked for, so
// `--setting paint_texture_size=512` works with getInt although the text was never typed.
//
// Registered once per world as a service:
//   world.services().set<eng::Settings>(std::make_unique<eng::Settings>(...));
//   world.services().require<eng::Settings>().getInt("paint_texture_size", 1024)
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class Settings {
 public:
  // Text as written in the file or on the command line; integers, reals and bools from JSON.
  using Value = std::variant<std::string, int64_t, double, bool>;

  Settings() = default;

  // Reads the JSON object in `file`. A missing or malformed file (or one whose top level is not
  // an object) leaves the settings empty, so every read gives its default; one log line says why.
  // Entries that are not text, numbers or bools (arrays, objects, null) are skipped with a line.
  static Settings loadFile(const std::filesystem::path& file);
  // The same from text; `origin` names the source in log lines.
  static Settings fromJson(std::string_view json, std::string_view origin);

  // "NAME=VALUE" from the command line; the value may be empty and may contain '='. Returns
  // false with `error` set when there is no '=' or the name is empty.
  bool applyOverride(std::string_view nameEqualsValue, std::string* error = nullptr);
  void set(std::string name, Value value) { values_[std::move(name)] = std::move(value); }

  bool has(std::string_view name) const { return values_.find(name) != values_.end(); }
  // Text reads any value: numbers and bools as their JSON text.
  std::string getText(std::string_view name, std::string_view fallback = "") const;
  int getInt(std::string_view name, int fallback = 0) const;
  double getReal(std::string_view name, double fallback = 0) const;
  // true/false, 1/0 (numbers or text), "true"/"false"/"yes"/"no"/"on"/"off" in any case.
  bool getBool(std::string_view name, bool fallback = false) const;

  std::vector<std::string> names() const;

 private:
  const Value* find(std::string_view name) const;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace eng
