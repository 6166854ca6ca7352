#pragma once
// The player's persistent key-value store: named int, real and text values. A read of a
// missing key (or of a key holding another type) gives the caller's default. Every write is
// durable before it returns, or, when the disk cannot take it, waits and is tried again (see
// pendingWrites()); reads see it either way.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

using StoreValue = std::variant<int, double, std::string>;

struct StoreEntry {
  std::string key;
  StoreValue value;
  bool operator==(const StoreEntry&) const = default;
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual int getInt(std::string_view key, int fallback = 0) const = 0;
  virtual double getReal(std::string_view key, double fallback = 0) const = 0;
  virtual std::string getText(std::string_view key, std::string_view fallback = "") const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setReal(std::string_view key, double value) = 0;
  virtual void setText(std::string_view key, std::string_view value) = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;
  // Every entry, sorted by key.
  virtual std::vector<StoreEntry> entries() const = 0;

  // Writes that could not be stored yet (a full disk): they are kept, read back as written and
  // tried again. 0 when everything written is stored.
  virtual size_t pendingWrites() const { return 0; }
  // Tries the waiting writes again when the last try is long enough ago; cheap when none waits.
  // The game calls it once a frame (StoreRetrySystem).
  virtual void retryPendingWrites() {}
};

// The store format tools read: one JSON object on one line, key -> value; ints as JSON
// integers, reals always with a decimal point or exponent, texts as JSON strings.
std::string formatStoreJson(const std::vector<StoreEntry>& entries);
// One value in that format (what `store get` prints).
std::string formatStoreValueJson(const StoreValue& value);

}  // namespace eng
