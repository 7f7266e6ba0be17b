#include "core/capture/BitmapData.h"

#include <cerrno>
#include <fstream>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include "core/capture/BitmapErrors.h"
#include "core/capture/BmpFormat.h"
#include "core/capture/ImageSearch.h"

namespace kv {
namespace {

struct Sizes {
  std::int32_t lineBytes;
  std::int32_t imageSize;
};

// Sizes of a width x height buffer, or nothing when it is negative or above
// the limits (computed in 64 bits so a hostile size cannot wrap around).
std::optional<Sizes> SizesFor(std::int32_t width, std::int32_t height) {
  if (width < 0 || height < 0) return std::nullopt;
  if (width > TBDBitmapData::kMaxSide || height > TBDBitmapData::kMaxSide) return std::nullopt;
  const std::int64_t lineBytes = bmp::LineBytesFor(width);
  const std::int64_t imageSize = lineBytes * height;
  if (imageSize > TBDBitmapData::kMaxImageBytes) return std::nullopt;
  return Sizes{static_cast<std::int32_t>(lineBytes), static_cast<std::int32_t>(imageSize)};
}

// Bytes left in a stream that can tell, or nothing for one that cannot.
std::optional<std::int64_t> BytesLeft(std::istream& stream) {
  const std::istream::pos_type here = stream.tellg();
  if (here == std::istream::pos_type(-1)) return std::nullopt;
  stream.seekg(0, std::ios::end);
  const std::istream::pos_type end = stream.tellg();
  stream.clear();
  stream.seekg(here);
  if (end == std::istream::pos_type(-1) || !stream) return std::nullopt;
  return static_cast<std::int64_t>(end - here);
}

// Skips the bytes between the header and the rows, in steps that fit any
// streamsize (it is 32 bits wide on the 32-bit build).
bool SkipBytes(std::istream& stream, std::int64_t count) {
  constexpr std::int64_t kStep = std::int64_t{1} << 30;
  while (count > 0) {
    const auto step = static_cast<std::streamsize>(count < kStep ? count : kStep);
    stream.ignore(step);
    if (stream.gcount() != step) return false;
    count -= step;
  }
  return true;
}

}  // namespace

TBDBitmapData::TBDBitmapData(Text name) : name_(std::move(name)) {}

TBDBitmapData::~TBDBitmapData() { Clear(); }

void TBDBitmapData::Clear() {
  ForgetPixels();
  transparentColor_ = kNoColor;
  errorText_.clear();
}

void TBDBitmapData::ForgetPixels() {
  bits_.reset();
  width_ = height_ = lineBytes_ = padBytes_ = imageSize_ = capacity_ = 0;
}

bool TBDBitmapData::Fail(const char16_t* text) {
  errorText_ = text;
  return false;
}

bool TBDBitmapData::SetSize(std::int32_t width, std::int32_t height) {
  errorText_.clear();
  if (width == width_ && height == height_) return true;
  const std::optional<Sizes> sizes = SizesFor(width, height);
  // A refused or failed allocation leaves the whole buffer empty, sizes
  // included, so nothing can read pixels that are not there.
  if (!sizes) {
    ForgetPixels();
    return Fail(kOutOfMemoryText);
  }
  width_ = width;
  height_ = height;
  lineBytes_ = sizes->lineBytes;
  padBytes_ = lineBytes_ - 3 * width;
  imageSize_ = sizes->imageSize;
  if (imageSize_ <= capacity_) return true;  // a buffer never shrinks
  bits_.reset();
  bits_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(imageSize_)]);
  if (!bits_) {
    ForgetPixels();
    return Fail(kOutOfMemoryText);
  }
  capacity_ = imageSize_;
  return true;
}

std::int32_t TBDBitmapData::PixelAt(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return ColorOf(View().Row(y) + 3 * static_cast<std::ptrdiff_t>(x));
}

PixelView TBDBitmapData::View() const {
  return PixelView{bits_.get(), width_, height_, lineBytes_, transparentColor_};
}

