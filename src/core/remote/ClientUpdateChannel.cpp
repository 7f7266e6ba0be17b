#include "remote/ClientUpdateChannel.h"

namespace kv {

// The path is the program folder followed by the name the service gave
// (already checked to stay below it): every folder on the way is made.
bool ClientUpdateChannel::ReceiveFile(const std::string& path) {
  const Text local = host_.FromWireText(path);
  for (std::size_t at = local.find_first_of(u"\\/", 3); at != Text::npos;
       at = local.find_first_of(u"\\/", at + 1)) {
    const Text folder = local.substr(0, at);
    if (!files_.FolderExists(folder) && !files_.CreateFolder(folder)) return false;
  }
  return client_.ReceiveBlockToFile(local).has_value();
}

}  // namespace kv
