#include "platform/backend/headless/headless_platform.h"

namespace eng::headless {

HeadlessPlatform::HeadlessPlatform(World& world, int, int) : world_(world) {}

}  // namespace eng::headless