bool TBDBitmapData::LoadFromStream(std::istream* stream, std::int32_t transparentColor) {
  if (stream == nullptr) return Fail(kNoStreamText);
  bmp::Header header;
  stream->read(reinterpret_cast<char*>(header.data()), header.size());
  if (stream->gcount() != static_cast<std::streamsize>(header.size())) {
    return Fail(kIncompleteDataText);
  }
  const std::optional<bmp::Layout> layout = bmp::ParseHeader(header);
  if (!layout) return Fail(kBadFormatText);
  const std::optional<Sizes> sizes = SizesFor(layout->width, layout->height);
  if (!sizes) return Fail(kOutOfMemoryText);
  // A stream that knows its length is checked before the buffer is taken, so
  // a short file claiming a large picture costs no allocation.
  const std::int64_t gap = std::int64_t{layout->pixelOffset} - bmp::kHeaderBytes;
  const std::optional<std::int64_t> left = BytesLeft(*stream);
  if (left && *left < gap + sizes->imageSize) return Fail(kIncompleteDataText);

  transparentColor_ = transparentColor;
  if (!SetSize(layout->width, layout->height)) return false;
  const bool complete = SkipBytes(*stream, gap) && ReadPixels(*stream, layout->topDown);
  if (!complete) {
    // A half-read picture is worse than none: nothing of it stays.
    ForgetPixels();
    return Fail(kIncompleteDataText);
  }
  errorText_.clear();
  return true;
}

bool TBDBitmapData::ReadPixels(std::istream& stream, bool topDown) {
  if (!topDown) {
    stream.read(reinterpret_cast<char*>(bits_.get()), imageSize_);
    return stream.gcount() == imageSize_;
  }
  // A top-down file lists the top row first; the buffer keeps the bottom
  // row first whatever the file did.
  for (std::int32_t row = 0; row < height_; ++row) {
    char* target = reinterpret_cast<char*>(bits_.get()) +
                   static_cast<std::ptrdiff_t>(height_ - 1 - row) * lineBytes_;
    stream.read(target, lineBytes_);
    if (stream.gcount() != lineBytes_) return false;
  }
  return true;
}

bool TBDBitmapData::LoadFromFile(const std::filesystem::path& path, std::int32_t transparentColor) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    const int error = errno != 0 ? errno : ENOENT;
    throw std::filesystem::filesystem_error("cannot open picture", path,
                                            std::error_code(error, std::generic_category()));
  }
  return LoadFromStream(&file, transparentColor);
}

bool TBDBitmapData::SaveToStream(std::ostream& stream) const {
  const bmp::Header header =
      bmp::EncodeHeader(width_, height_, static_cast<std::uint32_t>(imageSize_));
  stream.write(reinterpret_cast<const char*>(header.data()), header.size());
  // Row by row so the padding goes out as zeros whatever the buffer holds.
  std::vector<char> row(static_cast<std::size_t>(lineBytes_), 0);
  const std::size_t pixelBytes = 3 * static_cast<std::size_t>(width_);
  for (std::int32_t stored = 0; stored < height_ && stream; ++stored) {
    const std::uint8_t* source = bits_.get() + static_cast<std::ptrdiff_t>(stored) * lineBytes_;
    std::copy(source, source + pixelBytes, row.begin());
    stream.write(row.data(), lineBytes_);
  }
  return static_cast<bool>(stream);
}

bool TBDBitmapData::SaveToFile(const std::filesystem::path& path) const {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    const int error = errno != 0 ? errno : EACCES;
    throw std::filesystem::filesystem_error("cannot create picture", path,
                                            std::error_code(error, std::generic_category()));
  }
  return SaveToStream(file) && static_cast<bool>(file.flush());
}

bool TBDBitmapData::MatchAt(const TBDBitmapData& small, const ColorRange& range, std::int32_t x,
                            std::int32_t y) const {
  return MatchPictureAt(View(), small.View(), range, x, y);
}

bool TBDBitmapData::FindSubImage(const TBDBitmapData& small, const ColorRange& range,
                                 std::int32_t& x, std::int32_t& y) const {
  const SearchHit hit = FindPicture(View(), small.View(), range);
  x = hit.x;
  y = hit.y;
  return hit.found;
}

bool TBDBitmapData::FindColor(std::int32_t color, std::int32_t& x, std::int32_t& y) const {
  const SearchHit hit = FindExactColor(View(), color);
  x = hit.x;
  y = hit.y;
  return hit.found;
}

bool LocatePicture(const TBDBitmapData& capture, const TBDBitmapData& picture,
                   const ColorRange& range, bool findByTopLeftColor, std::int32_t& x,
                   std::int32_t& y) {
  if (capture.FindSubImage(picture, range, x, y)) return true;
  return findByTopLeftColor && capture.FindColor(picture.PixelAt(0, 0), x, y);
}

}  // namespace kv
