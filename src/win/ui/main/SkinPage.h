#pragma once
// The "换肤" page: the list shows the skin files, a click puts the skin on at
// once and stores its name; at start the stored skin is put on. While a skin
// is in force it answers the window's colour and drawing messages.
#include <windows.h>

#include "win/ui/SkinLook.h"
#include "win/ui/main/MainWindowComponent.h"

namespace kv::win {

class SkinPage final : public MainWindowComponent {
 public:
  explicit SkinPage(MainWindowServices& services) : services_(services) {}

  ComponentRoutes Routes() const override;
  void OnCommand(int id, int code, HWND control) override;
  std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Start() override;

 private:
  void FillList();
  bool Apply(TextView name);
  void OnListClicked();

  MainWindowServices& services_;
  SkinLook look_;
};

}  // namespace kv::win
