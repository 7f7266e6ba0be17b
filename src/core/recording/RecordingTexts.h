/*
 * Holds each recorder message as a language key paired with its default text. RecordingSession
 * passes these texts through the lookup, then fills any {count} or {max} slot with FillIn before
 * showing them in the status bar or a message.
 */
#pragma once
// The recorder's texts, with their language keys and Chinese defaults.
#include "core/language/TextLookup.h"

namespace kv::recording_texts {

// This is the record control's caption, which Stop restores; kStopCaption replaces it while
// recording.
inline constexpr TranslatableText kRecordCaption = {"TmainForm1.btnRecord.Caption", u"录制"};
inline constexpr TranslatableText kStopCaption = {"RecordStop_lang", u"停止录制"};
inline constexpr TranslatableText kRecording = {"Recording_lang",
                                                u"正在录制……再按“停止录制”或录制快捷键结束。"};
// Stop and InsertHeld fill {count} with the number of lines put into the script.
inline constexpr TranslatableText kRecorded = {"RecordedLines_lang",
                                               u"已录制 {count} 行，插入在选中行下面。"};
// Used by Stop when no list is given and the lines wait in held_.
inline constexpr TranslatableText kRecordedHeld = {
    "RecordedHeld_lang", u"已录制 {count} 行，脚本停止运行后插入在选中行下面。"};
// {count} is the recording result's without_line_form.
inline constexpr TranslatableText kWithoutLineForm = {
    "RecordNoLineForm_lang",
    u"{count} 个滚轮或中键操作没有对应的脚本行，未写入（其时间已计入延时）。"};
inline constexpr TranslatableText kHooksRefused = {"RecordHooksRefused_lang",
                                                   u"无法开始录制：系统拒绝了键盘和鼠标钩子。"};
inline constexpr TranslatableText kNeedsTarget = {
    "RecordNeedsTarget_lang", u"后台方式录制前，请先拖动左下角图标选择目标窗口。"};
// Shown by Add and HooksRestored, always followed by startNote_.
inline constexpr TranslatableText kRecordingCount = {
    "RecordingCount_lang", u"正在录制……已录制 {count} 行。再按“停止录制”或录制快捷键结束。"};
// Used only for the background method, prefixed with a space through Note.
inline constexpr TranslatableText kBackgroundLimits = {
    "RecordBackgroundLimits_lang", u"注意：后台方式回放不了Shift组合键，按住的键回放为一次按下。"};
// {max} is the session's lineLimit_, shown when Stop finds the recording full.
inline constexpr TranslatableText kLineLimit = {"RecordLineLimit_lang",
                                                u"录制已停止：脚本最多运行 {max} 行，已到上限。"};
inline constexpr TranslatableText kConcurrentMode = {
    "RecordConcurrent_lang",
    u"并发模式下每行从开始运行起按自己的延时触发，录下的先后无法保持。请先用“切换到顺序执行模式”再"
    u"录制。"};
// {count} is what StopHooks reports as dropped.
inline constexpr TranslatableText kQueueOverflow = {"RecordQueueOverflow_lang",
                                                    u"{count} 个输入事件来不及处理，已丢弃。"};
// Appended to startNote_, so it stays in the status bar until the stop.
inline constexpr TranslatableText kHooksRestored = {
    "RecordHooksRestored_lang",
    u"系统曾移除录制的键盘和鼠标钩子（电脑繁忙或从睡眠恢复），已重新安装；其间的操作没有录下。"};
inline constexpr TranslatableText kHooksLost = {
    "RecordHooksLost_lang", u"系统移除了录制的键盘和鼠标钩子，且无法重新安装：录制已停止。"};
// The record control's menu.
inline constexpr TranslatableText kRecordMoves = {"TmainForm1.RecordMoves.Caption",
                                                  u"录制鼠标移动"};
inline constexpr TranslatableText kMoveTolerance = {"TmainForm1.RecordMoveTolerance.Caption",
                                                    u"鼠标移动容差"};
inline constexpr TranslatableText kPixels = {"RecordPixels_lang", u"{count} 像素"};
inline constexpr TranslatableText kFixedDelay = {"TmainForm1.RecordFixedDelay.Caption",
                                                 u"每行使用延时框的固定延时"};

}  // namespace kv::recording_texts
