/*
 * Wraps nlohmann::json trees behind types whose header names nothing from that library.
 * JsonDocument::parse builds a tree on the heap and turns exceptions into an error text; root()
 * then hands out a JsonValue, which is a bare pointer to a node of that tree. The accessors cast
 * the pointer back, check the node's type and give an empty answer for null or another kind, so
 * lookups can be chained without checks in between. The document alone owns the nodes.
 */
#include "platform/json/json.h"

#include <climits>
#include <nlohmann/json.hpp>

namespace eng {

namespace {
using Node = nlohmann::json;
const Node* nodeOf(const void* p) {
  return static_cast<const Node*>(p);
}
}  // namespace

struct JsonDocument::Tree {
  Node root;
};

// ---- JsonValue ----

JsonValue::Kind JsonValue::kind() const {
  const Node* n = nodeOf(node_);
  if (!n) return Kind::Missing;
  switch (n->type()) {
    case Node::value_t::null:
      return Kind::Null;
    case Node::value_t::boolean:
      return Kind::Boolean;
    // The parser stores 5 as unsigned and -5 as signed; callers see one whole-number kind for
    // both.
    case Node::value_t::number_integer:
    case Node::value_t::number_unsigned:
      return Kind::Integer;
    case Node::value_t::number_float:
      return Kind::Number;
    case Node::value_t::string:
      return Kind::Text;
    case Node::value_t::array:
      return Kind::Array;
    case Node::value_t::object:
      return Kind::Object;
    case Node::value_t::binary:
    case Node::value_t::discarded:
      break;  // never produced by parsing text
  }
  return Kind::Missing;
}

std::optional<bool> JsonValue::boolean() const {
  const Node* n = nodeOf(node_);
  if (!n || !n->is_boolean()) return std::nullopt;
  return n->get<bool>();
}

std::optional<long long> JsonValue::integer() const {
  const Node* n = nodeOf(node_);
  if (!n || !n->is_number_integer()) return std::nullopt;
  if (n->is_number_unsigned()) {
    const auto u = n->get<unsigned long long>();
    // 9223372036854775808 is one past LLONG_MAX and would turn negative in the cast, so it reads
    // as nothing here, while number() still gives it as a double.
    if (u > (unsigned long long)LLONG_MAX) return std::nullopt;
    return (long long)u;
  }
  return n->get<long long>();
}

std::optional<double> JsonValue::number() const {
  const Node* n = nodeOf(node_);
  if (!n || !n->is_number()) return std::nullopt;
  return n->get<double>();
}

std::optional<std::string> JsonValue::text() const {
  const Node* n = nodeOf(node_);
  if (!n || !n->is_string()) return std::nullopt;
  return n->get<std::string>();
}

std::string JsonValue::textOr(std::string fallback) const {
  const Node* n = nodeOf(node_);
  if (!n || !n->is_string()) return fallback;
  return n->get<std::string>();
}

JsonValue JsonValue::operator[](std::string_view key) const {
  const Node* n = nodeOf(node_);
  if (!n || !n->is_object()) return {};
  auto it = n->find(key);
  // The result points into the tree itself, and a missing key gives a null node, on which a
  // further [] is again missing.
  return it == n->end() ? JsonValue() : JsonValue(&*it);
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::members() const {
  std::vector<std::pair<std::string, JsonValue>> out;
  const Node* n = nodeOf(node_);
  if (!n || !n->is_object()) return out;
  out.reserve(n->size());
  for (auto it = n->begin(); it != n->end(); ++it) out.emplace_back(it.key(), JsonValue(&it.value()));
  return out;
}

size_t JsonValue::size() const {
  const Node* n = nodeOf(node_);
  // The kind is checked first because nlohmann's size() is 1 for a scalar such as 5.
  return n && (n->is_array() || n->is_object()) ? n->size() : 0;
}

JsonValue JsonValue::at(size_t index) const {
  const Node* n = nodeOf(node_);
  // The bounds check has to be here: nlohmann's const operator[] does none. Iterator reads its
  // elements through this method too.
  if (!n || !n->is_array() || index >= n->size()) return {};
  return JsonValue(&(*n)[index]);
}

std::string JsonValue::dump() const {
  const Node* n = nodeOf(node_);
  // Text that is not UTF-8 is written with replacement characters rather than refused.
  return n ? n->dump(-1, ' ', false, Node::error_handler_t::replace) : std::string();
}

// ---- JsonDocument ----

JsonDocument::JsonDocument() : error_("no document") {}
// Defaulted here, where Tree is complete, because unique_ptr must be able to delete it. A move
// passes on the heap tree without moving its nodes, so values taken earlier stay valid with the
// new owner.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonDocument JsonDocument::parse(std::string_view text) {
  JsonDocument doc;
  try {
    auto tree = std::make_unique<Tree>();
    tree->root = Node::parse(text);
    doc.tree_ = std::move(tree);
    // doc starts out with the error "no document"; clearing it last means ok() turns true only
    // once the tree is in place.
    doc.error_.clear();
  } catch (const Node::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." -> "line 1, ...";
    // "[json.exception.out_of_range.406] number overflow parsing '1e999'" -> "number ...".
    std::string what = e.what();
    if (auto end = what.find("] "); what.starts_with("[json.exception.") && end != std::string::npos)
      what.erase(0, end + 2);
    if (what.starts_with("parse error at ")) what.erase(0, 15);
    doc.error_ = what.empty() ? "not valid JSON" : what;
  } catch (const std::exception& e) {
    doc.error_ = e.what();  // a document too big for memory, say
  }
  // Catches an exception whose what() was empty, which would otherwise leave a document that is
  // ok() but has no tree.
  if (doc.error_.empty() && !doc.tree_) doc.error_ = "no document";
  return doc;
}

JsonValue JsonDocument::root() const {
  return tree_ ? JsonValue(&tree_->root) : JsonValue();
}

std::string jsonQuote(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng
