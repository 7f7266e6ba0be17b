#pragma once
// The texts export and import show, each under its language key.
#include "core/language/TextLookup.h"

namespace kv {

inline constexpr TranslatableText kFileExistsQuestion = {"FileIsExistDlg_lang",
                                                         u"文件已存在，是否覆盖？"};
inline constexpr TranslatableText kOtherLanguageScript = {
    "NotIsDefLang_lang", u"当前脚本使用的语言与您选择的默认语言不符，将不能使用。"};
inline constexpr TranslatableText kSequentialCaption = {"OrderType_lang", u"当前脚本-[顺序模式]"};
inline constexpr TranslatableText kConcurrentCaption = {"developType_lang", u"当前脚本-[并发模式]"};
// Followed by one file name per line.
inline constexpr TranslatableText kFilesNotCopied = {"FilesNotCopied_lang",
                                                     u"以下文件未能复制到脚本文件夹："};
// Followed by the path.
inline constexpr TranslatableText kScriptNotWritten = {"ScriptNotWritten_lang",
                                                       u"脚本文件未能保存，原有文件保持不变："};
inline constexpr TranslatableText kSettingsNotWritten = {"SettingsNotWritten_lang",
                                                         u"脚本设置未能保存："};
inline constexpr TranslatableText kScriptNotRead = {"ScriptNotRead_lang", u"脚本文件无法读取："};
// Ours: a run started while the import's dialog was open.
inline constexpr TranslatableText kImportWhileRunning = {
    "ImportWhileRunning_lang", u"脚本正在运行，不能导入脚本。请先停止运行，再导入。"};
inline constexpr TranslatableText kScriptTooLarge = {"ScriptTooLarge_lang",
                                                     u"脚本文件过大，不是有效的脚本："};

// "当前脚本-[顺序模式]" while sequential mode is on, else "当前脚本-[并发模式]".
Text ScriptGroupCaption(const TextLookup& lookup, bool sequential);

}  // namespace kv
