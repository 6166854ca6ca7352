/*
 * Turns store entries into one compact JSON object, keeping their order and escaping keys the same
 * way as text values.
 */
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

#include "platform/store/key_value_store.h"

namespace eng {

namespace {
std::string jsonString(const std::string& text) {
  // Invalid UTF-8 becomes U+FFFD here; the default handler would throw.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

std::string formatStoreValueJson(const StoreValue& value) {
  if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value)) {
    if (!std::isfinite(*d)) return "null";  // JSON has no infinities; the store never holds them in practice
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, *d);  // shortest text that reads back the same
    std::string s(buf, res.ptr);
    // Keeps a real distinct from an int: 5.0 prints as "5" and becomes "5.0", while "1e+30" stays
    // as it is.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
  }
  return jsonString(std::get<std::string>(value));
}

// No entries give "{}"; a repeated key would be written twice.
std::string formatStoreJson(const std::vector<StoreEntry>& entries) {
  std::string out = "{";
  bool first = true;
  for (const StoreEntry& e : entries) {
    if (!first) out += ",";
    first = false;
    out += jsonString(e.key);
    out += ":";
    out += formatStoreValueJson(e.value);
  }
  out += "}";
  return out;
}

}  // namespace eng
