/*
 * Holds each key with one typed value in a sorted map. A setter replaces both value and type, and
 * the typed getters share one lookup that falls back when the key is absent or the type differs.
 */
#pragma once
// An in-memory store with the same semantics as the SQLite one; for tests of game logic.
#include <map>

#include "platform/store/key_value_store.h"

namespace eng {

class MemoryStore : public KeyValueStore {
 public:
  // True for a value of any type, so a typed getter can still return its fallback for this key.
  bool hasKey(std::string_view key) const override { return values_.count(std::string(key)) != 0; }
  int getInt(std::string_view key, int fallback) const override { return get<int>(key, fallback); }
  double getReal(std::string_view key, double fallback) const override { return get<double>(key, fallback); }
  std::string getText(std::string_view key, std::string_view fallback) const override {
    return get<std::string>(key, std::string(fallback));
  }
  void setInt(std::string_view key, int v) override { values_[std::string(key)] = v; }
  void setReal(std::string_view key, double v) override { values_[std::string(key)] = v; }
  void setText(std::string_view key, std::string_view v) override { values_[std::string(key)] = std::string(v); }
  void deleteKey(std::string_view key) override { values_.erase(std::string(key)); }
  void deleteAll() override { values_.clear(); }
  std::vector<StoreEntry> entries() const override {
    std::vector<StoreEntry> out;
    // The map's order makes the result ascending by key bytes.
    for (auto& [k, v] : values_) out.push_back({k, v});
    return out;
  }

 private:
  template <class T>
  T get(std::string_view key, T fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    // Nothing is converted: after setReal("a", 2.0), getInt("a", 7) returns 7.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
  }
  std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace eng
