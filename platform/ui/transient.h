#pragma once
// A field that is NOT copied when its component is: the copy starts from a default value.
// UI parts keep their run-time state (a press in progress, a shown drop-down list, a drag)
// in one, so instantiating a live screen never copies a half-finished gesture.
namespace eng {

template <class T>
class Transient {
 public:
  Transient() = default;
  Transient(const Transient&) {}
  Transient& operator=(const Transient&) {
    value = T{};
    return *this;
  }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
  T& operator*() { return value; }
  const T& operator*() const { return value; }

  T value{};
};

}  // namespace eng
