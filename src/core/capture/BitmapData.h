#pragma once
// TBDBitmapData: a 24-bit pixel buffer in the device-independent bitmap
// layout, loaded from a .bmp file or filled by a capture, and searched for a
// picture or a colour. Operations that can fail return false and keep the
// reason in ErrorText; every successful one empties it.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>

#include "core/base/Text.h"
#include "core/capture/ColorRange.h"
#include "core/capture/PixelView.h"

namespace kv {

class TBDBitmapData {
 public:
  // The largest picture accepted: at most 65535 pixels a side and 128 MiB of
  // pixel data, which holds a 7680 x 4320 (8K) screen or five 4K screens side
  // by side. A .bmp header or a size request beyond it is refused with
  // "内存不足！" before anything is allocated, so a hostile header can neither
  // make the program take gigabytes nor loop over billions of empty rows.
  static constexpr std::int32_t kMaxSide = 65535;
  static constexpr std::int64_t kMaxImageBytes = std::int64_t{128} << 20;

  explicit TBDBitmapData(Text name = {});
  ~TBDBitmapData();
  TBDBitmapData(const TBDBitmapData&) = delete;
  TBDBitmapData& operator=(const TBDBitmapData&) = delete;
  TBDBitmapData(TBDBitmapData&&) noexcept = default;
  TBDBitmapData& operator=(TBDBitmapData&&) noexcept = default;

  const Text& Name() const { return name_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::int32_t TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(std::int32_t color) { transparentColor_ = color; }
  std::int32_t LineBytes() const { return lineBytes_; }
  std::int32_t PadBytes() const { return padBytes_; }
  std::int32_t ImageSize() const { return imageSize_; }
  std::int32_t Capacity() const { return capacity_; }
  const std::uint8_t* Bits() const { return bits_.get(); }
  // For filling the buffer after SetSize (a capture writes its rows here).
  std::uint8_t* MutableBits() { return bits_.get(); }
  const Text& ErrorText() const { return errorText_; }
  // For fillers outside this class (a failed capture keeps its reason here).
  void SetErrorText(Text text) { errorText_ = std::move(text); }

  void Clear();
  bool SetSize(std::int32_t width, std::int32_t height);
  // Colour at top-down (x, y); 0 outside the image.
  std::int32_t PixelAt(std::int32_t x, std::int32_t y) const;

  bool LoadFromStream(std::istream* stream, std::int32_t transparentColor);
  // Throws std::filesystem::filesystem_error when the file cannot be opened.
  bool LoadFromFile(const std::filesystem::path& path, std::int32_t transparentColor);
  // Writes the pixels as a 24-bit bottom-up .bmp that LoadFromStream reads
  // back unchanged (padding bytes are written as zeros). False when the
  // stream refuses the bytes.
  bool SaveToStream(std::ostream& stream) const;
  // Throws std::filesystem::filesystem_error when the file cannot be created.
  bool SaveToFile(const std::filesystem::path& path) const;

  // Whether `small` matches with its top-left pixel at (x, y) of this image.
  bool MatchAt(const TBDBitmapData& small, const ColorRange& range, std::int32_t x,
               std::int32_t y) const;
  // The placement of `small` nearest the centre in spiral order; false with
  // x = y = -1 when there is none.
  bool FindSubImage(const TBDBitmapData& small, const ColorRange& range, std::int32_t& x,
                    std::int32_t& y) const;
  // The first pixel in spiral order whose colour is exactly `color`.
  bool FindColor(std::int32_t color, std::int32_t& x, std::int32_t& y) const;

  PixelView View() const;

 private:
  bool Fail(const char16_t* text);
  void ForgetPixels();
  bool ReadPixels(std::istream& stream, bool topDown);

  Text name_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t transparentColor_ = kNoColor;
  std::int32_t lineBytes_ = 0;
  std::int32_t padBytes_ = 0;
  std::int32_t imageSize_ = 0;
  std::int32_t capacity_ = 0;
  std::unique_ptr<std::uint8_t[]> bits_;
  Text errorText_;
};

// The find-image decision over a capture: the picture's spiral-first
// placement; failing that, when findByTopLeftColor is on, the spiral-first
// pixel of the picture's top-left colour. Coordinates are the capture's.
bool LocatePicture(const TBDBitmapData& capture, const TBDBitmapData& picture,
                   const ColorRange& range, bool findByTopLeftColor, std::int32_t& x,
                   std::int32_t& y);

}  // namespace kv
