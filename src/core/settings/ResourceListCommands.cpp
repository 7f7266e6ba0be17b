/*
 * Runs the add, save-as, delete and listen commands of a sound or image list against one section
 * of the working settings file. It asks the user through message boxes and reports failures. Each
 * command takes the window's copy of the list and finds the entry it acts on through ShownEntry.
 * It touches the settings file first and changes the list only once that write, delete or read has
 * gone through. The settings file name is fetched through SettingsFile on every call rather than
 * kept, and Say gives every message the same caption.
 */
#include "core/settings/ResourceListCommands.h"

#include <algorithm>
#include <utility>

#include "core/script/MessageBoxCaption.h"
#include "core/script/TrimText.h"
#include "core/settings/PathText.h"
#include "core/settings/ProgramRelativePath.h"
#include "core/settings/ScriptFolderMessages.h"

namespace kv {
namespace {

// Followed by the entry name and "?".
constexpr TranslatableText kDeleteEntryQuestion = {"IsDelete_lang", u"真的要删除列中的"};
constexpr TranslatableText kOverwriteQuestion = {"FileIsExistDlg_lang", u"文件已存在，是否覆盖？"};
// Followed by the file's path.
constexpr TranslatableText kPictureNotSaved = {"PictureNotSaved_lang", u"图像未能保存："};
// Follows the stored path.
constexpr TranslatableText kFileNotFound = {"NotFindFile_lang", u"未找到"};

// Blank means nothing is left after trimming blanks and control characters, so "  " or a lone tab
// counts as empty for paths and entry names alike.
bool IsBlank(TextView text) { return TrimBlanksAndControls(text).empty(); }

}  // namespace

std::optional<std::size_t> ShownEntry(const ResourceList& list) {
  // An index equal to or past the size, e.g. 3 in a list of 3 entries, is treated as no selection
  // instead of indexing out of range.
  if (!list.selected || *list.selected >= list.entries.size()) return std::nullopt;
  // A blank entry is never acted on, so Delete and Listen do nothing for it.
  if (IsBlank(list.entries[*list.selected])) return std::nullopt;
  return list.selected;
}

ResourceListCommands::ResourceListCommands(ResourceListServices services, Text section)
    : services_(std::move(services)), section_(std::move(section)) {}

void ResourceListCommands::Say(TextView text) {
  services_.boxes.ShowInformation(Translated(services_.lookup, kMessageBoxCaption), text);
}

void ResourceListCommands::SayNotWritten() {
  // The message names the resolved settings path, so the user sees the absolute file that could
  // not be written.
  Say(Translated(services_.lookup, kSettingsNotWritten) +
      services_.settings.Resolve(SettingsFile()));
}

bool ResourceListCommands::Add(ResourceList& list, TextView chosenPath) {
  if (IsBlank(chosenPath)) return false;
  const Text name = FileNameOf(chosenPath);
  // The file name becomes the INI key, so a path whose file-name part is blank is refused before
  // anything is written.
  if (IsBlank(name)) return false;
  // Listen resolves this stored value back against the program folder before playing it.
  const Text value = ProgramRelativePath(services_.settings.ProgramFolder(), chosenPath);
  // The file is written first and the list only afterwards, so a failed write leaves the list
  // without an entry the file lacks.
  if (!services_.settings.WriteSetting(section_, name, SettingsFile(), value)) {
    SayNotWritten();
    return false;
  }
  // The entries are the section's keys, and INI keys ignore letter case.
  const bool listed = std::any_of(list.entries.begin(), list.entries.end(), [&](const Text& entry) {
    return EqualIgnoringCase(entry, name);
  });
  // Example: with entries {"a.wav"}, choosing "C:\x\A.WAV" rewrites the key's value and leaves the
  // list at one entry.
  if (!listed) list.entries.push_back(name);
  return true;
}

bool ResourceListCommands::SaveAs(ResourceList& list, TextView chosenPath,
                                  const std::function<bool(TextView path)>& writeFile) {
  if (IsBlank(chosenPath) || IsBlank(FileNameOf(chosenPath))) return false;
  // Example: "shot" becomes "shot.bmp", while "shot.png" is kept as given.
  const Text path = HasExtension(chosenPath) ? Text(chosenPath) : Text(chosenPath) + u".bmp";
  // The overwrite question is asked only when the file exists; any answer but Yes returns before
  // writeFile runs, so the existing picture is untouched.
  if (services_.files.FileExists(path) &&
      services_.boxes.AskYesNo(Translated(services_.lookup, kMessageBoxCaption),
                               Translated(services_.lookup, kOverwriteQuestion),
                               DefaultButton::First) != MessageBoxAnswer::Yes) {
    return false;
  }
  if (!writeFile(path)) {
    Say(Translated(services_.lookup, kPictureNotSaved) + path);
    return false;
  }
  // The entry is added under the final path, including any appended ".bmp", so its key is e.g.
  // "shot.bmp".
  Add(list, path);
  return true;
}

bool ResourceListCommands::Delete(ResourceList& list) {
  const auto shown = ShownEntry(list);
  if (!shown) return false;
  const Text name = list.entries[*shown];
  const Text question = Translated(services_.lookup, kDeleteEntryQuestion) + name + u"?";
  if (services_.boxes.AskYesNo(Translated(services_.lookup, kMessageBoxCaption), question,
                               DefaultButton::First) != MessageBoxAnswer::Yes) {
    return false;
  }
  // The key is removed before the entry, so a failed delete leaves the list and the file agreeing.
  if (!services_.settings.DeleteSetting(section_, name, SettingsFile())) {
    SayNotWritten();
    return false;
  }
  list.entries.erase(list.entries.begin() + static_cast<std::ptrdiff_t>(*shown));
  // Entries after the removed one shift down by one, so keeping the old index would select the
  // next entry.
  list.selected.reset();
  return true;
}

void ResourceListCommands::Listen(const ResourceList& list, SoundPlayer& player) {
  const auto shown = ShownEntry(list);
  if (!shown) return;
  // A missing key reads as the empty default.
  const Text stored =
      services_.settings.ReadSetting(section_, list.entries[*shown], u"", SettingsFile());
  // An empty value would resolve to the program folder itself.
  const Text path = stored.empty() ? Text() : services_.settings.Resolve(stored);
  // PlayAsync is used, so Listen returns without waiting for the sound.
  if (!path.empty() && services_.files.FileExists(path)) {
    player.PlayAsync(path);
    return;
  }
  // Both an empty value and a missing file end here; the message shows the stored value rather
  // than the resolved path.
  Say(stored + Translated(services_.lookup, kFileNotFound));
}

}  // namespace kv
