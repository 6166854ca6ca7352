#pragma once
// Reading JSON documents: asset catalogs, designer lists, anything stored as JSON text.
//
//   JsonDocument doc = JsonDocument::parse(text);      // never throws
//   if (!doc.ok()) log::warning("bad file: " + doc.error());
//   for (JsonValue item : doc.root()["items"]) {          // no elements unless it is an array
//     std::string name = item["name"].textOr("");        // a default for any other kind
//     std::optional<long long> price = item["price"].integer();
//   }
//
// A JsonValue is a read-only view into its document: keep the document alive while you use
// it. Asking a value for something it is not is never an error: a missing key, an index past
// the end or a key of a non-object gives a missing value (exists() is false), typed reads give
// nothing or the default. Whole numbers and fractions are told apart as written ("2" is a whole
// number, "2.0" is not).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class JsonValue {
 public:
  enum class Kind { Missing, Null, Boolean, Integer, Number, Text, Array, Object };

  JsonValue() = default;  // missing

  Kind kind() const;
  bool exists() const { return node_ != nullptr; }
  bool isNull() const { return kind() == Kind::Null; }
  bool isBoolean() const { return kind() == Kind::Boolean; }
  bool isInteger() const { return kind() == Kind::Integer; }  // a whole number, of any size
  bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Number; }
  bool isText() const { return kind() == Kind::Text; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isObject() const { return kind() == Kind::Object; }

  // Typed reads: nothing for a value of another kind.
  std::optional<bool> boolean() const;
  std::optional<long long> integer() const;  // whole numbers that fit a long long
  std::optional<double> number() const;      // any number
  std::optional<std::string> text() const;

  bool boolOr(bool fallback) const { return boolean().value_or(fallback); }
  long long integerOr(long long fallback) const { return integer().value_or(fallback); }
  double numberOr(double fallback) const { return number().value_or(fallback); }
  std::string textOr(std::string fallback) const;

  // Objects.
  JsonValue operator[](std::string_view key) const;
  bool has(std::string_view key) const { return (*this)[key].exists(); }
  std::vector<std::pair<std::string, JsonValue>> members() const;  // in key order

  // Arrays (size() also counts the members of an object).
  size_t size() const;
  JsonValue at(size_t index) const;

  class Iterator {
   public:
    JsonValue operator*() const;
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const Iterator& o) const { return index_ == o.index_; }

   private:
    friend class JsonValue;
    Iterator(const void* array, size_t index) : array_(array), index_(index) {}
    const void* array_;
    size_t index_;
  };
  // The elements of an array; nothing for any other kind.
  Iterator begin() const { return {node_, 0}; }
  Iterator end() const { return {node_, isArray() ? size() : 0}; }

  // The value as compact JSON text ("" for a missing value), for log lines.
  std::string dump() const;

 private:
  friend class JsonDocument;
  explicit JsonValue(const void* node) : node_(node) {}
  const void* node_ = nullptr;
};

inline JsonValue JsonValue::Iterator::operator*() const {
  return JsonValue(array_).at(index_);
}

class JsonDocument {
 public:
  // Any text: a document that does not parse is not ok(), says why in error() and has a
  // missing root.
  static JsonDocument parse(std::string_view text);

  JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  ~JsonDocument();

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }  // "line 1, column 5: ..."
  JsonValue root() const;

 private:
  struct Tree;
  std::unique_ptr<Tree> tree_;
  std::string error_;
};

// The text as a JSON string literal, quotes included; bytes that are not UTF-8 become U+FFFD.
std::string jsonQuote(std::string_view text);

}  // namespace eng
