#pragma once
// Numbers always written with "." whatever the user's regional settings.
namespace kv::win {

// Makes the C and C++ locales the classic "C" one. The core formats numbers
// itself; this keeps any runtime or library call that goes through the
// locale (printf, streams, strtod) from writing or reading a "," for the
// decimal point. Called first thing at program entry.
void FixNumberFormats();

}  // namespace kv::win
