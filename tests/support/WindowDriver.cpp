#include "WindowDriver.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "Driver.h"

namespace kv::test {
namespace {

// Sends with a deadline so that a hung target fails the test instead of
// hanging it; `failed` is the answer when the send does not go through.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT failed = 0) {
  DWORD_PTR result = 0;
  if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                          &result) == 0)
    return failed;
  return static_cast<LRESULT>(result);
}

// The WM_COMMAND a control sends its dialog when the user works it.
void PostNotification(HWND control, WORD code) {
  PostMessageW(GetParent(control), WM_COMMAND,
               MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
               reinterpret_cast<LPARAM>(control));
}

// The strings of a list or a combo box, through its count, length and text
// messages.
std::vector<std::wstring> ItemStrings(HWND control, UINT countMessage, UINT lengthMessage,
                                      UINT textMessage) {
  std::vector<std::wstring> items;
  const LRESULT count = Send(control, countMessage, 0, 0);
  for (LRESULT index = 0; index < count; ++index) {
    const LRESULT length = Send(control, lengthMessage, static_cast<WPARAM>(index), 0, -1);
    std::wstring text(static_cast<size_t>(length < 0 ? 0 : length) + 1, L'\0');
    const LRESULT copied = Send(control, textMessage, static_cast<WPARAM>(index),
                                reinterpret_cast<LPARAM>(text.data()), -1);
    text.resize(static_cast<size_t>(copied < 0 ? 0 : copied));
    items.push_back(std::move(text));
  }
  return items;
}

struct ControlSearch {
  int id;
  HWND found;
};

BOOL CALLBACK MatchControlId(HWND child, LPARAM parameter) {
  auto& search = *reinterpret_cast<ControlSearch*>(parameter);
  if (GetDlgCtrlID(child) != search.id) return TRUE;
  search.found = child;
  return FALSE;
}

// The static control of a message box that holds its text.
constexpr int kMessageBoxTextId = 0xFFFF;

// Keys whose messages carry the extended flag: the ones outside the original
// keyboard's main block and number pad.
constexpr UINT kExtendedKeys[] = {VK_INSERT,   VK_DELETE,  VK_HOME,    VK_END,  VK_PRIOR,
                                  VK_NEXT,     VK_LEFT,    VK_RIGHT,   VK_UP,   VK_DOWN,
                                  VK_RCONTROL, VK_RMENU,   VK_LWIN,    VK_RWIN, VK_APPS,
                                  VK_DIVIDE,   VK_NUMLOCK, VK_SNAPSHOT};

bool IsExtendedKey(UINT virtualKey) {
  return std::find(std::begin(kExtendedKeys), std::end(kExtendedKeys), virtualKey) !=
         std::end(kExtendedKeys);
}

// Repeat count 1, the key's scan code and its extended flag, as the keyboard
// driver fills them for a key press.
LPARAM KeyDownLParam(UINT virtualKey) {
  UINT bits = 1u | (MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC) << 16);
  if (IsExtendedKey(virtualKey)) bits |= 1u << 24;
  return static_cast<LPARAM>(bits);
}

LPARAM KeyUpLParam(UINT virtualKey) {
  const UINT previouslyDownAndReleasing = (1u << 30) | (1u << 31);
  return static_cast<LPARAM>(static_cast<UINT>(KeyDownLParam(virtualKey)) |
                             previouslyDownAndReleasing);
}

LPARAM PointLParam(POINT point) { return MAKELPARAM(point.x, point.y); }

}  // namespace

HWND FindControl(HWND top, int id) {
  ControlSearch search{id, nullptr};
  EnumChildWindows(top, MatchControlId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

void ClickButton(HWND button) { PostNotification(button, BN_CLICKED); }

void SetCheck(HWND box, bool checked) {
  Send(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  PostNotification(box, BN_CLICKED);
}

bool IsChecked(HWND box) { return Send(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetText(HWND window, const std::wstring& text) {
  Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring GetText(HWND window) {
  const LRESULT length = Send(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length < 0 ? 0 : length) + 1, L'\0');
  const LRESULT copied =
      Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(copied < 0 ? 0 : copied));
  return text;
}

void SelectComboItem(HWND combo, int index) {
  Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  PostNotification(combo, CBN_SELCHANGE);
}

std::vector<std::wstring> ComboItems(HWND combo) {
  return ItemStrings(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

void AddComboItem(HWND combo, const std::wstring& text) {
  Send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::vector<std::wstring> ListBoxLines(HWND list) {
  return ItemStrings(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

int ListBoxSelection(HWND list) { return static_cast<int>(Send(list, LB_GETCURSEL, 0, 0, LB_ERR)); }

void SelectListLine(HWND list, int index) {
  Send(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  PostNotification(list, LBN_SELCHANGE);
}

std::optional<MessageBoxSeen> WaitForMessageBox(DWORD processId,
                                                std::chrono::milliseconds deadline) {
  // Message boxes and the common dialogs are both of the dialog class.
  const HWND box = WaitForProcessWindow(processId, L"#32770", deadline);
  if (box == nullptr) return std::nullopt;
  const HWND textControl = FindControl(box, kMessageBoxTextId);
  return MessageBoxSeen{box, GetText(box),
                        textControl != nullptr ? GetText(textControl) : std::wstring()};
}

bool AnswerMessageBox(HWND box, int buttonId, std::chrono::milliseconds deadline) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(buttonId), BN_CLICKED),
               reinterpret_cast<LPARAM>(FindControl(box, buttonId)));
  return WaitGone(box, deadline);
}

testing::AssertionResult WaitGone(HWND window, std::chrono::milliseconds deadline) {
  return WaitUntil([window] { return !IsWindow(window); }, deadline, "the window to close");
}

void PostKey(HWND window, UINT virtualKey) {
  PostMessageW(window, WM_KEYDOWN, virtualKey, KeyDownLParam(virtualKey));
  PostMessageW(window, WM_KEYUP, virtualKey, KeyUpLParam(virtualKey));
}

void PostMouseDrag(HWND window, POINT from, POINT to) {
  constexpr int kSteps = 4;
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointLParam(from));
  for (int step = 1; step <= kSteps; ++step) {
    const POINT at{from.x + (to.x - from.x) * step / kSteps,
                   from.y + (to.y - from.y) * step / kSteps};
    PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, PointLParam(at));
  }
  PostMessageW(window, WM_LBUTTONUP, 0, PointLParam(to));
}

void PressChord(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD vk : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    inputs.push_back(input);
  }
  for (auto vk = std::rbegin(keys); vk != std::rend(keys); ++vk) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *vk;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void MovePointerTo(POINT screen, ULONG_PTR extraInfo) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = (screen.x * 65535 + width / 2) / (width - 1);
  input.mi.dy = (screen.y * 65535 + height / 2) / (height - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input.mi.dwExtraInfo = extraInfo;
  SendInput(1, &input, sizeof(INPUT));
  // A button event carries no point: it takes the pointer's place when it
  // arrives. Under Wine a low-level mouse hook (Korvane's recorder) holds
  // the move until the hook has answered, and a press sent meanwhile lands
  // at the old place; the move is done once the pointer is there (within a
  // pixel of rounding).
  WaitUntil([&] {
    POINT now{};
    return GetCursorPos(&now) && std::abs(now.x - screen.x) <= 1 && std::abs(now.y - screen.y) <= 1;
  });
}

void ClickScreenPoint(POINT screen, ULONG_PTR extraInfo) {
  MovePointerTo(screen);
  INPUT inputs[2]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dwExtraInfo = extraInfo;
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

}  // namespace kv::test
