#include "TextEvents.h"

#include "Inject.h"
#include "KeyCodes.h"

namespace kv::dd32 {
namespace {

void AddPress(std::vector<INPUT>& events, INPUT down, INPUT up) {
  events.push_back(down);
  events.push_back(up);
}

}  // namespace

std::vector<INPUT> EventsOfText(std::wstring_view text) {
  const int enter = FixedKeyCode(VK_RETURN);
  std::vector<INPUT> events;
  events.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t unit = text[i];
    if (unit == L'\r' || unit == L'\n') {
      if (unit == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      AddPress(events, KeyEvent(enter, VK_RETURN, false), KeyEvent(enter, VK_RETURN, true));
    } else {
      AddPress(events, UnicodeEvent(unit, false), UnicodeEvent(unit, true));
    }
  }
  return events;
}

}  // namespace kv::dd32
