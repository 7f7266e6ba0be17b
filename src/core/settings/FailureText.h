#pragma once
// What the user reads when an operation failed past every check of its own:
// a settings folder that cannot be created, a file operation the system
// refused, memory that ran out. The window shows it in one information box
// and the program goes on.
#include <exception>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv {

inline constexpr TranslatableText kFolderNotCreated = {"FolderNotCreated_lang",
                                                       u"无法创建设置文件夹："};
inline constexpr TranslatableText kFileOperationFailed = {"FileOperationFailed_lang",
                                                          u"文件操作失败："};
inline constexpr TranslatableText kOutOfMemory = {"OutOfMemory_lang", u"内存不足，操作未完成。"};
inline constexpr TranslatableText kOperationFailed = {"OperationFailed_lang", u"操作未完成："};
inline constexpr TranslatableText kUnknownFailure = {"UnknownFailure_lang", u"未知错误"};

// `failure` (from std::current_exception) as one line naming what failed.
Text FailureText(const std::exception_ptr& failure, const TextLookup& lookup);

}  // namespace kv
