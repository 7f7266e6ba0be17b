#pragma once
// The handle kinds are shared with the companion libraries.
#include "korvane/Win32Handles.h"
