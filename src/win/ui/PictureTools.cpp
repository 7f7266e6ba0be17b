#include "win/ui/PictureTools.h"

#include <filesystem>

#include "core/editing/EditingTexts.h"
#include "core/settings/PathText.h"
#include "core/settings/ScriptFolderContext.h"
#include "win/base/WideText.h"
#include "win/capture/DibPictures.h"
#include "win/ui/DialogControls.h"
#include "win/ui/FileDialogs.h"
#include "win/ui/ResourceListCombo.h"

namespace kv::win {
namespace {

constexpr TranslatableText kNotFound = {"NotFindFile_lang", u"未找到"};

constexpr wchar_t kPictureFilter[] = L"*.bmp\0*.bmp\0";

std::filesystem::path FileSystemPath(TextView path) { return std::filesystem::path(ToWide(path)); }

bool SavePicture(const TBDBitmapData& picture, TextView path) {
  try {
    return picture.SaveToFile(FileSystemPath(path));
  } catch (const std::filesystem::filesystem_error&) {
    return false;
  }
}

}  // namespace

PictureTools::PictureTools(PictureToolsParts parts)
    : parts_(parts),
      captureWindow_(parts.instance, parts.application, parts.lookup,
                     [this](TBDBitmapData picture) { ShowPreview(std::move(picture)); }) {
  // A picture box of 90 x 75 pixels whatever the dialog units come to.
  SetWindowPos(parts_.preview, nullptr, 0, 0, 90, 75, SWP_NOMOVE | SWP_NOZORDER);
}

void PictureTools::ShowPreview(TBDBitmapData picture) {
  Bitmap bitmap = BitmapOf(picture);
  if (!bitmap) return;
  preview_ = std::move(picture);
  SendMessageW(parts_.preview, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.get()));
  shown_ = std::move(bitmap);  // the control no longer shows the old one
}

// The dialog opens in the WorkingScriptConfig's folder; it leaves the program
// folder current again.
void PictureTools::SavePreview() {
  if (preview_.Width() == 0) return;
  const Text folder = FolderOf(parts_.settings.Resolve(parts_.settingsFiles.WorkingScriptConfig()));
  const auto chosen =
      ChooseFile(parts_.application, FileDialog::Save, kPictureFilter, ToWide(folder));
  if (!chosen) return;
  ResourceList list = ReadResourceList(parts_.imageList);
  const std::size_t before = list.entries.size();
  const bool saved = parts_.images.SaveAs(
      list, *chosen, [this](TextView path) { return SavePicture(preview_, path); });
  if (saved && list.entries.size() > before) {
    list.selected = list.entries.size() - 1;  // the new entry is the one shown
    ShowResourceList(parts_.imageList, list);
  }
}

// A listed file that is missing or not a picture we read is named with the
// reason; the preview keeps what it showed.
void PictureTools::ShowListedPicture() {
  const Text name = ComboSelectedText(parts_.imageList);
  if (name.empty()) return;
  const Text stored = parts_.settings.ReadSetting(kImageSection, name, u"",
                                                  parts_.settingsFiles.WorkingScriptConfig());
  const Text path = stored.empty() ? name : parts_.settings.Resolve(stored);
  TBDBitmapData picture;
  bool loaded = false;
  try {
    // An entry without a stored path has no file to open.
    if (!stored.empty()) loaded = picture.LoadFromFile(FileSystemPath(path), kNoColor);
  } catch (const std::filesystem::filesystem_error&) {
    // Not there, or not to be opened: said below as "未找到" (kNotFound).
  }
  if (loaded) return ShowPreview(std::move(picture));
  const Text reason =
      picture.ErrorText().empty() ? Translated(parts_.lookup, kNotFound) : picture.ErrorText();
  parts_.boxes.ShowInformation(Translated(parts_.lookup, editing_texts::kCaption),
                               path + u"\n" + reason);
}

}  // namespace kv::win
