#pragma once
// The services a world reaches through interfaces (store, files, ads, analytics, remote
// settings, URL opening, ...). Each is set once by the app or a test, by its interface type:
//   world.services().set<KeyValueStore>(std::make_unique<SqliteStore>(...));
//   world.services().get<KeyValueStore>()   // null when not provided
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace eng {

class Services {
 public:
  template <class T>
  T* get() const {
    auto it = items_.find(typeid(T));
    return it == items_.end() ? nullptr : static_cast<T*>(it->second.ptr);
  }
  template <class T>
  T& require() const {
    T* t = get<T>();
    if (!t) missing(typeid(T).name());
    return *t;
  }
  // Takes ownership. A service set before under the same interface is replaced and, when
  // owned, deleted.
  template <class T>
  T& set(std::unique_ptr<T> service) {
    T& r = *service;
    replace(typeid(T), Item{service.release(), [](void* p) { delete static_cast<T*>(p); }});
    return r;
  }
  // Does not take ownership: the caller keeps the service alive longer than the world.
  template <class T>
  void borrow(T& service) {
    replace(typeid(T), Item{&service, nullptr});
  }
  Services() = default;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
  ~Services() {
    for (auto& [k, v] : items_)
      if (v.deleter) v.deleter(v.ptr);
  }

 private:
  [[noreturn]] static void missing(const char* type);
  struct Item {
    void* ptr = nullptr;
    void (*deleter)(void*) = nullptr;
  };
  void replace(std::type_index type, Item item) {
    Item& slot = items_[type];
    Item old = slot;
    slot = item;
    if (old.deleter && old.ptr != item.ptr) old.deleter(old.ptr);
  }
  std::unordered_map<std::type_index, Item> items_;
};

}  // namespace eng
