// Adding, deleting and listening to the entries of the sound and image
// lists, against an in-memory program folder C:\App and its settings.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FakeAnsiCodePage.h"
#include "FakeFileStore.h"
#include "FakeSoundPlayer.h"
#include "core/settings/ResourceListCommands.h"
#include "core/settings/ScriptFolderContext.h"
#include "editing/EditingFakes.h"

namespace kv {
namespace {

using Names = std::vector<Text>;

// An in-memory store holds the folders C:\App\script and D:\, and settings go through
// SettingsAccess with program folder C:\App. Message boxes record what they show and answer from a
// queue, and the player records. Commands share these objects, so each test checks their effects
// there.
class ResourceListCommandsTest : public ::testing::Test {
 protected:
  ResourceListCommandsTest() {
    files.AddFolder(u"C:\\App\\script");
    files.AddFolder(u"D:\\");
  }

  // Builds commands for one section; lookup supplies interface texts by key, and with none given
  // the messages are the texts the other tests expect.
  ResourceListCommands CommandsFor(TextView section, TextLookup lookup = {}) {
    return ResourceListCommands({settings, settingsFiles, files, boxes, std::move(lookup)},
                                Text(section));
  }
  // A list of `names`, each a key of `section` with the value "<name>".
  ResourceList Listed(TextView section, const Names& names) {
    // Values such as "<a>" let a test tell a value written here from one a command wrote.
    for (const Text& name : names) Store(section, name, u"<" + name + u">");
    // The list starts with no selection.
    return ResourceList{names, std::nullopt};
  }
  void Store(TextView section, TextView key, TextView value) {
    // An ASSERT in a void helper only leaves the helper; the test itself goes on.
    ASSERT_TRUE(settings.WriteSetting(section, key, settingsFiles.WorkingScriptConfig(), value));
  }
  Text Stored(TextView section, TextView key) {
    return settings.ReadSetting(section, key, u"<none>", settingsFiles.WorkingScriptConfig());
  }
  // The box at `index` asked `question` with Yes and No under "提示".
  void ExpectQuestion(std::size_t index, TextView question) {
    ASSERT_LT(index, boxes.Shown().size());
    EXPECT_EQ(boxes.Shown()[index].kind, BoxKind::YesNo);
    EXPECT_EQ(boxes.Shown()[index].caption, u"提示");
    EXPECT_EQ(boxes.Shown()[index].text, question);
  }
  // Key names in file order, read from the current working script config.
  Names Keys(TextView section) {
    return settings.ReadKeyNames(section, settingsFiles.WorkingScriptConfig());
  }

  FakeFileStore files;
  FakeAnsiCodePage936 ansi;
  SettingsAccess settings{files, ansi, u"C:\\App"};
  SettingsFiles settingsFiles{u"C:\\App"};
  FakeMessageBoxes boxes;
  FakeSoundPlayer player;
  // Built after settings, settingsFiles and boxes because members are initialised in declaration
  // order and CommandsFor uses them.
  ResourceListCommands sounds = CommandsFor(kSoundSection);
};

// Each chosen file is keyed by its file name alone, with a program-relative value: the
// case-different C:\App path becomes ".\snd\...", while the D: and C:\Apple paths stay absolute.
// Entries and keys follow the order of adding, and no box appears.
TEST_F(ResourceListCommandsTest, AddKeysTheFileNameToItsProgramRelativePath) {
  struct Case {
    const char16_t* chosen;
    const char16_t* name;
    const char16_t* value;
  };
  const Case cases[] = {
      {u"C:\\App\\beep.wav", u"beep.wav", u".\\beep.wav"},
      {u"c:\\app\\snd\\警报.wav", u"警报.wav", u".\\snd\\警报.wav"},
      {u"D:\\wav\\ring.wav", u"ring.wav", u"D:\\wav\\ring.wav"},
      {u"C:\\Apple\\a.wav", u"a.wav", u"C:\\Apple\\a.wav"},
  };
  ResourceList list;
  Names names;
  for (const Case& c : cases) {
    EXPECT_TRUE(sounds.Add(list, c.chosen));
    names.push_back(c.name);
    EXPECT_EQ(Stored(kSoundSection, c.name), c.value) << ToUtf8(c.chosen);
  }
  EXPECT_EQ(list.entries, names);
  EXPECT_EQ(Keys(kSoundSection), names);
  EXPECT_TRUE(boxes.Shown().empty());
}

// A name already listed, matched without regard to letter case, keeps the entries and the
// selection; only its stored value is rewritten, and the key keeps its first spelling "ring.wav".
TEST_F(ResourceListCommandsTest, AddOfAListedNameOnlyRewritesItsValue) {
  ResourceList list = Listed(kSoundSection, {u"beep.wav", u"ring.wav"});
  list.selected = 1;
  EXPECT_TRUE(sounds.Add(list, u"C:\\App\\new\\beep.wav"));
  EXPECT_TRUE(sounds.Add(list, u"D:\\RING.WAV"));  // INI keys ignore letter case
  EXPECT_EQ(list, (ResourceList{{u"beep.wav", u"ring.wav"}, 1}));
  EXPECT_EQ(Keys(kSoundSection), (Names{u"beep.wav", u"ring.wav"}));
  EXPECT_EQ(Stored(kSoundSection, u"beep.wav"), u".\\new\\beep.wav");
  EXPECT_EQ(Stored(kSoundSection, u"ring.wav"), u"D:\\RING.WAV");
}

TEST_F(ResourceListCommandsTest, AddOfABlankChoiceOrAFolderChangesNothing) {
  ResourceList list = Listed(kSoundSection, {u"beep.wav"});
  const int writesBefore = files.replacements;
  for (const char16_t* chosen : {u"", u"   ", u"\t\r\n", u"C:\\App\\snd\\", u"D:\\ "}) {
    EXPECT_FALSE(sounds.Add(list, chosen)) << ToUtf8(chosen);
  }
  EXPECT_EQ(list.entries, Names{u"beep.wav"});
  EXPECT_EQ(files.replacements, writesBefore);
  EXPECT_TRUE(boxes.Shown().empty());
}

// With the disk full the write fails: Add returns false, the list stays, and one information box
// names the working script config.
TEST_F(ResourceListCommandsTest, AddThatCannotWriteSaysSoAndLeavesTheListAlone) {
  ResourceList list = Listed(kSoundSection, {u"beep.wav"});
  files.diskFull = true;
  EXPECT_FALSE(sounds.Add(list, u"D:\\ring.wav"));
  EXPECT_EQ(list.entries, Names{u"beep.wav"});
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].kind, BoxKind::Information);
  EXPECT_EQ(boxes.Shown()[0].caption, u"提示");
  EXPECT_EQ(boxes.Shown()[0].text, u"脚本设置未能保存：C:\\App\\script\\ScriptConfig.ini");
}

