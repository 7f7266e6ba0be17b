#include "remote/Win32UpdateChannel.h"

#include <windows.h>

namespace kv::win {

void Win32UpdateChannel::SendInt(std::int32_t value) { client_.SendInt(value); }

void Win32UpdateChannel::SendText(std::string_view bytes) { client_.SendRawText(bytes); }

std::int32_t Win32UpdateChannel::ReadInt() { return client_.ReadInt(); }

std::optional<std::string> Win32UpdateChannel::ReadText(std::int32_t length) {
  return client_.ReadText(length);
}

// The path is the program folder followed by the name the service gave
// (already checked to stay below it): every folder on the way is made.
bool Win32UpdateChannel::ReceiveFile(const std::string& path) {
  const Text wide = host_.FromWireText(path);
  for (std::size_t at = wide.find_first_of(u"\\/", 3); at != Text::npos;
       at = wide.find_first_of(u"\\/", at + 1)) {
    const Text folder = wide.substr(0, at);
    if (!files_.FolderExists(folder) && !files_.CreateFolder(folder)) return false;
  }
  return client_.ReceiveBlockToFile(wide).has_value();
}

void Win32UpdateChannel::LetMessagesFlow() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace kv::win
