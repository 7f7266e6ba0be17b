/*
 * Runs a send-method click in a fixed order. It keeps the caption and lets the text adder and the
 * background capture item follow whether the background method was picked. It then either shows
 * the ready status or loads the driver. Last, it rewrites the script's send types when that option
 * is ticked. A driver that fails to load ends the click early, with nothing selected and no
 * rewrite.
 */
#include "core/editing/SendTypeClick.h"

#include "core/editing/EditingTexts.h"
#include "core/input/SendTypes.h"

namespace kv {
namespace {

constexpr TranslatableText kBackgroundCaptureDropped1 = {
    "FindImagTypeDlg_lang", u"当前您正使用后台抓图功能，它只能用于后台模式发送方式。"};
constexpr TranslatableText kBackgroundCaptureDropped2 = {
    "FindImagTypeDlg_1_lang",
    u"因您改变模拟发送方式，将自动去除后台抓图的对勾，启用兼容抓图方式。"};
constexpr TranslatableText kReady = {"Isready_lang", u"已准备"};
constexpr TranslatableText kDriverNotFound = {
    "DriverNotFound_lang",
    u"未找到驱动文件dd32.dll，驱动方式支持更多的程序，并支持USB键盘和鼠标。"};
constexpr TranslatableText kDriverRefused = {
    "LoadLibErr_lang",
    u"请检查是否被杀毒软件拦截，请将dd32.dll文件添加到信任(或放行)，驱动加载失败。"};

void FollowBackgroundChoice(bool background, SendTypeControls& controls, MessageBoxes& boxes,
                            const TextLookup& lookup) {
  if (background) {
    controls.EnableTextAdder(true);
    // The background method only enables the capture item and keeps its current tick.
    controls.SetBackgroundCaptureItem(true, controls.BackgroundCaptureTicked());
    return;
  }
  // The notice appears only when a tick is about to be removed, so switching between other methods
  // shows nothing.
  if (controls.BackgroundCaptureTicked()) {
    boxes.ShowInformation(Translated(lookup, editing_texts::kCaption),
                          Translated(lookup, kBackgroundCaptureDropped1) + u"\r" +
                              Translated(lookup, kBackgroundCaptureDropped2));
  }
  controls.SetBackgroundCaptureItem(false, false);
  controls.EnableTextAdder(false);
}

}  // namespace

SendTypeClickResult SendTypeClick(std::size_t index, TextView caption, SendTypeControls& controls,
                                  MessageBoxes& boxes, const TextLookup& lookup) {
  SendTypeClickResult result;
  result.current_send_type_text = Text(caption);
  FollowBackgroundChoice(index == static_cast<std::size_t>(SendMethod::Background), controls, boxes,
                         lookup);
  if (index != static_cast<std::size_t>(SendMethod::Driver)) {
    controls.ShowStatus(Translated(lookup, kReady));
  } else {
    const DriverLoadResult loaded = controls.LoadDriver();
    if (loaded != DriverLoadResult::Loaded) {
      // Only a failed load shows the message box; every result other than Loaded shows the
      // not-found status and clears the selection.
      if (loaded == DriverLoadResult::LoadFailed) {
        boxes.ShowInformation(Translated(lookup, editing_texts::kCaption),
                              Translated(lookup, kDriverRefused));
      }
      controls.ShowStatus(Translated(lookup, kDriverNotFound));
      controls.ClearSendTypeSelection();
      result.selected = false;
      return result;
    }
  }
  if (controls.AutoChangScriptSendTypeTicked()) controls.RewriteScriptSendTypes(caption);
  return result;
}

}  // namespace kv
