/*
 * Loads dd32.dll by full path from the test program's folder and fills each function-pointer field
 * by looking up its exact export name. A field stays null when the library or that export is
 * missing.
 */
#include "Dd32Library.h"

namespace kv::dd32::test {

std::wstring LibraryPathBesideProgram() {
  wchar_t program[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring path(program, length);
  // Keeps the text up to and including the last separator; with none, npos + 1 is 0 and only the
  // file name remains.
  path.erase(path.find_last_of(L"\\/") + 1);
  return path + L"dd32.dll";
}

Dd32Library::Dd32Library() : module_(LoadLibraryW(LibraryPathBesideProgram().c_str())) {
  mov = Entry<DD_mov_fn>("DD_mov");
  btn = Entry<DD_btn_fn>("DD_btn");
  whl = Entry<DD_whl_fn>("DD_whl");
  key = Entry<DD_key_fn>("DD_key");
  str = Entry<DD_str_fn>("DD_str");
  chk = Entry<DD_chk_fn>("DD_chk");
  todc = Entry<DD_todc_fn>("DD_todc");
  mouseMove = Entry<DD_MouseMove_fn>("DD_MouseMove");
  snapPic = Entry<DD_SnapPic_fn>("DD_SnapPic");
  pickColor = Entry<DD_PickColor_fn>("DD_PickColor");
  getActiveWindow = Entry<DD_GetActiveWindow_fn>("DD_GetActiveWindow");
}

FARPROC Dd32Library::Find(const char* name) const {
  return module_ ? GetProcAddress(module_.get(), name) : nullptr;
}

std::vector<std::string> Dd32Library::MissingEntries() const {
  std::vector<std::string> missing;
  for (const char* name : kEntryNames) {
    // Each name is looked up again rather than read from the fields, so the report follows
    // kEntryNames.
    if (Find(name) == nullptr) missing.emplace_back(name);
  }
  return missing;
}

}  // namespace kv::dd32::test
