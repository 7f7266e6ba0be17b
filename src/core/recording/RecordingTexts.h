#pragma once
// The recorder's texts, with their language keys and Chinese defaults.
#include "core/language/TextLookup.h"

namespace kv::recording_texts {

inline constexpr TranslatableText kRecordCaption = {"TmainForm1.btnRecord.Caption", u"录制"};
inline constexpr TranslatableText kStopCaption = {"RecordStop_lang", u"停止录制"};
inline constexpr TranslatableText kRecording = {"Recording_lang",
                                                u"正在录制……再按“停止录制”或录制快捷键结束。"};
inline constexpr TranslatableText kRecorded = {"RecordedLines_lang",
                                               u"已录制 {count} 行，插入在选中行下面。"};
inline constexpr TranslatableText kRecordedHeld = {
    "RecordedHeld_lang", u"已录制 {count} 行，脚本停止运行后插入在选中行下面。"};
inline constexpr TranslatableText kWithoutLineForm = {
    "RecordNoLineForm_lang",
    u"{count} 个滚轮或中键操作没有对应的脚本行，未写入（其时间已计入延时）。"};
inline constexpr TranslatableText kHooksRefused = {"RecordHooksRefused_lang",
                                                   u"无法开始录制：系统拒绝了键盘和鼠标钩子。"};
inline constexpr TranslatableText kNeedsTarget = {
    "RecordNeedsTarget_lang", u"后台方式录制前，请先拖动左下角图标选择目标窗口。"};
// The record control's menu.
inline constexpr TranslatableText kRecordMoves = {"TmainForm1.RecordMoves.Caption",
                                                  u"录制鼠标移动"};
inline constexpr TranslatableText kMoveTolerance = {"TmainForm1.RecordMoveTolerance.Caption",
                                                    u"鼠标移动容差"};
inline constexpr TranslatableText kPixels = {"RecordPixels_lang", u"{count} 像素"};
inline constexpr TranslatableText kFixedDelay = {"TmainForm1.RecordFixedDelay.Caption",
                                                 u"每行使用延时框的固定延时"};

}  // namespace kv::recording_texts
