/*
 * Holds each window's translatable texts as static tables, each entry pairing a lookup key with a
 * Chinese text, and finds entries by either. A window gets its table through one of the span
 * accessors. FindByKey and FindByChinese scan a table in order. TranslateControlText uses the
 * Chinese caption a control currently shows to pick the entry, translates it through a TextLookup
 * and keeps any tail after a tab. Each window has its own table, so one control name can appear in
 * two tables, as TwoLevlTime does with its caption and its hint.
 */
#include "core/ui/WindowTexts.h"

#include <array>

namespace kv {
namespace {

// Most keys take the form Form.Control.Property, but a few, such as BtnRun_lang, are bare names;
// either kind is matched only exactly. Because FindByChinese returns the first match, a Chinese
// text shared by two entries here would always resolve to the earlier one.
constexpr TranslatableText kMainForm[] = {
    // The main window's own controls.
    {"TmainForm1.lblFootCaption.Caption", u"修改脚本"},
    {"TmainForm1.lblFootHelp.Caption", u"回车键确认输入，ESC键取消修改并返回。"},
    {"TmainForm1.pnl1.Caption", u"拖动左边图标到目标程序窗口中选择目标"},
    {"TmainForm1.lblLoop.Caption", u"循环"},
    {"TmainForm1.lblTimes.Caption", u"次"},
    {"TmainForm1.lblDelay.Caption", u"延时"},
    {"TmainForm1.lblSeconds.Caption", u"秒→"},
    {"TmainForm1.lblStep.Caption", u"每次递增"},
    {"TmainForm1.TwoLevlTime.Caption", u"作为一级脚本的子脚本"},
    {"TmainForm1.SendType.Caption", u"模拟方式"},
    {"BtnRun_lang", u"运行"},
    {"TmainForm1.btn3.Caption", u"导出"},
    {"TmainForm1.btn4.Caption", u"导入"},
    {"TmainForm1.btn6.Caption", u"热键"},
    {"TmainForm1.suiCheckBox1.Caption", u"停止时是否唤出"},
    {"TmainForm1.sButton3.Caption", u"退出"},
    {"TmainForm1.lblHelp.Caption", u"使用方法"},
    // The page tabs.
    {"TmainForm1.sTabSheet1.Caption", u"键盘"},
    {"TmainForm1.sTabSheet2.Caption", u"鼠标"},
    {"TmainForm1.sTabSheet3.Caption", u"改键"},
    {"TmainForm1.sTabSheet4.Caption", u"找图"},
    {"TmainForm1.sTabSheet5.Caption", u"取色"},
    {"TmainForm1.sTabSheet6.Caption", u"喊话"},
    {"TmainForm1.sTabSheet7.Caption", u"声音"},
    {"TmainForm1.sTabSheet8.Caption", u"屏蔽"},
    {"TmainForm1.sTabSheet9.Caption", u"换肤"},
    {"TmainForm1.sTabSheet10.Caption", u"语言"},
    // The action pages.
    {"TmainForm1.AddToScript.Caption", u"添加到脚本→"},
    {"TmainForm1.lblFuncKey.Caption", u"功能键"},
    {"TmainForm1.lblKey.Caption", u"按键"},
    {"TmainForm1.lblPressType.Caption", u"按键方式"},
    {"TmainForm1.lblKeyShiftHint.Caption", u"特别组合键(注:Shift键只能前台或驱动方式模拟按键)"},
    {"TmainForm1.lblMouseType.Caption", u"鼠标动作"},
    {"TmainForm1.MouseFrom.Caption", u"}拖{"},
    {"TmainForm1.MouseTo.Caption", u"}放{"},
    {"TmainForm1.schckbx1.Caption", u"使用浮动坐标(-1，-1)"},
    {"TmainForm1.lblKeyInterval.Caption", u"按键间隔时间"},
    {"TmainForm1.lblKeyIntervalSeconds.Caption", u"秒"},
    {"TmainForm1.lblRemapKeyHelp.Caption",
     u"按下你需要的键，添加到脚本中，然后再对其它添加二级动作脚本"},
    {"TmainForm1.lblMouseEvent.Caption", u"鼠标事件"},
    {"TmainForm1.lblRemapMouseHelp.Caption",
     u"选择你的鼠标事件，添加到脚本中，然后再对其它添加二级动作脚本"},
    {"TmainForm1.lblRemapNote.Caption", u"注：此功能不支持本身作为二级脚本使用"},
    {"TmainForm1.lblIsPicture.Caption", u"找图条件"},
    {"TmainForm1.lblImagList.Caption", u"图像列表 "},
    {"TmainForm1.sButton12.Caption", u"截图"},
    {"TmainForm1.sButton9.Caption", u"保存图像"},
    {"TmainForm1.DeleteListEntry.Caption", u"删除当前列表"},
    {"TmainForm1.sCheckBox7.Caption", u"左上角坐标"},
    {"TmainForm1.sCheckBox8.Caption", u"右下角坐标"},
    {"TmainForm1.lblIfColor.Caption", u"取色条件"},
    {"TmainForm1.lblColor.Caption", u"颜色"},
    {"TmainForm1.lblColorPoint.Caption", u"坐标"},
    {"TmainForm1.lblTextString.Caption", u"喊话内容"},
    {"TmainForm1.AutoAddRandom.Caption", u"喊话时自动加随机数"},
    {"TmainForm1.lblSoundFile.Caption", u"声音列表"},
    {"TmainForm1.sButton5.Caption", u"添加自定义声音"},
    {"TmainForm1.sButton8.Caption", u"试听"},
    {"TmainForm1.AltSpace.Caption", u"Alt+空格键"},
    {"TmainForm1.LRwin.Caption", u"左右WIN键"},
    {"TmainForm1.SaveSettings.Caption", u"保存设置"},
    // The script list's pop-up menu.
    {"TmainForm1.N17.Caption", u"使用编辑器"},
    {"TmainForm1.N9.Caption", u"添加一级跳转(仅顺序执行)"},
    {"TmainForm1.N19.Caption", u"添加二级跳转(仅顺序执行)"},
    {"TmainForm1.N20.Caption", u"添加子过程(仅顺序执行)"},
    {"TmainForm1.N8.Caption", u"复制此行到下一行"},
    {"TmainForm1.N7.Caption", u"复制此行到末尾"},
    {"TmainForm1.N3.Caption", u"修改此行"},
    {"TmainForm1.N1.Caption", u"删除此行"},
    {"TmainForm1.N2.Caption", u"删除全部"},
    // The option toggles.
    {"TmainForm1.IsUseHouTaiFindImage.Caption", u"后台抓图(不支持窗口最小化)"},
    {"TmainForm1.N11.Caption", u"设置模糊找图颜色范围"},
    {"TmainForm1.N10.Caption", u"按子图左上角颜色找图"},
    {"TmainForm1.AutoChangScriptSendType.Caption", u"自动修改脚本模拟方式"},
    {"TmainForm1.ChangExeType.Caption", u"切换到顺序执行模式"},
    // The record control and its menu, and the record hot key's menu item.
    {"TmainForm1.btnRecord.Caption", u"录制"},
    {"TmainForm1.RecordMoves.Caption", u"录制鼠标移动"},
    {"TmainForm1.RecordMoveTolerance.Caption", u"鼠标移动容差"},
    {"TmainForm1.RecordFixedDelay.Caption", u"每行使用延时框的固定延时"},
    {"TmainForm1.SetRecordHotkey.Caption", u"设置录制快捷键"},
};

// Hints are kept apart from the captions, so matching a hint's Chinese never picks a caption entry
// of the same control, nor the reverse.
constexpr TranslatableText kMainFormHints[] = {
    {"TmainForm1.lst1.Hint", u"脚本区域，双击、回车、右键可修改，鼠标可拖动位置。"},
    {"TmainForm1.LoopCount.Hint", u"输入≥0的值，0表示无限次"},
    {"TmainForm1.SleepTime.Hint", u"最小支持0.001秒"},
    {"TmainForm1.Step.Hint", u"支持正、负、零值"},
    {"TmainForm1.TwoLevlTime.Hint", u"为一级脚本增加附加动作"},
    {"TmainForm1.edtFootText.Hint", u"建议只修改循环和延时值和脚本说明"},
    {"TmainForm1.MouseFrom.Hint", u"要拿起的对象坐标"},
    {"TmainForm1.MouseTo.Hint", u"要放下的对象坐标"},
    {"TmainForm1.schckbx1.Hint", u"鼠标移动到哪里，设置的动作就在哪里执行。"},
    {"TmainForm1.DbClickSleepTime.Hint", u"鼠标、键盘两次按键之间的延时时间"},
    {"TmainForm1.edtTextString.Hint", u"仅支持后台喊话"},
    {"TmainForm1.SendType.Hint",
     u"有的模拟方式会被目标程序屏蔽，如不能使用，请选择其他几种测试。注：(硬件)需要您的键盘和"
     u"鼠标均为圆形ps/2的接口，(驱动)它支持USB键盘鼠标，且支持更多的程序。"},
    {"TmainForm1.imgDrag.Hint", u"拖动图标到对象上，取目标坐标、句柄、颜色"},
    {"TmainForm1.hk1.Hint", u"按下您需要的键"},
    {"TmainForm1.FindBmpArea.Hint", u"拖动左下角图标自动获取坐标。-1时则按全屏找图"},
    {"TmainForm1.sListBox1.Hint", u"点击自动保存，下次启动自动调用本次选择的皮肤"},
};

constexpr TranslatableText kScriptEditForm[] = {
    {"TScriptEditForm.Caption", u"脚本编辑器"},
    {"TScriptEditForm.StatusBar1.Caption",
     u"快捷键 复制文本：Ctrl+C  粘贴文本：Ctrl+v  退出当前窗口，自动保存脚本到主调窗口中"},
};

// The update, progress and capture windows have small tables of their own, searched only when that
// window's span is passed.
constexpr TranslatableText kUpdateInfo[] = {
    {"TDispUpdateInfo.Caption", u"升级信息"},
    {"TDispUpdateInfo.sButton1.Caption", u"开始升级"},
};

constexpr TranslatableText kProgressForm[] = {
    {"TShowP.Caption", u"进度"},
    {"TShowP.lblNotice.Caption", u"若此窗口长时间停留，请咨询。"},
};

// GetImageDataError_lang sits in the capture table though it is no control property, so it is
// found only when this table is searched.
constexpr TranslatableText kCaptureForm[] = {
    {"TGetImage.Caption", u"抓图"},
    {"TGetImage.CopyFailed.Caption", u"截图失败！"},
    {"GetImageDataError_lang", u"提取数据失败!"},
};

// The CR LF breaks and leading spaces are part of the Chinese text, so FindByChinese matches these
// steps only when a control shows them exactly so.
constexpr TranslatableText kHelpForm[] = {
    {"THelpForm.Caption", u"信息窗口"},
    {"THelpForm.sTabSheet1.Caption", u"软件使用方法"},
    {"THelpForm.Memo1.Step1",
     u"    1.首先选择发送方式，如需要取目标坐标、颜色或使用后台发送方式时请拖动左\r\n图到目标上。"},
    {"THelpForm.Memo1.Step2",
     u"    2.导入目标程序的脚本时，如脚本中有后台，也需将左图拖放到目标程序窗口或\r\n"
     u"按键上(其他几种方式不需要拖放)。"},
    {"THelpForm.Memo1.Step3", u"    3.如脚本中含有-1时，请勾选浮动坐标。"},
    {"THelpForm.Memo1.Step4",
     u"    4.拖拽模拟请分两次获取坐标值一次添加到脚本(使用找图功能则不需要手动获\r\n取坐标)。"},
    {"THelpForm.Memo1.Step5", u"    5.制作二级脚本请勾选添加二级脚本。"},
    {"THelpForm.Memo1.Step6", u"    6.选择不同的功能+循环+延时时间。"},
    {"THelpForm.Memo1.Step7", u"    7.依次添加动作到脚本区域内，运行脚本即可。"},
    {"THelpForm.Memo1.PS",
     u"PS：用鼠标放在对应的按键或输入窗口上，它将会显示出对应功能的气泡说明。"},
};

}  // namespace

// Each span views a namespace-scope array with static storage, so it stays valid for the whole
// run, and its size is the array's.
std::span<const TranslatableText> MainFormTexts() { return kMainForm; }
std::span<const TranslatableText> MainFormHints() { return kMainFormHints; }
std::span<const TranslatableText> ScriptEditFormTexts() { return kScriptEditForm; }
std::span<const TranslatableText> UpdateInfoTexts() { return kUpdateInfo; }
std::span<const TranslatableText> ProgressFormTexts() { return kProgressForm; }
std::span<const TranslatableText> CaptureFormTexts() { return kCaptureForm; }
std::span<const TranslatableText> HelpFormTexts() { return kHelpForm; }

// Scans linearly in table order; returns nullptr when no key is equal.
const TranslatableText* FindByKey(std::span<const TranslatableText> table, std::string_view key) {
  for (const TranslatableText& text : table) {
    if (text.key == key) return &text;
  }
  return nullptr;
}

// Compares the whole text; the first entry with that Chinese wins, and nullptr comes back when
// there is none.
const TranslatableText* FindByChinese(std::span<const TranslatableText> table, TextView chinese) {
  for (const TranslatableText& text : table) {
    if (text.chinese == chinese) return &text;
  }
  return nullptr;
}

std::optional<Text> TranslateControlText(std::span<const TranslatableText> table,
                                         const TextLookup& lookup, TextView current) {
  // Only the first tab splits the text: the caption is what comes before it, and the tail is the
  // tab and everything after it, further tabs included.
  const std::size_t tab = current.find(u'\t');
  // With no tab, tab is npos and substr keeps the whole text.
  const TextView caption = current.substr(0, tab);
  const TranslatableText* entry = FindByChinese(table, caption);
  // A caption that matches no entry's Chinese gives nullopt, so the caller keeps the control's
  // text.
  if (entry == nullptr) return std::nullopt;
  Text translated = Translated(lookup, *entry);
  // For X followed by a tab and Ctrl+C, the entry of X is translated and the tab with Ctrl+C is
  // appended unchanged, since menus show shortcut text after a tab.
  if (tab != TextView::npos) translated += current.substr(tab);
  return translated;
}

}  // namespace kv
