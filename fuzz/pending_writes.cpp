// The file that keeps the save's waiting writes across a kill (platform/store/pending_writes.h):
// any text is refused with a reason or read as writes, and writes read back as written.
#include <cmath>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/store/pending_writes.h"

namespace {

bool sameValue(const eng::StoreValue& a, const eng::StoreValue& b) {
  const double* x = std::get_if<double>(&a);
  const double* y = std::get_if<double>(&b);
  // A real that is not a number is written as null and read back as NaN.
  if (x && y && !std::isfinite(*x)) return !std::isfinite(*y);
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  const std::filesystem::path save = "/data/slimetoy/save.db";
  std::string why;
  auto writes = eng::parsePendingWrites(text, save, &why);
  if (!writes) {
    fuzz::check(!why.empty(), "a refused file says why");
    return 0;
  }
  const std::string again = eng::formatPendingWrites(*writes, save);
  auto back = eng::parsePendingWrites(again, save, &why);
  fuzz::check(back.has_value(), "a written file reads back");
  fuzz::check(back->cleared == writes->cleared, "the deletion of every key reads back");
  fuzz::check(back->changes.size() == writes->changes.size(), "every change reads back");
  for (const auto& [key, value] : writes->changes) {
    const std::optional<eng::StoreValue>* other = back->find(key);
    fuzz::check(other != nullptr, "every key reads back");
    fuzz::check(value.has_value() == other->has_value(), "a deletion stays a deletion");
    if (value) fuzz::check(sameValue(*value, **other), "every value reads back");
  }
  fuzz::check(eng::parsePendingWrites(again, "/elsewhere/save.db", &why) == std::nullopt,
              "another save's file is refused");
  return 0;
}