// "保存图像": the picture is written where the dialog said, with ".bmp"
// appended to a name without extension, and listed like an added file.
class SavePictureTest : public ResourceListCommandsTest {
 protected:
  // The writer records each path it is handed and, when it succeeds, puts a file there so later
  // existence checks find it.
  std::function<bool(TextView)> Writer(bool succeeds = true) {
    return [this, succeeds](TextView path) {
      written.emplace_back(path);
      if (succeeds) files.AddFile(path, "new");
      return succeeds;
    };
  }
  // Built after the base fixture's members, for the image section.
  ResourceListCommands images = CommandsFor(kImageSection);
  Names written;
};

// A name without extension gets ".bmp"; the same file name saved in two folders is listed once,
// and the stored value is that of the last save.
TEST_F(SavePictureTest, ANewPictureIsWrittenListedOnceAndKeyedToItsRelativePath) {
  ResourceList list = Listed(kImageSection, {u"a.bmp"});
  EXPECT_TRUE(images.SaveAs(list, u"C:\\App\\script\\pattern", Writer()));
  EXPECT_TRUE(images.SaveAs(list, u"C:\\App\\pattern.bmp", Writer()));
  EXPECT_EQ(written, (Names{u"C:\\App\\script\\pattern.bmp", u"C:\\App\\pattern.bmp"}));
  EXPECT_EQ(list.entries, (Names{u"a.bmp", u"pattern.bmp"}));
  EXPECT_EQ(Stored(kImageSection, u"pattern.bmp"), u".\\pattern.bmp");
  EXPECT_TRUE(boxes.Shown().empty());
}

// An existing target asks a Yes/No question. After No, SaveAs returns false before the writer runs
// and the stored value stays. After Yes the writer runs, the entry is not listed twice and the
// value becomes the absolute D: path; both saves asked, so two boxes were shown.
TEST_F(SavePictureTest, AnExistingFileIsReplacedOnlyAfterYes) {
  ResourceList list = Listed(kImageSection, {u"p.bmp"});
  files.AddFile(u"D:\\p.bmp", "old");
  boxes.QueueAnswer(MessageBoxAnswer::No);
  EXPECT_FALSE(images.SaveAs(list, u"D:\\p.bmp", Writer()));
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(Stored(kImageSection, u"p.bmp"), u"<p.bmp>");
  boxes.QueueAnswer(MessageBoxAnswer::Yes);
  EXPECT_TRUE(images.SaveAs(list, u"D:\\p.bmp", Writer()));
  EXPECT_EQ(written, Names{u"D:\\p.bmp"});
  EXPECT_EQ(list.entries, Names{u"p.bmp"});
  EXPECT_EQ(Stored(kImageSection, u"p.bmp"), u"D:\\p.bmp");
  EXPECT_EQ(boxes.Shown().size(), 2u);
  ExpectQuestion(0, u"文件已存在，是否覆盖？");
}

