#pragma once
// One owning wrapper for every kind of system handle: the deleter is part of
// the type, copies are forbidden, moves hand the handle over. `IsValid` says
// which values are handles at all: most kinds have one empty value, kernel
// handles two (null, and INVALID_HANDLE_VALUE from CreateFile and the
// snapshot functions). Neither is ever released.
#include <utility>

namespace kv::win {

template <typename T>
constexpr bool NotEmpty(T value) {
  return value != T{};
}

template <typename T, auto Deleter, auto IsValid = NotEmpty<T>>
class Handle {
 public:
  Handle() = default;
  explicit Handle(T value) : value_(value) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : value_(std::exchange(other.value_, T{})) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.value_, T{}));
    return *this;
  }
  ~Handle() { reset(); }

  T get() const { return value_; }
  explicit operator bool() const { return IsValid(value_); }
  T release() { return std::exchange(value_, T{}); }
  void reset(T value = T{}) {
    if (IsValid(value_)) Deleter(value_);
    value_ = value;
  }

 private:
  T value_{};
};

}  // namespace kv::win
