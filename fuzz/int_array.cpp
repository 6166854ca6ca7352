// The Base64 int array as stored (the dunk ball shop's owned balls): any text either loads as
// an array that stores back to the same numbers, or is refused with an empty array and the
// stored value left as it was.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "minigames/dunk_ball/array_store.h"

using game::DunkBall::ArrayStore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  fuzz::StoreWorld w;
  w.store.setText("owned", text);

  std::vector<int> direct;
  const bool ok = ArrayStore::decodeIntArray("owned", text, direct);
  const std::vector<int> loaded = ArrayStore::GetIntArray(w.world, "owned", 5, 3);
  fuzz::check(loaded == direct, "the store read and the conversion agree");
  fuzz::check(w.store.getText("owned", "") == text, "reading never rewrites the stored value");
  if (!ok) {
    fuzz::check(direct.empty(), "a refused text gives an empty array");
    return 0;
  }
  // 1 kind byte + 4 per element, Base64 in groups of four characters.
  fuzz::check(text.size() == (1 + 4 * direct.size() + 2) / 3 * 4, "the text length fits the element count");
  const std::string again = ArrayStore::encodeIntArray(direct);
  std::vector<int> reread;
  fuzz::check(ArrayStore::decodeIntArray("owned", again, reread) && reread == direct,
              "what was read stores back to the same numbers");
  ArrayStore::SetIntArray(w.world, "owned", direct);
  fuzz::check(ArrayStore::GetIntArray(w.world, "owned") == direct, "the round trip through the store");
  return 0;
}
