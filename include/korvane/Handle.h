#pragma once
// One owning wrapper for every kind of system handle: the deleter is part of
// the type, copies are forbidden, moves hand the handle over. `Empty` is the
// value an owner holds when it holds nothing (null for most kinds,
// INVALID_SOCKET for sockets); `IsValid` says which values are handles at
// all: kernel handles have two empty values (null, and INVALID_HANDLE_VALUE
// from CreateFile and the snapshot functions), and neither is ever released.
#include <utility>

namespace kv::win {

template <typename T, T Empty>
constexpr bool NotEmpty(T value) {
  return value != Empty;
}

template <typename T, auto Deleter, T Empty = T{}, auto IsValid = NotEmpty<T, Empty>>
class Handle {
 public:
  Handle() = default;
  explicit Handle(T value) : value_(value) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : value_(std::exchange(other.value_, Empty)) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.value_, Empty));
    return *this;
  }
  ~Handle() { reset(); }

  T get() const { return value_; }
  explicit operator bool() const { return IsValid(value_); }
  T release() { return std::exchange(value_, Empty); }
  void reset(T value = Empty) {
    if (IsValid(value_)) Deleter(value_);
    value_ = value;
  }

 private:
  T value_ = Empty;
};

}  // namespace kv::win
