#pragma once
// COM for the few shell objects Korvane uses: the apartment for the length of
// one call, and interface pointers that release themselves.
#include <objbase.h>

#include "korvane/Handle.h"

namespace kv::win {

namespace release {
inline void ComObject(IUnknown* object) { object->Release(); }
}  // namespace release

template <typename Interface>
using ComPointer = Handle<Interface*, release::ComObject>;

// COM on this thread for the life of the object, in a single-threaded
// apartment as the shell's objects expect. A thread that is already in the
// other kind of apartment stays in it, and COM is used as it is there.
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();  // S_FALSE too: every success counts
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

// A new in-process object of `classId`, asked for `Interface`; empty when
// the class or the interface is not there.
template <typename Interface>
ComPointer<Interface> CreateComObject(REFCLSID classId) {
  void* object = nullptr;
  if (FAILED(
          CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface), &object))) {
    return {};
  }
  return ComPointer<Interface>(static_cast<Interface*>(object));
}

// Another interface of the same object; empty when it has none.
template <typename Interface>
ComPointer<Interface> QueryComInterface(IUnknown* object) {
  void* other = nullptr;
  if (FAILED(object->QueryInterface(__uuidof(Interface), &other))) return {};
  return ComPointer<Interface>(static_cast<Interface*>(other));
}

}  // namespace kv::win
