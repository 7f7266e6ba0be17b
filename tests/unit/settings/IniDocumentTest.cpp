/*
 * Checks IniDocument against hand-written profile text: lookups by section and key, the order of
 * key names, and how Set, Remove and ToText edit single lines. Parse builds a document from text,
 * Value and KeyNames read it, and Set and Remove change it in place. ToText gives the lines back,
 * so several tests parse that output again to see what a later reader would find.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "core/settings/IniDocument.h"

namespace kv {
namespace {

// kFile holds each odd line the lookups need: a comment, a key before any section, padded and
// quoted values, a line without "=", a key repeated in other letter case, a padded section name,
// and a second section whose name differs only in case.
const Text kFile =
    u"; written by hand\r\n"
    u"stray=before any section\r\n"
    u"[sound]\r\n"
    u"  beep.wav =  .\\snd\\beep.wav  \r\n"
    u"Alarm.wav=\"D:\\a b\\alarm.wav\"\r\n"
    u"; old=entry\r\n"
    u"novalue\r\n"
    u"BEEP.WAV=second of the same name\r\n"
    u"\r\n"
    u"[ Image ]\r\n"
    u"pic=.\\pic.bmp\r\n"
    u"[SOUND]\r\n"
    u"late=ignored, the first section wins\r\n";

// One lookup: the section and key passed to Value and the expected result, where nullopt means no
// such key is found.
struct LookupCase {
  const char16_t* section;
  const char16_t* key;
  std::optional<Text> value;
};

// Names a case as section/key in gtest output; the char16_t names go through ToUtf8 so they can be
// printed.
void PrintTo(const LookupCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << ToUtf8(c.section) << "/" << ToUtf8(c.key);
}

class IniLookups : public ::testing::TestWithParam<LookupCase> {};

TEST_P(IniLookups, FollowTheProfileRules) {
  const IniDocument document = IniDocument::Parse(kFile);
  EXPECT_EQ(document.Value(GetParam().section, GetParam().key), GetParam().value);
}

// A line without "=" still counts as a key with an empty value, unlike a comment line, a key
// before any section, or a key under the later [SOUND].
INSTANTIATE_TEST_SUITE_P(
    Cases, IniLookups,
    ::testing::Values(
        LookupCase{u"sound", u"beep.wav", u".\\snd\\beep.wav"},     // blanks around both ignored
        LookupCase{u"SOUND", u"Beep.Wav", u".\\snd\\beep.wav"},     // names ignore letter case
        LookupCase{u"sound", u"alarm.wav", u"D:\\a b\\alarm.wav"},  // quotes removed
        LookupCase{u"sound", u"novalue", u""},
        LookupCase{u"sound", u"; old", std::nullopt},  // a comment is no key
        LookupCase{u"sound", u"late", std::nullopt},   // a second section is not read
        LookupCase{u"image", u"PIC", u".\\pic.bmp"},   // blanks inside the brackets
        LookupCase{u"", u"stray", std::nullopt},       // lines before any section
        LookupCase{u"none", u"pic", std::nullopt}));

// Keys come with their spelling from the file and duplicates are kept, so both "beep.wav" and
// "BEEP.WAV" appear; an absent section gives an empty list.
TEST(IniDocument, KeyNamesComeInFileOrder) {
  const IniDocument document = IniDocument::Parse(kFile);
  EXPECT_EQ(document.KeyNames(u"Sound"),
            (std::vector<Text>{u"beep.wav", u"Alarm.wav", u"novalue", u"BEEP.WAV"}));
  EXPECT_TRUE(document.KeyNames(u"missing").empty());
}

// Set finds "Key" although asked for "key" under "A", and writes it back as Key=new with the
// blanks dropped and the file's spelling kept; the comment and the other line stay as they were.
TEST(IniDocument, SettingAnExistingKeyChangesOnlyItsLine) {
  IniDocument document = IniDocument::Parse(u"; keep\r\n[a]\r\nKey = old\r\nother=1\r\n");
  document.Set(u"A", u"key", u"new");
  EXPECT_EQ(document.ToText(), u"; keep\r\n[a]\r\nKey=new\r\nother=1\r\n");
}

// "z" goes after x=1 but before the blank line that ends [a]; the unknown section [c] is appended
// at the end together with its key.
TEST(IniDocument, NewKeysGoToTheEndOfTheirSectionBeforeBlankLines) {
  IniDocument document = IniDocument::Parse(u"[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
  document.Set(u"a", u"z", u"3");
  document.Set(u"c", u"w", u"4");
  EXPECT_EQ(document.ToText(), u"[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n[c]\r\nw=4\r\n");
}

// Each CR and LF becomes a blank, so "k\r\n[evil]" stays one key "k  [evil]" with two blanks and
// "v\nx=1" one value; reading it again finds no section [evil].
TEST(IniDocument, LineBreaksInNamesAndValuesCannotAddLines) {
  IniDocument document;
  document.Set(u"s", u"k\r\n[evil]", u"v\nx=1");
  EXPECT_EQ(document.ToText(), u"[s]\r\nk  [evil]=v x=1\r\n");
  const IniDocument reread = IniDocument::Parse(document.ToText());
  EXPECT_EQ(reread.KeyNames(u"s"), std::vector<Text>{u"k  [evil]"});
  EXPECT_TRUE(reread.KeyNames(u"evil").empty());
}

// Only the first of the two equal keys is removed, after which Value finds the second; an absent
// key or section gives false.
TEST(IniDocument, RemovingTakesOutTheFirstMatchingLineOnly) {
  IniDocument document = IniDocument::Parse(kFile);
  EXPECT_TRUE(document.Remove(u"sound", u"beep.wav"));
  EXPECT_EQ(document.Value(u"sound", u"beep.wav"), u"second of the same name");
  EXPECT_FALSE(document.Remove(u"sound", u"absent"));
  EXPECT_FALSE(document.Remove(u"absent", u"beep.wav"));
}

// Brackets, a NUL, empty names, a lone surrogate and a line separator must not stop parsing: "[[["
// is expected to read as section "[[" and "]]]=" as key "]]]" with an empty value, and a key added
// to that section must survive a write and a second parse.
TEST(IniDocument, GarbageParsesIntoSomethingReadable) {
  const Text garbage = Text(u"[[[\r\n]]]=\r\n[") + u'\0' + u"x\r\n==\r\n[\r\n=v\r\n\uFFFF" +
                       char16_t(0xD800) + u"=\u2028\r";
  IniDocument document = IniDocument::Parse(garbage);
  EXPECT_EQ(document.Value(u"[[", u"]]]"), u"");
  document.Set(u"[[", u"k", u"v");
  EXPECT_EQ(IniDocument::Parse(document.ToText()).Value(u"[[", u"k"), u"v");
}

}  // namespace
}  // namespace kv
