/*
 * Builds and drives a borderless, topmost popup that shows a task text beside a ring of dots
 * animated by a timer. Create registers the class and makes the window, links it to the object
 * through GWLP_USERDATA and swaps in WindowProc. It then applies the skin, adds the labels and
 * translates the texts. Show sets the text, places the window, shows it and starts the timer. Each
 * tick advances step_ and repaints only the indicator square, and Close stops the timer and hides
 * the window.
 */
#include "win/ui/ProgressWindow.h"

#include <cmath>
#include <numbers>

#include "core/ui/WindowTexts.h"
#include "win/base/ExceptionBarrier.h"
#include "win/base/WideText.h"
#include "win/base/WindowClass.h"
#include "win/ui/WindowTranslation.h"

namespace kv::win {
namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 96;
constexpr int kIndicatorSize = 48;  // left of the labels
constexpr UINT_PTR kTurnTimerId = 1;
constexpr UINT kTurnIntervalMs = 100;
constexpr wchar_t kCaption[] = L"进度";
constexpr wchar_t kNotice[] = L"若此窗口长时间停留，请咨询。";

bool RegisterProgressClass(HINSTANCE instance) {
  return RegisterWindowClass(instance, {.name = ProgressWindow::kClassName});
}

}  // namespace

std::unique_ptr<ProgressWindow> ProgressWindow::Create(HINSTANCE instance,
                                                       const TextLookup& language,
                                                       const std::optional<Skin>& skin) {
  if (!RegisterProgressClass(instance)) return nullptr;
  // The object is built with new rather than make_unique because the constructor is private.
  std::unique_ptr<ProgressWindow> progress(new ProgressWindow());
  progress->window_.reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                          kClassName, kCaption, WS_POPUP, 0, 0, kWidth, kHeight,
                                          nullptr, nullptr, instance, nullptr));
  if (!progress->window_) return nullptr;
  // The pointer is stored before the window procedure is switched, so every message WindowProc
  // receives already finds `self`.
  SetWindowLongPtrW(progress->hwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(progress.get()));
  SetWindowLongPtrW(progress->hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
  // Before the labels: they keep their own fonts and take the skin's colours
  // from WM_CTLCOLORSTATIC.
  if (skin) progress->look_.Apply(*skin, progress->hwnd());
  progress->CreateLabels(instance);
  TranslateWindow(progress->hwnd(), ProgressFormTexts(), language);
  return progress;
}

// The user data is cleared so that messages arriving while window_ is later destroyed fall through
// WindowProc's null check to DefWindowProcW.
ProgressWindow::~ProgressWindow() {
  if (window_) {
    KillTimer(hwnd(), kTurnTimerId);
    SetWindowLongPtrW(hwnd(), GWLP_USERDATA, 0);
  }
}

// Label1 in a 16-pixel font with word wrap, the notice below it.
void ProgressWindow::CreateLabels(HINSTANCE instance) {
  const int left = kIndicatorSize + 24;
  // For example, left = 48 + 24 = 72 and width = 380 - 72 - 12 = 296, which leaves a 12-pixel
  // right margin.
  const int width = kWidth - left - 12;
  taskLabel_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, left, 14, width,
                               44, hwnd(), nullptr, instance, nullptr);
  HWND notice = CreateWindowExW(0, L"STATIC", kNotice, WS_CHILD | WS_VISIBLE | SS_LEFT, left, 64,
                                width, 20, hwnd(), nullptr, instance, nullptr);
  textFont_.reset(CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH, L"MS Shell Dlg 2"));
  SendMessageW(taskLabel_, WM_SETFONT, reinterpret_cast<WPARAM>(textFont_.get()), FALSE);
  SendMessageW(notice, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
}

void ProgressWindow::Show(TextView text) {
  SetWindowTextW(taskLabel_, ToWide(text).c_str());
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // On a 1920 x 1080 screen, x = (1920 - 380) / 2 = 770 and y = (1080 - 192) / 2 = 444, so the
  // window sits above the vertical centre.
  SetWindowPos(hwnd(), HWND_TOPMOST, (screenWidth - kWidth) / 2, (screenHeight - 2 * kHeight) / 2,
               kWidth, kHeight, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // SetTimer with an id already in use replaces that timer, so a repeated Show does not start a
  // second one.
  SetTimer(hwnd(), kTurnTimerId, kTurnIntervalMs, nullptr);
}

void ProgressWindow::Close() {
  KillTimer(hwnd(), kTurnTimerId);
  ShowWindow(hwnd(), SW_HIDE);
}

LRESULT CALLBACK ProgressWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<ProgressWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return Guarded(hwnd, LRESULT{0}, [&] { return self->HandleMessage(message, wParam, lParam); });
}

LRESULT ProgressWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORSTATIC) {
    if (const auto skinned = look_.Handle(message, wParam, lParam)) return *skinned;
  }
  switch (message) {
    case WM_ERASEBKGND:
      // Returning 1 tells the system the background is erased; without a skin, the default erase
      // runs.
      if (look_.PaintBackground(hwnd(), reinterpret_cast<HDC>(wParam))) return 1;
      break;
    case WM_TIMER: {
      if (wParam != kTurnTimerId) break;
      step_ = (step_ + 1) % kSteps;
      // This is the same 48-pixel square at (12, 12) that PaintIndicator draws in.
      const RECT indicator{12, 12, 12 + kIndicatorSize, 12 + kIndicatorSize};
      InvalidateRect(hwnd(), &indicator, TRUE);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd(), &paint);
      PaintIndicator(dc);
      EndPaint(hwnd(), &paint);
      return 0;
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // a click must not take the focus from the user's window
    default:
      break;
  }
  return DefWindowProcW(hwnd(), message, wParam, lParam);
}

// A ring of dots; the dot of the current step is dark, the two before it
// fade, so the ring appears to turn.
void ProgressWindow::PaintIndicator(HDC dc) const {
  // The centre is 12 + 24 = 36 and the radius is 24 - 5 = 19. Each dot is 8 pixels across, so the
  // ring spans 13 to 59, inside the invalidated square.
  const double centre = 12 + kIndicatorSize / 2.0;
  const double radius = kIndicatorSize / 2.0 - 5;
  for (int dot = 0; dot < kSteps; ++dot) {
    // Counts how many steps this dot lags the current one. With step_ 3, dot 3 gives 0, dot 2
    // gives 1 and dot 4 gives 11.
    const int behind = (step_ - dot + kSteps) % kSteps;
    const int shade = behind == 0 ? 40 : behind == 1 ? 110 : behind == 2 ? 170 : 215;
    // A new brush is made for each dot. The selections are undone in reverse order before the
    // brush is deleted.
    const Brush brush(CreateSolidBrush(RGB(shade, shade, shade)));
    const ScopedSelect selected(dc, brush.get());
    const ScopedSelect pen(dc, GetStockObject(NULL_PEN));
    // Angle 0 is at the top and angles grow clockwise: dot 3 of 12 sits at 90 degrees, to the
    // right of the centre.
    const double angle = 2 * std::numbers::pi * dot / kSteps;
    const int x = static_cast<int>(centre + radius * std::sin(angle));
    const int y = static_cast<int>(centre - radius * std::cos(angle));
    Ellipse(dc, x - 4, y - 4, x + 4, y + 4);
  }
}

}  // namespace kv::win
