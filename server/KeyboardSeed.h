#pragma once
// The rows of the table Keyboard a new database starts with: one per key a
// user expects to pick, "display name,virtual-key code", in the order the
// key list shows them. No display name holds a comma (a key line's fields
// are separated by commas), so the comma key is "Comma".
#include <string>
#include <vector>

namespace kv::server {

std::vector<std::string> KeyboardSeedRows();

}  // namespace kv::server
