#include "core/runner/OncePerRunReport.h"

namespace kv {

// Noted before the box is shown: the box's own message loop may run another
// tick that fails the same way while it is open.
void OncePerRunReport::ShowMessage(TextView text) {
  if (!said_.emplace(text).second) return;
  shown_.ShowMessage(text);
}

}  // namespace kv
