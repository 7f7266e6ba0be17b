#pragma once
// The runner's own message texts: language key and Chinese default.
#include "core/base/Text.h"
#include "core/language/TextFill.h"
#include "core/language/TextLookup.h"
#include "core/script/HotKeyWords.h"

namespace kv::runner_messages {

inline constexpr TranslatableText kNoTarget = {
    "NotSelectApp_lang", u"还没有选择任何程序。请拖放左下角图标到目标程序窗口中，再点击运行。"};
inline constexpr TranslatableText kEmptyScript = {"NotAddScript_lang", u"还没添加任何脚本"};
inline constexpr TranslatableText kHotKeyWord = hot_key_texts::kHotKeyWord;
inline constexpr TranslatableText kHotKeyTaken = hot_key_texts::kHotKeyTaken;
inline constexpr TranslatableText kMouseHookFailed = {"GetMouseIsNotOk_lang", u"鼠标捕获未成功。"};
// Ours: the system gave a line no timer. {line} counts from 1.
inline constexpr TranslatableText kTimerFailed = {
    "TimerFailed_lang", u"系统无法为第{line}行脚本创建定时器，脚本已停止运行。"};
inline constexpr TranslatableText kChildMouseDelay = {
    "ScnSleepTimeIsSmallErr_lang",
    u"二级脚本的鼠标操作的延时小于或等于上一行的找图延时，请重新设置，并重新运行脚本。"};
// Ours: the script does not fit the per-line tables. {max} is the largest
// number of lines a run can take.
inline constexpr TranslatableText kScriptTooLong = {
    "ScriptTooLong_lang", u"脚本共有{count}行，超过了可运行的最大行数{max}行，请删减后再运行。"};
// Ours: a Delay that cannot be a timer interval. {line} counts from 1.
inline constexpr TranslatableText kBadDelay = {
    "BadDelay_lang", u"第{line}行脚本的延时“{delay}”不是有效的秒数，请修改后再运行。"};
// Ours: a line that lacks a field its kind reads, or holds a non-number where
// a number belongs. {line} counts from 1.
inline constexpr TranslatableText kMalformedLine = {
    "MalformedLine_lang", u"第{line}行脚本格式不正确，脚本已停止运行：{text}"};
// Ours: a Driver line ticked while the driver library is not loaded; said
// once per run. {line} counts from 1.
inline constexpr TranslatableText kDriverNotLoaded = {
    "DriverNotLoaded_lang", u"第{line}行脚本使用“驱动”方式，但驱动没有加载，这一行不会执行。"};
// Ours: a remap-key line whose HotKeyCode is not a number.
inline constexpr TranslatableText kBadHotKeyCode = {
    "BadHotKeyCode_lang", u"第{line}行改键脚本的热键值“{code}”不正确，请修改后再运行。"};
// Ours: the mouse hook's waiting events overflowed while the GUI thread was
// busy. {count} is the run's total so far.
inline constexpr TranslatableText kMouseEventsLost = {
    "MouseEventsLost_lang", u"程序忙碌期间有{count}个鼠标事件未能处理，改鼠脚本没有响应它们。"};

}  // namespace kv::runner_messages
