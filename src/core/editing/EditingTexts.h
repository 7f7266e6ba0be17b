#pragma once
// The list editor's own texts: language key and Chinese default. They are
// translated where they are shown, through the editor's TextLookup.
#include <array>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"
#include "core/script/MessageBoxCaption.h"

namespace kv::editing_texts {

// The caption of every message box.
inline constexpr TranslatableText kCaption = kMessageBoxCaption;

inline constexpr TranslatableText kNoSendType = {"NotSelectType_lang", u"未选择发送方式。"};
inline constexpr TranslatableText kNoMouseType = {"SelectMouseClicktype_lang",
                                                  u"至少选择一种鼠标点击类型"};
inline constexpr TranslatableText kNoText = {"InputText_lang", u"请输入喊话文本信息。"};
inline constexpr TranslatableText kNoImage = {"SelectImageFile_lang",
                                              u"请从图像列表中选择一个图片。"};
inline constexpr TranslatableText kNoCopyRow = {"SelectCopyRow_lang", u"请先选择要复制的行。"};

// Ours: a key list entry that is not a name, a comma and a whole number
// would shift every later field of the key line.
inline constexpr TranslatableText kBadKeyEntry = {"BadKeyEntry_lang",
                                                  u"所选按键的格式不正确，请重新选择按键。"};

// Ours: a run started while a box or the script editor was open (the run hot
// key works behind them); a running script is never rewritten.
inline constexpr TranslatableText kChangeWhileRunning = {
    "ChangeWhileRunning_lang", u"脚本正在运行，不能修改脚本。请先停止运行，再修改。"};
inline constexpr TranslatableText kEditWhileRunning = {
    "EditWhileRunning_lang",
    u"脚本正在运行，编辑的内容不能替换正在运行的脚本。请先停止运行，再关闭此窗口。"};

// The explanations shown once after a mouse, colour or find-image line is
// added; each is its parts joined by a carriage return.
inline constexpr std::array<TranslatableText, 4> kMousePrompt = {{
    {"ScnLevelScriptUpdateMemo_lang", u"二级鼠标脚本最终坐标改进如下："},
    {"ScnLevelScriptUpdateMemo_1_lang",
     u"如果此脚本的一级脚本或上一行脚本是找图脚本时，鼠标最终坐标=图片坐标+偏移量+"
     u"本身脚本的坐标。"},
    {"ScnLevelScriptUpdateMemo_2_lang", u"友情提醒:它相当于二次偏移，浮动坐标除外。"},
    {"ScnLevelScriptUpdateMemo_3_lang", u"如您已经很了解此操作，请点是，下次将不会再出现此提示。"},
}};

inline constexpr std::array<TranslatableText, 6> kColorPrompt = {{
    {"OpertionRead_lang", u"此功能需要与二级脚本结合使用，在二级脚本中添加需要执行的动作。"},
    {"OpertionRead_1_lang",
     u"使用方法:1."
     u"当作为一级脚本时，此功能是取目标固定坐标点颜色，当目标颜色发生变化时，设置的颜色值等于或不等"
     u"于目标中的颜色时，所有二级脚本会执行。"},
    {"OpertionRead_2_lang",
     u"         "
     u"2."
     u"当作为二级脚本时，当取到颜色为真或取不到颜色为真时，且循环为0，才会跳出循环并返回一级脚本循"
     u"环运行。"},
    {"OpertionRead_3_lang", u"友情提示:1.不能最小化或挡住目标窗口，否则不能正确找图(找色)。。"},
    {"OpertionRead_4_lang", u"         2.建议用同一种发送方式制作脚本。"},
    {"OpertionRead_5_lang", u"如您已经很了解此操作，请点是，下次将不会再出现此提示。"},
}};

// The colour texts with the second and third parts about pictures.
inline constexpr std::array<TranslatableText, 6> kFindImagePrompt = {{
    {"OpertionRead_lang", u"此功能需要与二级脚本结合使用，在二级脚本中添加需要执行的动作。"},
    {"OpertionRead_6_lang",
     u"使用方法:1.当作为一级脚本时，此功能为全屏精确找图(找色)"
     u"，当所截图在原图中被找到，所有二级脚本鼠标坐标值均等于此图的最左上角坐标值加偏移量。"},
    {"OpertionRead_7_lang",
     u"         "
     u"2."
     u"当作为二级脚本时，循环为0，当找到图为真或找不到图为真时，才会跳出循环并返回一级脚本循环运行"
     u"，如下一行是鼠标操作，则鼠标坐标为找到的图像坐标。"},
    {"OpertionRead_3_lang", u"友情提示:1.不能最小化或挡住目标窗口，否则不能正确找图(找色)。。"},
    {"OpertionRead_4_lang", u"         2.建议用同一种发送方式制作脚本。"},
    {"OpertionRead_5_lang", u"如您已经很了解此操作，请点是，下次将不会再出现此提示。"},
}};

}  // namespace kv::editing_texts
