#include "core/hooks/HotKeySettingEditor.h"

#include <charconv>
#include <string>

#include "core/hooks/HotKeyTexts.h"
#include "core/language/TextFill.h"

namespace kv {
namespace {

constexpr char16_t kSection[] = u"HotKey";

TextView KeyOf(HotKeyTarget target) {
  switch (target) {
    case HotKeyTarget::Run:
      return u"key";
    case HotKeyTarget::Capture:
      return u"CaptImageHotkey";
    case HotKeyTarget::Record:
      return u"RecordHotkey";
  }
  return u"key";
}

// A stored value that is not a whole number reads as no hot key.
HotKeyValue ParseValue(TextView text) {
  const std::string narrow(text.begin(), text.end());
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  return error == std::errc() && end == narrow.data() + narrow.size() ? value : 0;
}

}  // namespace

HotKeySettingEditor::HotKeySettingEditor(SettingsStore& program_settings,
                                         HotKeyRegistrar& registrar, HotKeyEditorView& view,
                                         const TextLookup& lookup)
    : settings_(program_settings), registrar_(registrar), view_(view), lookup_(lookup) {}

HotKeyValue HotKeySettingEditor::Stored(HotKeyTarget target) const {
  return ParseValue(settings_.Read(kSection, KeyOf(target), u"0"));
}

bool HotKeySettingEditor::RestoreOnStop() const {
  return settings_.Read(kSection, u"IsDisp", u"0") != u"0";
}

void HotKeySettingEditor::Edit(HotKeyTarget target) {
  changed_ = true;
  target_ = target;
  open_ = true;
  const bool run = target == HotKeyTarget::Run;
  if (run) view_.TickRestoreBox(RestoreOnStop());
  view_.LoadHotKey(Stored(target));
  view_.SetButtonCaption(Translated(lookup_, hot_key_texts::kSaveCaption));
  view_.ShowEditor(true, run);
}

void HotKeySettingEditor::RestoreBoxClicked(bool ticked) {
  settings_.Write(kSection, u"IsDisp", ticked ? u"1" : u"0");
}

void HotKeySettingEditor::Save(HotKeyValue value) {
  if (!open_) return;  // the button then only offers its menu
  const bool run = target_ == HotKeyTarget::Run;
  if (value == 0) {
    view_.ShowEditor(true, run);
    view_.ShowMessage(hot_key_texts::HotKeyNotSetText(lookup_));
    return;
  }
  if (changed_) {
    if (!registrar_.Replace(target_, value)) {
      Refuse(value);
      return;
    }
    settings_.Write(kSection, KeyOf(target_), DecimalText(value));
    if (run) view_.ShowStatus(hot_key_texts::HotKeyReadyText(lookup_, registrar_.Caption(value)));
    changed_ = false;
  }
  open_ = false;
  view_.SetButtonCaption(Translated(lookup_, hot_key_texts::kHotKeyCaption));
  view_.ShowEditor(false, false);
}

// The refused combination is not stored and the editor stays open. The hot
// key in the file goes back to the system, so the stored key keeps working
// while the user picks another.
void HotKeySettingEditor::Refuse(HotKeyValue value) {
  const HotKeyValue stored = Stored(target_);
  if (stored != 0) registrar_.Replace(target_, stored);
  view_.ShowMessage(hot_key_texts::HotKeyTakenText(lookup_, registrar_.Caption(value)));
}

}  // namespace kv
