#include "ui/Hints.h"

#include <commctrl.h>

#include <array>

#include "ui/resource.h"

namespace kv::win {
namespace {

struct Hint {
  int id;
  const wchar_t* text;
};

// The send method choice: a group box takes no mouse, so its radio items
// carry the hint.
constexpr wchar_t kSendTypeHint[] =
    L"有的模拟方式会被目标程序屏蔽，如不能使用，请选择其他几种测试。注：(硬件)需要您的键盘和"
    L"鼠标均为圆形ps/2的接口，(驱动)它支持USB键盘鼠标，且支持更多的程序。";

// The four area boxes of the find-image page.
constexpr wchar_t kAreaHint[] = L"拖动左下角图标自动获取坐标。-1时则按全屏找图";

constexpr std::array<Hint, 21> kHints = {{
    {IDC_LST1, L"脚本区域，双击、回车、右键可修改，鼠标可拖动位置。"},
    {IDC_LOOP_COUNT, L"输入≥0的值，0表示无限次"},
    {IDC_SLEEP_TIME, L"最小支持0.001秒"},
    {IDC_STEP, L"支持正、负、零值"},
    {IDC_TWO_LEVL_TIME, L"为一级脚本增加附加动作"},
    {IDC_EDT_FOOT_TEXT, L"建议只修改循环和延时值和脚本说明"},
    {IDC_MOUSE_FROM, L"要拿起的对象坐标"},
    {IDC_MOUSE_TO, L"要放下的对象坐标"},
    {IDC_SCHCKBX1, L"鼠标移动到哪里，设置的动作就在哪里执行。"},
    {IDC_DB_CLICK_SLEEP_TIME, L"鼠标、键盘两次按键之间的延时时间"},
    {IDC_EDT_TEXTSTRING, L"仅支持后台喊话"},
    {IDC_SEND_TYPE_FIRST + 0, kSendTypeHint},
    {IDC_SEND_TYPE_FIRST + 1, kSendTypeHint},
    {IDC_SEND_TYPE_FIRST + 2, kSendTypeHint},
    {IDC_SEND_TYPE_FIRST + 3, kSendTypeHint},
    {IDC_SEND_TYPE_FIRST + 4, kSendTypeHint},
    {IDC_IMG_DRAG, L"按住图标拖放到目标程序窗口中"},
    {IDC_FIND_BMP_LEFT, kAreaHint},
    {IDC_FIND_BMP_TOP, kAreaHint},
    {IDC_FIND_BMP_WIDTH, kAreaHint},
    {IDC_FIND_BMP_HEIGH, kAreaHint},
}};

TTTOOLINFOW ToolOf(HWND owner, HWND control, const wchar_t* text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<wchar_t*>(text);
  return tool;
}

// The tool tip window keeps its own copy of the text.
void AddHint(HWND tips, HWND owner, HWND control, const wchar_t* text) {
  TTTOOLINFOW tool = ToolOf(owner, control, text);
  SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

HWND AddHints(HWND owner, const std::function<HWND(int id)>& control) {
  HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                              nullptr, nullptr, nullptr);
  if (tips == nullptr) return nullptr;
  SendMessageW(tips, TTM_SETMAXTIPWIDTH, 0, 400);
  for (const Hint& hint : kHints) {
    if (HWND item = control(hint.id)) AddHint(tips, owner, item, hint.text);
  }
  return tips;
}

void SetHint(HWND tips, HWND owner, HWND control, const std::wstring& text) {
  if (tips == nullptr || control == nullptr) return;
  TTTOOLINFOW tool = ToolOf(owner, control, text.c_str());
  SendMessageW(tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  AddHint(tips, owner, control, text.c_str());
}

}  // namespace kv::win
