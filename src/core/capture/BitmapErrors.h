#pragma once
// The reasons a pixel buffer operation fails, kept as its error text. The
// texts are shown to the user as they are.
#include "core/base/Text.h"

namespace kv {

inline constexpr char16_t kOutOfMemoryText[] = u"内存不足！";
inline constexpr char16_t kNoStreamText[] = u"没有指定数据流！";
inline constexpr char16_t kBadFormatText[] = u"错误的数据格式！";
inline constexpr char16_t kIncompleteDataText[] = u"读取的数据不完整！";
inline constexpr char16_t kCaptureFailedText[] = u"截图失败！";
inline constexpr char16_t kReadBackFailedText[] = u"提取数据失败!";

}  // namespace kv
