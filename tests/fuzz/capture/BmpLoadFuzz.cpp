// Feeds arbitrary bytes to TBDBitmapData::LoadFromStream, from a stream that
// knows its length and from one that can only be read forward, and checks
// what a caller relies on: failure leaves one of the reader's texts, success
// an empty text and a buffer that holds every pixel of the picture, which
// then saves and loads back unchanged and can be searched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>

#include "core/capture/BitmapData.h"
#include "core/capture/BitmapErrors.h"
#include "core/capture/BmpFormat.h"

namespace {

using kv::TBDBitmapData;

void Require(bool condition) {
  if (!condition) std::abort();
}

class ForwardOnlyBuffer : public std::streambuf {
 public:
  explicit ForwardOnlyBuffer(std::string& bytes) {
    setg(bytes.data(), bytes.data(), bytes.data() + bytes.size());
  }
};

bool IsReaderText(const kv::Text& text) {
  return text == kv::kBadFormatText || text == kv::kIncompleteDataText ||
         text == kv::kOutOfMemoryText;
}

// Reads every pixel through the public accessors, so a buffer shorter than
// its sizes claim shows up under AddressSanitizer.
std::uint64_t TouchEveryPixel(const TBDBitmapData& picture) {
  std::uint64_t sum = 0;
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    for (std::int32_t x = 0; x < picture.Width(); ++x) sum += picture.PixelAt(x, y);
  }
  return sum;
}

void CheckLoaded(const TBDBitmapData& picture) {
  Require(picture.ErrorText().empty());
  Require(picture.Width() >= 0 && picture.Height() >= 0);
  Require(picture.Width() <= TBDBitmapData::kMaxSide &&
          picture.Height() <= TBDBitmapData::kMaxSide);
  Require(picture.LineBytes() == ((std::int64_t{picture.Width()} * 24 + 31) & ~31) / 8);
  Require(picture.ImageSize() == std::int64_t{picture.LineBytes()} * picture.Height());
  Require(picture.ImageSize() <= TBDBitmapData::kMaxImageBytes);
  Require(picture.ImageSize() == 0 || picture.Bits() != nullptr);
  const std::uint64_t sum = TouchEveryPixel(picture);

  std::ostringstream saved;
  Require(picture.SaveToStream(saved));
  std::istringstream again(saved.str());
  TBDBitmapData copy;
  Require(copy.LoadFromStream(&again, -1));
  Require(copy.Width() == picture.Width() && copy.Height() == picture.Height());
  Require(TouchEveryPixel(copy) == sum);

  // Search the picture for a corner of itself and for its first colour:
  // odd sizes (one pixel wide, zero high) reach every edge of the search.
  if (std::int64_t{picture.Width()} * picture.Height() <= 4096) {
    TBDBitmapData corner;
    const std::int32_t w = picture.Width() < 3 ? picture.Width() : 3;
    const std::int32_t h = picture.Height() < 2 ? picture.Height() : 2;
    Require(corner.SetSize(w, h));
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < 3 * w; ++x) {
        corner.MutableBits()[(h - 1 - y) * corner.LineBytes() + x] =
            picture.Bits()[(picture.Height() - 1 - y) * picture.LineBytes() + x];
      }
    }
    corner.SetTransparentColor(picture.PixelAt(1, 1));
    std::int32_t fx = 0;
    std::int32_t fy = 0;
    const bool found = picture.FindSubImage(corner, {3, 0, 7}, fx, fy);
    Require(found == (picture.Width() > 0 && picture.Height() > 0));
    Require(!found || picture.MatchAt(corner, {3, 0, 7}, fx, fy));
    Require(picture.FindColor(picture.PixelAt(0, 0), fx, fy) ==
            (picture.Width() > 0 && picture.Height() > 0));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream stream(bytes);
  TBDBitmapData picture(u"SmallImage");
  const bool loaded = picture.LoadFromStream(&stream, -1);
  if (loaded) {
    CheckLoaded(picture);
  } else {
    Require(IsReaderText(picture.ErrorText()));
    Require(picture.ImageSize() == 0 && picture.Bits() == nullptr);
  }

  // A forward-only stream cannot be measured up front, so a header may make
  // it take the buffer before the data runs out; keep that to small claims.
  kv::bmp::Header header{};
  if (size >= header.size()) {
    for (std::size_t i = 0; i < header.size(); ++i) header[i] = data[i];
    const auto layout = kv::bmp::ParseHeader(header);
    if (layout && std::int64_t{layout->width} * layout->height <= (1 << 16)) {
      ForwardOnlyBuffer buffer(bytes);
      std::istream forwardOnly(&buffer);
      TBDBitmapData other;
      Require(other.LoadFromStream(&forwardOnly, -1) == loaded);
      Require(other.ErrorText() == picture.ErrorText());
    }
  }
  return 0;
}
