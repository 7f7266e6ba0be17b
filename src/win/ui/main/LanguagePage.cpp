#include "win/ui/main/LanguagePage.h"

#include "core/editing/EditingTexts.h"
#include "core/settings/InterfaceLanguage.h"
#include "core/settings/LocaleFreeFormat.h"
#include "core/settings/StartUpSettings.h"
#include "core/ui/WindowTexts.h"
#include "win/base/WideText.h"
#include "win/settings/SystemLanguage.h"
#include "win/ui/DialogControls.h"
#include "win/ui/WindowTranslation.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

constexpr TranslatableText kLanguageChanged = {"LangChangEd_lang",
                                               u"已选择了新的语言，在下一次运行时才会生效。"};

}  // namespace

LanguagePage::LanguagePage(LanguagePageParts parts)
    : services_(parts.services), parts_(std::move(parts)) {
  Choose();
  FillList();
}

ComponentRoutes LanguagePage::Routes() const {
  return {{OneId(IDC_LANGUAGE_LIST), OneId(IDC_LANGUAGE_SAVE)}, {}};
}

// The first start stores the system's language; every start takes the stored
// one, or Chinese when its file is missing.
void LanguagePage::Choose() {
  const auto exists = [this](int index) { return parts_.languages.Exists(index); };
  int index = 0;
  try {
    index = ChooseInterfaceLanguage(services_.settings, services_.settingsFiles.ProgramSettings(),
                                    SystemLanguageId(), exists);
  } catch (const SettingsFolderError&) {
    index = 0;
  }
  Apply(index);
}

// Every translatable string is read through the lookup where it is used;
// what is derived from the language once is rebuilt here: the keywords with
// the jump and sub-procedure marks, the markers, and the list and method
// texts lines carry.
void LanguagePage::Apply(int index) {
  languageIndex_ = index;
  languageId_ = LanguageIdOfIndex(index, parts_.languages.Exists(index));
  parts_.lookup = parts_.languages.Load(index);
  parts_.vocabulary = LoadLineVocabulary(languageIndex_, parts_.lookup);
}

void LanguagePage::Translate() {
  TranslateWindow(services_.window, MainFormTexts(), services_.lookup);
}

// The list shows the three languages; "保存设置" can save only a language
// whose file is there.
void LanguagePage::FillList() {
  const HWND list = services_.Control(IDC_LANGUAGE_LIST);
  for (const auto& language : InterfaceLanguages()) {
    SendMessageW(list, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(ToWide(language.listEntry).c_str()));
  }
  EnableControl(services_.Control(IDC_LANGUAGE_SAVE), false);
}

void LanguagePage::OnCommand(int id, int code, HWND /*control*/) {
  if (id == IDC_LANGUAGE_LIST && code == LBN_SELCHANGE) {
    EnableControl(services_.Control(IDC_LANGUAGE_SAVE), SelectedLanguage().has_value());
  }
  if (id == IDC_LANGUAGE_SAVE && code == BN_CLICKED) Save();
}

// The selected entry when its language file is there.
std::optional<int> LanguagePage::SelectedLanguage() const {
  const auto selected =
      static_cast<int>(SendMessageW(services_.Control(IDC_LANGUAGE_LIST), LB_GETCURSEL, 0, 0));
  if (selected == LB_ERR || !parts_.languages.Exists(selected)) return std::nullopt;
  return selected;
}

// The choice is saved and the program ends at once, without the exit
// question; the language applies at the next start.
void LanguagePage::Save() {
  const auto selected = SelectedLanguage();
  if (!selected) return;
  services_.programSettings.Write(u"DefaultLang", u"val",
                                  FormatInteger(LanguageIdOfIndex(*selected, true)));
  services_.showInformation(Translated(services_.lookup, kLanguageChanged));
  parts_.endProgram();
}

}  // namespace kv::win
