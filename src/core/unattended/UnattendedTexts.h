/*
 * Pairs a language key ending in "_lang" with the Chinese default text for each message of a
 * command-line or unattended run. Names in braces such as {argument}, {max}, {path}, {folder} and
 * {failure} are placeholders inside the text, so a translation under the same key has to keep
 * them.
 */
#pragma once
// The texts of the command line and of unattended runs, each under its
// language key.
#include "core/language/TextLookup.h"

namespace kv::unattended_texts {

inline constexpr TranslatableText kUnknownArgument = {"CmdUnknownArg_lang",
                                                      u"无法识别的命令行参数：{argument}"};
inline constexpr TranslatableText kMissingValue = {"CmdMissingValue_lang",
                                                   u"命令行参数 {argument} 后面缺少值。"};
// Shares {max} with kUsage, so the bound on /for seconds shows up in both the error and the usage
// text.
inline constexpr TranslatableText kBadSeconds = {
    "CmdBadSeconds_lang", u"/for 后面的秒数无效：{argument}（应为 1 到 {max} 之间的整数）。"};
inline constexpr TranslatableText kRepeated = {"CmdRepeated_lang", u"命令行参数重复：{argument}"};
inline constexpr TranslatableText kNeedsRun = {"CmdNeedsRun_lang",
                                               u"命令行参数 {argument} 只能与 /run 一起使用。"};
// In the C++ literal, \\\" yields the two characters \" that the user sees, and \\\\\" yields \\".
// The message explains that a path ending in a backslash before the closing quote has its quote
// read as a literal quote character.
inline constexpr TranslatableText kStrayQuote = {
    "CmdStrayQuote_lang",
    u"命令行参数中有多余或未配对的引号：{argument}（路径末尾的 \\\" 被当作引号字符，"
    u"请去掉路径末尾的 \\ 或写成 \\\\\"）"};
// The exit codes listed here are 0 and 10 to 14; kRunFailed and kAlreadyRunning name 14 and the
// already-running case separately, so those texts and this list must change together.
inline constexpr TranslatableText kUsage = {
    "CmdUsage_lang",
    u"用法：Korvane.exe [/run 脚本文件夹或.vks文件 [/for 秒数] [/exit]] [/minimized] [/quiet] "
    u"[/?]\n"
    u"/run  像“导入”一样导入脚本及其设置，等启动数据加载完后开始运行\n"
    u"/for  运行这么多秒后停止（1 到 {max}）\n"
    u"/exit  运行停止后结束程序，不再询问\n"
    u"/minimized  以最小化窗口启动\n"
    u"/quiet  不弹出消息框，改为写入程序旁的 Korvane.log\n"
    u"/?  显示本说明\n"
    u"退出代码：0 运行正常停止，10 命令行参数错误，11 脚本无法读取，12 运行被拒绝，"
    u"13 同一文件夹的 Korvane 已在运行，14 运行因错误结束"};
inline constexpr TranslatableText kScriptNotFound = {"RunScriptNotFound_lang",
                                                     u"找不到要运行的脚本：{path}"};
inline constexpr TranslatableText kNoScriptInFolder = {"RunNoScriptInFolder_lang",
                                                       u"文件夹中没有脚本文件（.vks）：{path}"};
inline constexpr TranslatableText kSeveralScripts = {
    "RunSeveralScripts_lang", u"文件夹中有多个脚本文件，请指定要运行的那一个：{path}"};
inline constexpr TranslatableText kAlreadyRunning = {
    "RunAlreadyRunning_lang", u"同一文件夹中的 Korvane 已在运行，本次运行没有开始。"};
// Reports which working folder a relative /run path was resolved against, together with the
// resulting path.
inline constexpr TranslatableText kPathResolved = {"RunPathResolved_lang",
                                                   u"相对路径按工作文件夹 {folder} 解析为：{path}"};
// The log's last line after a run that stopped on a failure or reported one.
inline constexpr TranslatableText kRunFailed = {"RunFailed_lang",
                                                u"运行因错误结束（退出代码 14）：{failure}"};
// Appended to a question that nobody was there to answer.
inline constexpr TranslatableText kAnsweredNo = {"QuietAnsweredNo_lang",
                                                 u"（无人应答，按“否”处理）"};
// The counterpart of kAnsweredNo for a question whose unanswered default is Cancel rather than No.
inline constexpr TranslatableText kAnsweredCancel = {"QuietAnsweredCancel_lang",
                                                     u"（无人应答，按“取消”处理）"};

}  // namespace kv::unattended_texts
