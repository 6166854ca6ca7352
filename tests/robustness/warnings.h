#pragma once
// The warning lines logged while alive, in order (the info and error lines left out).
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"

namespace robustness {

struct Warnings {
  std::vector<std::string> lines;
  int id;
  Warnings()
      : id(eng::log::addSink([this](eng::log::Level l, std::string_view s) {
          if (l == eng::log::Level::Warning) lines.emplace_back(s);
        })) {}
  ~Warnings() { eng::log::removeSink(id); }
  Warnings(const Warnings&) = delete;
  Warnings& operator=(const Warnings&) = delete;
  bool contains(std::string_view fragment) const {
    for (const std::string& l : lines)
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }
};

}  // namespace robustness
