#pragma once
// The sound and image drop-downs as the core's ResourceList.
#include <windows.h>

#include "core/settings/ResourceListCommands.h"

namespace kv::win {

ResourceList ReadResourceList(HWND combo);
void ShowResourceList(HWND combo, const ResourceList& list);

}  // namespace kv::win
