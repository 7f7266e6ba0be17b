// The shipped language files against the program's sources: every key the
// code uses is in every file, no file has a line the parser refuses, and the
// words lines are built from still make lines that read back as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/language/LanguageFile.h"
#include "core/script/LineBuilder.h"
#include "core/script/LineKind.h"
#include "core/script/LineVocabulary.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = KV_SOURCE_ROOT;
const char* const kLanguageFiles[] = {"Chinese.TXT", "English.TXT", "Brazil.TXT"};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

LanguageFile ReadLanguageFile(const char* name) {
  return ParseLanguageFile(ReadBytes(kRoot / "deploy" / "Lang" / name));
}

// Every language key written in the sources: a "…_lang" literal anywhere, or
// any key literal followed by its Chinese text (u"…"), as in a
// TranslatableText or a keyword table row.
std::set<std::string> KeysInSources() {
  static const std::regex langKey(R"re("([A-Za-z0-9_]+_lang)")re");
  static const std::regex pairedKey(
      R"re((?:^|[^A-Za-z0-9_])"([A-Za-z_][A-Za-z0-9_.\[\]]*)"\s*,\s*(?:&\w+::\w+\s*,\s*)?u")re");
  std::set<std::string> keys;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    const auto extension = entry.path().extension();
    if (extension != ".cpp" && extension != ".h") continue;
    const std::string source = ReadBytes(entry.path());
    for (const std::regex* pattern : {&langKey, &pairedKey}) {
      for (std::sregex_iterator it(source.begin(), source.end(), *pattern), end; it != end; ++it) {
        keys.insert((*it)[1]);
      }
    }
  }
  return keys;
}

TEST(LanguageFilesTest, EveryFileReadsWithoutProblems) {
  for (const char* name : kLanguageFiles) {
    const LanguageFile file = ReadLanguageFile(name);
    EXPECT_GT(file.texts.size(), 200u) << name;
    for (const auto& problem : file.problems) {
      ADD_FAILURE() << "Lang/" << name << " line " << problem.line << ": " << problem.what;
    }
  }
}

TEST(LanguageFilesTest, EveryKeyTheCodeUsesIsInEveryFile) {
  const std::set<std::string> keys = KeysInSources();
  ASSERT_GT(keys.size(), 150u);  // the scan itself still finds the keys
  for (const char* name : kLanguageFiles) {
    const LanguageFile file = ReadLanguageFile(name);
    for (const std::string& key : keys) {
      const auto text = file.Find(key);
      EXPECT_TRUE(text && !text->empty()) << "Lang/" << name << " has no text for " << key;
    }
  }
}

std::set<std::string> Placeholders(const Text& text) {
  static const std::regex placeholder(R"(\{[a-z]+\})");
  const std::string utf8 = ToUtf8(text);
  std::set<std::string> found;
  for (std::sregex_iterator it(utf8.begin(), utf8.end(), placeholder), end; it != end; ++it) {
    found.insert(it->str());
  }
  return found;
}

// A translation keeps the {…} fields its message is filled in with.
TEST(LanguageFilesTest, TranslationsKeepTheirPlaceholders) {
  const LanguageFile chinese = ReadLanguageFile("Chinese.TXT");
  for (const char* name : {"English.TXT", "Brazil.TXT"}) {
    const LanguageFile file = ReadLanguageFile(name);
    for (const auto& [key, text] : chinese.texts) {
      const auto translated = file.Find(key);
      if (!translated) continue;
      EXPECT_EQ(Placeholders(*translated), Placeholders(text)) << name << " " << key;
    }
  }
}

// The Chinese file says what the code says, so the defaults cannot drift.
TEST(LanguageFilesTest, ChineseFileMatchesTheDefaultsOfTheLineWords) {
  const LanguageFile chinese = ReadLanguageFile("Chinese.TXT");
  for (const auto& entry : ActionKeywordTable()) {
    EXPECT_EQ(chinese.Find(entry.key), std::optional<Text>(Text(entry.chinese))) << entry.key;
  }
  const LineVocabulary fromFile = LoadLineVocabulary(0, LookupOf(chinese));
  const LineVocabulary builtIn = ChineseLineVocabulary();
  EXPECT_EQ(fromFile.mouse_types, builtIn.mouse_types);
  EXPECT_EQ(fromFile.remap_mouse_events, builtIn.remap_mouse_events);
  EXPECT_EQ(fromFile.send_type_captions, builtIn.send_type_captions);
}

bool HasComma(const Text& text) { return text.find(u',') != Text::npos; }

// Lines are built from these words and split at commas: a comma in a word or
// an item text would shift every field after it, and two keywords where one
// starts the other would mix up kinds.
TEST(LanguageFilesTest, EveryLanguageBuildsLinesThatReadBack) {
  for (int index = 0; index < 3; ++index) {
    const LineVocabulary words =
        LoadLineVocabulary(index, LookupOf(ReadLanguageFile(kLanguageFiles[index])));
    for (const auto& entry : ActionKeywordTable()) {
      EXPECT_FALSE(HasComma(words.keywords.*entry.member)) << kLanguageFiles[index] << entry.key;
    }
    for (const auto& text : words.mouse_types) EXPECT_FALSE(HasComma(text));
    for (const auto& text : words.remap_mouse_events) EXPECT_FALSE(HasComma(text));
    for (const auto& text : words.send_type_captions) EXPECT_FALSE(HasComma(text));

    const LineBuilder build(words);
    CommonValues first{.send_type_text = words.send_type_captions[1]};
    CommonValues second = first;
    second.level = LineLevel::Second;
    const struct {
      Text line;
      LineKind kind;
    } lines[] = {
        {build.KeyLine(PressType::Down, u"Ctrl", u"A", 65, first), LineKind::Key},
        {build.KeyLine(PressType::Up, u"", u"", 0, second), LineKind::Key},
        {build.MouseLine(MouseTypeItem::LeftClick, 1, 2, first), LineKind::Mouse},
        {build.DragLine(1, 2, 3, 4, second), LineKind::Mouse},
        {build.TextLine(u"hi", second), LineKind::Text},
        {build.SoundLine(u"a.wav", first), LineKind::Sound},
        {build.FindImageLine(ConditionForm::NotEqual, u"b.bmp", {}, first), LineKind::FindImage},
        {build.PickColorLine(ConditionForm::Equal, u"1:2:3", 4, 5, second), LineKind::PickColor},
        {build.RemapKeyLine(u"F2", 113, first), LineKind::RemapKey},
        {build.RemapMouseLine(ChangMouseKeyItem::WheelUp, first), LineKind::RemapMouse},
        {build.JumpLine(LineLevel::Second), LineKind::Jump},
        {build.SubProcStartLine(), LineKind::SubProcStart},
    };
    for (const auto& line : lines) {
      EXPECT_EQ(RecogniseLine(line.line, words).kind, line.kind)
          << kLanguageFiles[index] << ": " << ToUtf8(line.line);
    }
  }
}

}  // namespace
}  // namespace kv
