#pragma once
// What the ad service's tests read back: the handler lines it writes for the SDK's events.
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace adstest {

// The handler lines of the ad service, in the order they were written.
inline std::vector<std::string> adLines(const eng::log::Capture& capture) {
  std::vector<std::string> out;
  for (const std::string& l : capture.lines())
    if (l.rfind("Handle", 0) == 0) out.push_back(l);
  return out;
}

}  // namespace adstest