// A failed write shows one message naming the path and adds neither entry nor key; a folder path
// is refused without calling the writer, so written still holds one path.
TEST_F(SavePictureTest, APictureThatCannotBeWrittenIsReportedAndNotListed) {
  ResourceList list;
  EXPECT_FALSE(images.SaveAs(list, u"D:\\p.bmp", Writer(false)));
  EXPECT_TRUE(list.entries.empty());
  EXPECT_TRUE(Keys(kImageSection).empty());
  EXPECT_EQ(boxes.Texts(), Names{u"图像未能保存：D:\\p.bmp"});
  EXPECT_FALSE(images.SaveAs(list, u"D:\\", Writer()));
  EXPECT_EQ(written.size(), 1u);
}

// The sound list and the image list: each command works on its own section.
struct Sections {
  const char16_t* own;
  const char16_t* other;
};

class ResourceListSectionTest : public ResourceListCommandsTest,
                                public ::testing::WithParamInterface<Sections> {};

INSTANTIATE_TEST_SUITE_P(SoundAndImage, ResourceListSectionTest,
                         ::testing::Values(Sections{kSoundSection, kImageSection},
                                           Sections{kImageSection, kSoundSection}));

// After Yes only key b of own is removed: the list drops b and loses its selection, the file
// C:\App\b stays on disk, and the question names the entry.
TEST_P(ResourceListSectionTest, DeleteOnYesRemovesTheKeyOfItsOwnSectionOnly) {
  ResourceList list = Listed(GetParam().own, {u"a", u"b", u"c"});
  Listed(GetParam().other, {u"b"});
  files.AddFile(u"C:\\App\\b", "RIFF");
  list.selected = 1;
  boxes.QueueAnswer(MessageBoxAnswer::Yes);

  EXPECT_TRUE(CommandsFor(GetParam().own).Delete(list));
  EXPECT_EQ(list, (ResourceList{{u"a", u"c"}, std::nullopt}));
  EXPECT_EQ(Keys(GetParam().own), (Names{u"a", u"c"}));
  EXPECT_EQ(Keys(GetParam().other), Names{u"b"});
  EXPECT_TRUE(files.HasFile(u"C:\\App\\b"));
  EXPECT_EQ(boxes.Shown().size(), 1u);
  ExpectQuestion(0, u"真的要删除列中的b?");
}

// Add writes the key into own; other gains no keys.
TEST_P(ResourceListSectionTest, AddWritesItsOwnSectionOnly) {
  ResourceList list;
  EXPECT_TRUE(CommandsFor(GetParam().own).Add(list, u"D:\\x.bmp"));
  EXPECT_EQ(Stored(GetParam().own, u"x.bmp"), u"D:\\x.bmp");
  EXPECT_EQ(Keys(GetParam().other), Names{});
}

// With no answer queued, Delete is expected to return false and change nothing; its one box names
// entry a and puts the default on the first button.
TEST_F(ResourceListCommandsTest, DeleteAnsweredNoChangesNothing) {
  ResourceList list = Listed(kSoundSection, {u"a", u"b"});
  list.selected = 0;
  EXPECT_FALSE(sounds.Delete(list));
  EXPECT_EQ(list, (ResourceList{{u"a", u"b"}, 0}));
  EXPECT_EQ(Keys(kSoundSection), (Names{u"a", u"b"}));
  EXPECT_EQ(boxes.Texts(), Names{u"真的要删除列中的a?"});
  EXPECT_EQ(boxes.Shown()[0].default_button, DefaultButton::First);
}

// No selection, a selection past the end, or a blank entry: Delete and Listen show no box, play
// nothing, and change neither the list nor the keys.
TEST_F(ResourceListCommandsTest, WithNothingShownDeleteAndListenDoNothing) {
  struct Case {
    const char* what;
    Names entries;
    std::optional<std::size_t> selected;
  };
  const Case cases[] = {
      {"no selection", {u"a", u"b"}, std::nullopt},
      {"selection past the end", {u"a", u"b"}, 2},
      {"blank entry", {u"a", u" \t"}, 1},
  };
  // Each case stores keys a and b again and then overrides the list, so one case cannot leak into
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResourceList list = Listed(kSoundSection, {u"a", u"b"});
    list.entries = c.entries;
    list.selected = c.selected;
    const ResourceList before = list;

    EXPECT_FALSE(sounds.Delete(list));
    sounds.Listen(list, player);
    EXPECT_EQ(list, before);
    EXPECT_EQ(Keys(kSoundSection), (Names{u"a", u"b"}));
  }
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(player.played.empty());
}

