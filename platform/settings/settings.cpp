/*
 * Loads named settings from JSON text, lays NAME=VALUE overrides over them and converts a value
 * only when it is read. Each entry keeps the type it arrived with in one map, and an override
 * always arrives as text. Overrides go onto the object that loading returns, since a later write
 * to a name replaces the earlier one. The typed getters share one path: look the name up, return
 * the fallback silently if it is absent, try the stored types that can convert, else log a warning
 * and return the fallback.
 */
#include "platform/settings/settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/log/log.h"

namespace eng {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

template <class T>
bool parseWhole(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') ++first;  // from_chars takes no plus sign; people write one
  auto [ptr, ec] = std::from_chars(first, last, out);
  // Requiring ptr to reach the end rejects trailing characters: "512" parses, "512px" stops at 'p'
  // and fails. Leading spaces fail too, as from_chars skips none.
  return ec == std::errc() && ptr == last;
}

void warnType(std::string_view name, const Settings::Value& v, const char* wanted) {
  std::string shown =
      std::holds_alternative<std::string>(v) ? "'" + std::get<std::string>(v) + "'" : "a number";
  if (std::holds_alternative<bool>(v)) shown = "a true/false value";
  log::warning("setting '" + std::string(name) + "' is " + shown + ", not " + wanted +
               "; using the default (fix it in assets/settings.json or the --setting option)");
}

}  // namespace

Settings Settings::loadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::warning("settings file " + file.string() + " not found; every setting takes its default");
    return {};
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return fromJson(ss.str(), file.string());
}

Settings Settings::fromJson(std::string_view json, std::string_view origin) {
  Settings s;
  // With exceptions off, bad syntax gives a discarded value, which the next check handles together
  // with a top level that is not an object.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::warning("settings in " + std::string(origin) +
                 " are not a JSON object of name -> value; every setting takes its default");
    return s;
  }
  for (auto& [name, v] : doc.items()) {
    if (v.is_string()) {
      s.set(name, v.get<std::string>());
    } else if (v.is_boolean()) {
      s.set(name, v.get<bool>());
    } else if (v.is_number_integer()) {
      // Unsigned values above int64 range read as reals rather than wrapping.
      if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        s.set(name, v.get<double>());
      else
        s.set(name, v.get<int64_t>());
    } else if (v.is_number_float()) {
      s.set(name, v.get<double>());
    } else {
      log::warning("setting '" + name + "' in " + std::string(origin) +
                   " is not text, a number or true/false; skipped");
    }
  }
  return s;
}

bool Settings::applyOverride(std::string_view nameEqualsValue, std::string* error) {
  // Splits at the first '=', so "a=b=c" sets "a" to "b=c", and "a=" stores empty text.
  size_t eq = nameEqualsValue.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    if (error) *error = "--setting takes NAME=VALUE (got '" + std::string(nameEqualsValue) + "')";
    return false;
  }
  set(std::string(nameEqualsValue.substr(0, eq)), std::string(nameEqualsValue.substr(eq + 1)));
  return true;
}

// The pointer refers into the map, so a later set of the same name changes the value it points to.
const Settings::Value* Settings::find(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

std::string Settings::getText(std::string_view name, std::string_view fallback) const {
  const Value* v = find(name);
  if (!v) return std::string(fallback);
  if (auto* s = std::get_if<std::string>(v)) return *s;
  if (auto* i = std::get_if<int64_t>(v)) return std::to_string(*i);
  if (auto* b = std::get_if<bool>(v)) return *b ? "true" : "false";
  // Only double is left here, so std::get cannot throw. dump keeps a real recognisable: 2.0 reads
  // as "2.0".
  return nlohmann::json(std::get<double>(*v)).dump();
}

int Settings::getInt(std::string_view name, int fallback) const {
  const Value* v = find(name);
  if (!v) return fallback;
  int64_t wide = 0;
  bool ok = false;
  if (auto* i = std::get_if<int64_t>(v)) {
    wide = *i;
    ok = true;
  } else if (auto* d = std::get_if<double>(v)) {
    // Accepts 512.0 but not 1.5. The 9.0e18 bound lies inside the int64 range, so the cast below
    // is defined.
    ok = std::isfinite(*d) && std::trunc(*d) == *d && std::abs(*d) < 9.0e18;
    if (ok) wide = int64_t(*d);
  } else if (auto* s = std::get_if<std::string>(v)) {
    ok = parseWhole(*s, wide);
  }
  // Checked in 64 bits before narrowing: 3000000000 falls through to the warning instead of
  // wrapping.
  if (ok && wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max())
    return int(wide);
  warnType(name, *v, "a whole number in int range");
  return fallback;
}

double Settings::getReal(std::string_view name, double fallback) const {
  const Value* v = find(name);
  if (!v) return fallback;
  if (auto* d = std::get_if<double>(v)) return *d;
  if (auto* i = std::get_if<int64_t>(v)) return double(*i);
  if (auto* s = std::get_if<std::string>(v)) {
    double d = 0;
    // from_chars also accepts "inf" and "nan", so text must pass the finite check.
    if (parseWhole(*s, d) && std::isfinite(d)) return d;
  }
  warnType(name, *v, "a number");
  return fallback;
}

bool Settings::getBool(std::string_view name, bool fallback) const {
  const Value* v = find(name);
  if (!v) return fallback;
  if (auto* b = std::get_if<bool>(v)) return *b;
  if (auto* i = std::get_if<int64_t>(v)) {
    // Other integers, such as 2, drop through to the warning.
    if (*i == 0 || *i == 1) return *i == 1;
  } else if (auto* s = std::get_if<std::string>(v)) {
    std::string t = lower(*s);
    if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
    if (t == "false" || t == "0" || t == "no" || t == "off") return false;
  }
  warnType(name, *v, "true or false");
  return fallback;
}

// Names come out sorted, following the map's key order.
std::vector<std::string> Settings::names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : values_) out.push_back(k);
  return out;
}

}  // namespace eng
