/*
 * Lets the user cut a rectangle out of a still copy of the screen. Start closes any earlier
 * capture, creates a hidden topmost popup, minimises the application and arms a 300 ms timer. When
 * the timer fires, the screen is copied into frozen_, the popup is spread over the screen and the
 * application is restored behind it. Mouse moves and clicks go to CaptureSelection, and its
 * figures are drawn with an inverting pen. When the selection finishes, the area is read from the
 * frozen copy, the window closes and onCut_ gets the picture; Escape closes without a cut.
 */
#include "win/ui/CaptureWindow.h"

#include "core/capture/FindImageInWindow.h"
#include "core/ui/WindowTexts.h"
#include "win/base/ExceptionBarrier.h"
#include "win/base/NestedLoops.h"
#include "win/base/WideText.h"
#include "win/base/WindowClass.h"
#include "win/capture/DibPictures.h"
#include "win/ui/WindowTranslation.h"

namespace kv::win {
namespace {

constexpr UINT_PTR kShowTimer = 1;
// Time for the minimised application to leave the screen before the copy is taken.
constexpr UINT kShowDelayMilliseconds = 300;
constexpr char16_t kCaption[] = u"抓图";

bool RegisterCaptureClass(HINSTANCE instance) {
  return RegisterWindowClass(
      instance,
      {.name = CaptureWindow::kClassName, .cursor = IDC_CROSS, .buttonFaceBackground = false});
}

// A band is a rectangle from anchor to corner; any other figure is a crosshair through the corner
// across the whole screen.
void DrawFigure(HDC dc, const InvertedFigure& figure, int width, int height) {
  if (figure.kind == InvertedFigure::Kind::Band) {
    Rectangle(dc, figure.anchor.x, figure.anchor.y, figure.corner.x, figure.corner.y);
    return;
  }
  MoveToEx(dc, figure.corner.x, 0, nullptr);
  LineTo(dc, figure.corner.x, height);
  MoveToEx(dc, 0, figure.corner.y, nullptr);
  LineTo(dc, width, figure.corner.y);
}

}  // namespace

CaptureWindow::CaptureWindow(HINSTANCE instance, HWND application, const TextLookup& language,
                             CutHandler onCut)
    : instance_(instance),
      application_(application),
      onCut_(std::move(onCut)),
      language_(language) {}

void CaptureWindow::Start() {
  Close();
  if (!RegisterCaptureClass(instance_)) return;
  // Created hidden, at 1×1 pixels; OnTimer sizes it to the screen and shows it.
  window_.reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName,
                                ToWide(kCaption).c_str(), WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                instance_, nullptr));
  if (!window_) return;
  TranslateWindow(window_.get(), CaptureFormTexts(), language_);
  look_.ApplySaved(window_.get());
  // The pointer is stored before the procedure is swapped, so WindowProc finds it from the first
  // message routed to it.
  SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
  // Minimised so the application is not in the screen copy.
  ShowWindow(application_, SW_MINIMIZE);
  SetTimer(window_.get(), kShowTimer, kShowDelayMilliseconds, nullptr);
}

LRESULT CALLBACK CaptureWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CaptureWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages that arrive before the pointer is stored get default handling.
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return Guarded(hwnd, LRESULT{0}, [&] { return self->HandleMessage(message, wParam, lParam); });
}

LRESULT CaptureWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = window_.get();
  // The casts to short keep negative coordinates negative; a plain LOWORD would turn -1 into
  // 65535.
  const Point at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_TIMER:
      if (wParam == kShowTimer) OnTimer();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the frozen copy covers everything
    case WM_MOUSEMOVE:
      Draw(selection_.MoveTo(at));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      OnClick(at);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) Close();
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// The application is minimised by now: copy the screen, cover it with the
// copy and restore the application behind it.
void CaptureWindow::OnTimer() {
  // The timer only delays the copy once, so it is stopped at its first tick.
  KillTimer(window_.get(), kShowTimer);
  // Only the primary screen's size is used, from its origin 0,0.
  width_ = GetSystemMetrics(SM_CXSCREEN);
  height_ = GetSystemMetrics(SM_CYSCREEN);
  if (!FreezeScreen()) {
    // No copy to show: the window shows the skin's background instead of
    // whatever the failed copy left.
    frozenDc_.reset();
    frozen_.reset();
    const std::wstring text = ToWide(Translated(language_, kCaptureFailed));
    const std::wstring caption = ToWide(TranslatedOr(language_, "TGetImage.Caption", kCaption));
    ShowMessageBox(window_.get(), text.c_str(), caption.c_str(), MB_OK);
  }
  // A new, empty selection for each capture.
  selection_ = CaptureSelection();
  SetWindowPos(window_.get(), HWND_TOPMOST, 0, 0, width_, height_, SWP_SHOWWINDOW);
  ShowWindow(application_, SW_RESTORE);
  SetForegroundWindow(window_.get());
}

bool CaptureWindow::FreezeScreen() {
  const WindowDc screen(GetDesktopWindow(), WindowDc::Area::WholeWindow);
  frozenDc_.reset(CreateCompatibleDC(screen.get()));
  frozen_.reset(CreateCompatibleBitmap(screen.get(), width_, height_));
  // A missing memory DC or bitmap means no copy.
  if (!frozenDc_ || !frozen_) return false;
  // The bitmap must be selected into the memory DC before BitBlt can fill it.
  SelectObject(frozenDc_.get(), frozen_.get());
  return BitBlt(frozenDc_.get(), 0, 0, width_, height_, screen.get(), 0, 0, SRCCOPY) != 0;
}

void CaptureWindow::OnPaint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window_.get(), &paint);
  if (frozenDc_) {
    BitBlt(dc, 0, 0, width_, height_, frozenDc_.get(), 0, 0, SRCCOPY);
  } else if (!look_.PaintBackground(window_.get(), dc)) {
    FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_WINDOW));
  }
  EndPaint(window_.get(), &paint);
  // Painting the frozen copy wipes out the inverted figure, so the current one is drawn again
  // after EndPaint.
  if (selection_.Drawn()) Draw({*selection_.Drawn()});
}

// The inverting pen in black with a hollow brush: a figure drawn twice is gone.
void CaptureWindow::Draw(const std::vector<InvertedFigure>& figures) {
  if (figures.empty()) return;
  const WindowDc window(window_.get());
  const HDC dc = window.get();
  SetROP2(dc, R2_NOT);
  ScopedSelect pen(dc, GetStockObject(BLACK_PEN));
  ScopedSelect brush(dc, GetStockObject(NULL_BRUSH));
  for (const InvertedFigure& figure : figures) DrawFigure(dc, figure, width_, height_);
}

void CaptureWindow::OnClick(Point at) {
  // Click returns the figures to invert: old ones to erase and new ones to draw.
  Draw(selection_.Click(at));
  if (selection_.CurrentStage() != CaptureSelection::Stage::Finished) return;
  TBDBitmapData picture;
  const auto cut = selection_.Cut();
  // Nothing is read when the selection has no cut or the screen copy failed.
  const bool read = cut && frozenDc_ && ReadArea(frozenDc_.get(), *cut, picture);
  // The window closes before the handler runs; the picture stays in this local until it is moved
  // to onCut_.
  Close();
  if (read) onCut_(std::move(picture));
}

void CaptureWindow::Close() {
  // The timer is stopped too when Close comes before it fired, such as Escape or a new Start.
  if (window_) KillTimer(window_.get(), kShowTimer);
  window_.reset();
  frozenDc_.reset();
  frozen_.reset();
}

}  // namespace kv::win
