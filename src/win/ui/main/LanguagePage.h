#pragma once
// The interface language: chosen at start (the stored one, or at the first
// start the system's), its texts loaded for the whole window, the window's
// controls translated, and the "语言" page, which saves another language for
// the next start and ends the program.
#include <windows.h>

#include <functional>

#include "core/ui/InterfaceLanguageFiles.h"
#include "win/ui/main/MainWindowComponent.h"

namespace kv::win {

struct LanguagePageParts {
  MainWindowServices& services;
  const LanguageFiles& languages;
  TextLookup& lookup;          // loaded in place with the chosen language
  LineVocabulary& vocabulary;  // rebuilt in place from it
  std::function<void()> endProgram;
};

class LanguagePage final : public MainWindowComponent {
 public:
  // Chooses the language and loads its texts before any other component
  // reads them.
  explicit LanguagePage(LanguagePageParts parts);
  LanguagePage(const LanguagePage&) = delete;
  LanguagePage& operator=(const LanguagePage&) = delete;

  // The ID of the interface language, as export stores it.
  int LanguageId() const { return languageId_; }

  ComponentRoutes Routes() const override;
  void OnCommand(int id, int code, HWND control) override;
  void Translate() override;

 private:
  void Choose();
  void Apply(int index);
  void FillList();
  std::optional<int> SelectedLanguage() const;
  void Save();

  MainWindowServices& services_;
  LanguagePageParts parts_;
  int languageIndex_ = 0;
  int languageId_ = 2052;
};

}  // namespace kv::win
