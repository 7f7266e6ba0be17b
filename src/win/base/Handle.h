#pragma once
// The handle template is shared with the companion libraries.
#include "korvane/Handle.h"