// After Yes, a key removal that fails keeps the entry and the selection, and the save-failure
// message follows the question.
TEST_F(ResourceListCommandsTest, DeleteThatCannotRemoveTheKeyKeepsTheEntry) {
  ResourceList list = Listed(kSoundSection, {u"a", u"b"});
  list.selected = 0;
  boxes.QueueAnswer(MessageBoxAnswer::Yes);
  files.diskFull = true;
  EXPECT_FALSE(sounds.Delete(list));
  EXPECT_EQ(list, (ResourceList{{u"a", u"b"}, 0}));
  EXPECT_EQ(boxes.Texts(),
            (Names{u"真的要删除列中的a?", u"脚本设置未能保存：C:\\App\\script\\ScriptConfig.ini"}));
}

// Listen resolves the stored value against C:\App, with or without a leading ".\", and plays it
// only if a file exists there, keeping the stored letter case. Otherwise the message is the stored
// value followed by the not-found text, and for an empty or absent value the text alone.
TEST_F(ResourceListCommandsTest, ListenPlaysAnExistingFileAndNamesAMissingOne) {
  files.AddFile(u"C:\\App\\snd\\beep.wav", "RIFF");
  files.AddFile(u"D:\\ring.wav", "RIFF");
  struct Case {
    const char16_t* stored;  // nullptr: no key
    const char16_t* played;  // nullptr: the message below instead
    const char16_t* message;
  };
  const Case cases[] = {
      {u".\\snd\\beep.wav", u"C:\\App\\snd\\beep.wav", nullptr},
      {u"snd\\BEEP.wav", u"C:\\App\\snd\\BEEP.wav", nullptr},
      {u"D:\\ring.wav", u"D:\\ring.wav", nullptr},
      {u"D:\\gone.wav", nullptr, u"D:\\gone.wav未找到"},
      {u".\\snd", nullptr, u".\\snd未找到"},  // a folder is no sound
      {u"", nullptr, u"未找到"},
      {nullptr, nullptr, u"未找到"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? ToUtf8(c.stored) : "no key");
    // Each case starts with fresh boxes and an empty played list; key x is deleted and stored
    // again only when the row has a value.
    boxes = FakeMessageBoxes();
    player.played.clear();
    settings.DeleteSetting(kSoundSection, u"x", settingsFiles.WorkingScriptConfig());
    if (c.stored) Store(kSoundSection, u"x", c.stored);

    sounds.Listen(ResourceList{{u"x"}, 0}, player);
    EXPECT_EQ(player.played, c.played ? Names{c.played} : Names{});
    EXPECT_EQ(boxes.Texts(), c.message ? Names{c.message} : Names{});
  }
}

// The lookup replaces the caption and texts by key: the not-found text follows the stored value
// "<gone.wav>", and the delete question is the text, then the entry, then "?". Listen runs first
// so the order of messages is fixed.
TEST_F(ResourceListCommandsTest, TextsComeFromTheInterfaceLanguage) {
  const std::map<std::string_view, Text> english = {
      {"msgboxcaption_lang", u"Note"},
      {"IsDelete_lang", u"Really remove from the list: "},
      {"NotFindFile_lang", u" was not found"},
  };
  ResourceListCommands commands = CommandsFor(kSoundSection, [&](std::string_view key) {
    const auto it = english.find(key);
    return it == english.end() ? std::nullopt : std::optional<Text>(it->second);
  });
  ResourceList list = Listed(kSoundSection, {u"gone.wav"});
  list.selected = 0;
  commands.Listen(list, player);
  commands.Delete(list);
  EXPECT_EQ(boxes.Texts(),
            (Names{u"<gone.wav> was not found", u"Really remove from the list: gone.wav?"}));
  EXPECT_EQ(boxes.Shown()[1].caption, u"Note");
}

// After the switch, Add and Listen use the new config: the key lands in
// D:\S\SaveToscriptFileName.ini, and the default script config is never created.
TEST_F(ResourceListCommandsTest, CommandsFollowTheWorkingScriptConfigWhenItSwitches) {
  files.AddFolder(u"D:\\S");
  files.AddFile(u"D:\\S\\beep.wav", "RIFF");
  ResourceList list;
  settingsFiles.SwitchWorkingScriptConfig(u"D:\\S\\SaveToscriptFileName.ini");
  ASSERT_TRUE(sounds.Add(list, u"D:\\S\\beep.wav"));
  list.selected = 0;
  sounds.Listen(list, player);
  EXPECT_EQ(player.played, Names{u"D:\\S\\beep.wav"});
  EXPECT_EQ(settings.ReadKeyNames(kSoundSection, u"D:\\S\\SaveToscriptFileName.ini"),
            Names{u"beep.wav"});
  EXPECT_FALSE(files.HasFile(settingsFiles.DefaultScriptConfig()));
}

}  // namespace
}  // namespace kv
