#pragma once
// One owning wrapper for every kind of system handle: the deleter is part of
// the type, copies are forbidden, moves hand the handle over.
#include <utility>

namespace kv::win {

template <typename T, auto Deleter, T Invalid = T{}>
class Handle {
 public:
  Handle() = default;
  explicit Handle(T value) : value_(value) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : value_(std::exchange(other.value_, Invalid)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.value_, Invalid));
    return *this;
  }
  ~Handle() { reset(); }

  T get() const { return value_; }
  explicit operator bool() const { return value_ != Invalid; }
  T release() { return std::exchange(value_, Invalid); }
  void reset(T value = Invalid) {
    if (value_ != Invalid) Deleter(value_);
    value_ = value;
  }

 private:
  T value_ = Invalid;
};

}  // namespace kv::win
