#include <nlohmann/json.hpp>

#include <cmath>
#include <charconv>

#include "platform/store/key_value_store.h"

namespace eng {

std::string formatStoreJson(const std::vector<StoreEntry>& entries) {
  std::string out = "{";
  bool first = true;
  for (const StoreEntry& e : entries) {
    if (!first) out += ",";
    first = false;
    out += nlohmann::json(e.key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += ":";
    if (auto* i = std::get_if<int>(&e.value)) {
      out += std::to_string(*i);
    } else if (auto* d = std::get_if<double>(&e.value)) {
      if (!std::isfinite(*d)) {
        out += "null";  // JSON has no infinities; the store never holds them in practice
      } else {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, *d);  // shortest text that reads back the same
        std::string s(buf, res.ptr);
        if (s.find_first_of(".eE") == std::string::npos) s += ".0";
        out += s;
      }
    } else {
      out += nlohmann::json(std::get<std::string>(e.value))
                 .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
  }
  out += "}";
  return out;
}

}  // namespace eng
