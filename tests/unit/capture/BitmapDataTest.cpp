/*
 * Tests TBDBitmapData as a 24-bit BMP picture: sizing and row padding, reuse of its buffer,
 * refusal of sizes and files it cannot hold or read, the order of pixel bytes, and round trips
 * through streams and files. Input files are built with the PictureBuilders helpers: EncodeHead
 * gives a header, and SolidPicture or MakePicture give filled pictures. Every failing load is
 * checked for its error text, and most are also checked for leaving no size without a buffer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <streambuf>

#include "PictureBuilders.h"
#include "core/capture/BitmapData.h"
#include "core/capture/BitmapErrors.h"

namespace kv {
namespace {

using testing::BmpHead;
using testing::EncodeHead;

// Rows of a 24-bit picture are rounded up to a multiple of 32 bits. Width 2 gives 48 bits, (48 +
// 31) & ~31 = 64 bits, so 8 bytes per row and 16 bytes for two rows.
std::string PixelRows(std::int32_t width, std::int32_t height, char fill = 'x') {
  return std::string(static_cast<std::size_t>(((width * 24 + 31) & ~31) / 8 * height), fill);
}

// Reads from an in-memory stream, which can seek. A transparent value of -1 is what an empty
// picture reports.
bool Load(TBDBitmapData& picture, const std::string& bytes, std::int32_t transparent = -1) {
  std::istringstream stream(bytes);
  return picture.LoadFromStream(&stream, transparent);
}

// A stream that can only be read forward, as a pipe would be.
class ForwardOnlyBuffer : public std::streambuf {
 public:
  // Only the get area is set. seekoff and seekpos keep std::streambuf's defaults, which fail, so
  // the loader cannot find the length by seeking and must notice short data while reading.
  explicit ForwardOnlyBuffer(std::string bytes) : bytes_(std::move(bytes)) {
    setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
  }

 private:
  std::string bytes_;
};

// A picture that is named but never sized has no buffer, zero sizes, transparent colour -1 and no
// error.
TEST(BitmapDataTest, StartsEmpty) {
  const TBDBitmapData picture(u"SmallImage");
  EXPECT_EQ(picture.Name(), u"SmallImage");
  EXPECT_EQ(picture.Width(), 0);
  EXPECT_EQ(picture.Height(), 0);
  EXPECT_EQ(picture.TransparentColor(), -1);
  EXPECT_EQ(picture.LineBytes(), 0);
  EXPECT_EQ(picture.ImageSize(), 0);
  EXPECT_EQ(picture.Capacity(), 0);
  EXPECT_EQ(picture.Bits(), nullptr);
  EXPECT_TRUE(picture.ErrorText().empty());
}

TEST(BitmapDataTest, RowsArePaddedToFourBytes) {
  struct Case {
    std::int32_t width, lineBytes, padBytes;
  };
  // A row holds width * 3 bytes rounded up to a multiple of 4, and the pad is the difference. For
  // example, 1366 * 3 = 4098 rounds to 4100 with pad 2, while 1920 * 3 = 5760 needs no pad.
  const Case cases[] = {{0, 0, 0},  {1, 4, 1},  {2, 8, 2},       {3, 12, 3},
                        {4, 12, 0}, {5, 16, 1}, {1920, 5760, 0}, {1366, 4100, 2}};
  for (const Case& c : cases) {
    TBDBitmapData picture;
    ASSERT_TRUE(picture.SetSize(c.width, 3));
    EXPECT_EQ(picture.LineBytes(), c.lineBytes) << c.width;
    EXPECT_EQ(picture.PadBytes(), c.padBytes) << c.width;
    EXPECT_EQ(picture.ImageSize(), c.lineBytes * 3) << c.width;
  }
}

// A 10x10 picture has rows of 30 bytes padded to 32, giving 320 bytes. A 4x5 picture needs 12 * 5
// = 60 bytes, so it keeps that buffer and capacity. A 20x20 picture needs 60 * 20 = 1200 bytes and
// grows the buffer.
TEST(BitmapDataTest, BufferIsReusedWhenItIsLargeEnough) {
  TBDBitmapData picture;
  ASSERT_TRUE(picture.SetSize(10, 10));
  const std::uint8_t* bits = picture.Bits();
  EXPECT_EQ(picture.Capacity(), 320);
  ASSERT_TRUE(picture.SetSize(4, 5));
  EXPECT_EQ(picture.Bits(), bits);
  EXPECT_EQ(picture.Capacity(), 320);
  EXPECT_EQ(picture.ImageSize(), 60);
  ASSERT_TRUE(picture.SetSize(20, 20));
  EXPECT_EQ(picture.Capacity(), 1200);
}

TEST(BitmapDataTest, RefusedSizesLeaveNothingToRead) {
  // Negative sizes, products too large, and any side reaching 65536 are refused, even when the
  // other side is zero. 8192x8192 (about 201 million bytes) is refused, while 7680x4320 (about
  // 99.5 million) and 65535x1 are accepted.
  const std::pair<std::int32_t, std::int32_t> refused[] = {
      {-1, 5},      {5, -1},         {100000, 100000}, {2147483647, 1}, {1, 2147483647},
      {8192, 8192}, {2147483647, 0}, {0, 2147483647},  {65536, 0},      {0, 65536}};
  for (const auto& [w, h] : refused) {
    TBDBitmapData picture;
    ASSERT_TRUE(picture.SetSize(4, 4));
    EXPECT_FALSE(picture.SetSize(w, h)) << w << "x" << h;
    EXPECT_EQ(picture.ErrorText(), kOutOfMemoryText);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    EXPECT_EQ(picture.ImageSize(), 0);
    EXPECT_EQ(picture.Capacity(), 0);
    EXPECT_EQ(picture.Bits(), nullptr);
    // Reading a pixel of a picture with no buffer gives 0 rather than failing.
    EXPECT_EQ(picture.PixelAt(0, 0), 0);
    EXPECT_TRUE(picture.SetSize(2, 2));  // usable again, error text emptied
    EXPECT_TRUE(picture.ErrorText().empty());
  }
  TBDBitmapData eightK;
  EXPECT_TRUE(eightK.SetSize(7680, 4320));  // the largest screens still fit
  TBDBitmapData longest;
  EXPECT_TRUE(longest.SetSize(65535, 1));
}

// Pixels are stored as blue, green, red and come back as 0xRRGGBB. The top row's first bytes 10 20
// 30 become 0x302010 at (0, 0). The EE padding bytes are never read as pixels.
TEST(BitmapDataTest, PixelAtReadsBottomUpRowsInBlueGreenRedOrder) {
  // Two rows of two pixels, stored bottom row first, 2 padding bytes each.
  const std::string file = EncodeHead({.width = 2, .height = 2}) +
                           std::string("\x01\x02\x03\x04\x05\x06\xEE\xEE", 8) +  // bottom row
                           std::string("\x10\x20\x30\x40\x50\x60\xEE\xEE", 8);   // top row
  TBDBitmapData picture;
  ASSERT_TRUE(Load(picture, file));
  EXPECT_EQ(picture.PixelAt(0, 0), 0x302010);
  EXPECT_EQ(picture.PixelAt(1, 0), 0x605040);
  EXPECT_EQ(picture.PixelAt(0, 1), 0x030201);
  EXPECT_EQ(picture.PixelAt(1, 1), 0x060504);
  // Coordinates outside the picture on any side give 0.
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
    EXPECT_EQ(picture.PixelAt(x, y), 0) << x << "," << y;
  }
}

// Unlike a shrinking SetSize, Clear gives up the buffer. It also resets the transparent colour to
// -1 and empties the error text.
TEST(BitmapDataTest, ClearEmptiesEverything) {
  TBDBitmapData picture = testing::SolidPicture(3, 3, 0x123456);
  picture.SetTransparentColor(5);
  picture.SetErrorText(u"x");
  picture.Clear();
  EXPECT_EQ(picture.Width(), 0);
  EXPECT_EQ(picture.Height(), 0);
  EXPECT_EQ(picture.Capacity(), 0);
  EXPECT_EQ(picture.Bits(), nullptr);
  EXPECT_EQ(picture.TransparentColor(), -1);
  EXPECT_TRUE(picture.ErrorText().empty());
}

TEST(BitmapDataTest, LoadRefusesWhatItCannotRead) {
  struct Case {
    const char* what;
    std::string bytes;
    const char16_t* error;
  };
  const std::string rows = PixelRows(2, 2);
  // Three kinds of refusal are checked. An unsupported header, depth, compression or sign gives
  // kBadFormatText. Data that ends early, such as 40 of the 54 header bytes or an offset of 1000
  // past the end, gives kIncompleteDataText. A size that cannot be held gives kOutOfMemoryText
  // before any pixels are wanted. At 7000x4000 the size itself is allowed, so the short data is
  // what fails.
  const Case cases[] = {
      {"not BM", EncodeHead({.type = 0x4142, .width = 2, .height = 2}) + rows, kBadFormatText},
      {"OS/2 12-byte header", EncodeHead({.infoSize = 12, .width = 2, .height = 2}) + rows,
       kBadFormatText},
      {"V5 header", EncodeHead({.infoSize = 124, .width = 2, .height = 2}) + rows, kBadFormatText},
      {"32-bit", EncodeHead({.width = 2, .height = 2, .bitCount = 32}) + rows + rows,
       kBadFormatText},
      {"8-bit", EncodeHead({.width = 2, .height = 2, .bitCount = 8}) + rows, kBadFormatText},
      {"RLE compressed", EncodeHead({.width = 2, .height = 2, .compression = 1}) + rows,
       kBadFormatText},
      {"bitfields", EncodeHead({.width = 2, .height = 2, .compression = 3}) + rows, kBadFormatText},
      {"negative width", EncodeHead({.width = -2, .height = 2}) + rows, kBadFormatText},
      {"height with no positive counterpart",
       EncodeHead({.width = 2, .height = -2147483647 - 1}) + rows, kBadFormatText},
      {"pixels inside the header", EncodeHead({.pixelOffset = 20, .width = 2, .height = 2}) + rows,
       kBadFormatText},
      {"empty file", "", kIncompleteDataText},
      {"header cut short", EncodeHead({.width = 2, .height = 2}).substr(0, 40),
       kIncompleteDataText},
      {"one pixel byte short", EncodeHead({.width = 2, .height = 2}) + rows.substr(1),
       kIncompleteDataText},
      {"last row's padding missing", EncodeHead({.width = 2, .height = 2}) + rows.substr(2),
       kIncompleteDataText},
      {"gap beyond the end", EncodeHead({.pixelOffset = 1000, .width = 2, .height = 2}) + rows,
       kIncompleteDataText},
      {"huge picture", EncodeHead({.width = 100000, .height = 100000}) + rows, kOutOfMemoryText},
      {"huge top-down picture", EncodeHead({.width = 100000, .height = -100000}) + rows,
       kOutOfMemoryText},
      {"endless empty rows", EncodeHead({.width = 0, .height = 2000000000}), kOutOfMemoryText},
      {"endless empty columns", EncodeHead({.width = 2000000000, .height = 0}), kOutOfMemoryText},
      {"large picture, little data", EncodeHead({.width = 7000, .height = 4000}) + rows,
       kIncompleteDataText},
  };
  for (const Case& c : cases) {
    TBDBitmapData picture;
    ASSERT_TRUE(picture.SetSize(3, 3));
    EXPECT_FALSE(Load(picture, c.bytes)) << c.what;
    EXPECT_EQ(picture.ErrorText(), c.error) << c.what;
    // Each load starts from a 3x3 picture, so whatever a failure leaves behind must not pair a
    // size with a missing buffer or a buffer with no size.
    EXPECT_EQ(picture.ImageSize() == 0, picture.Bits() == nullptr) << c.what;
  }
  TBDBitmapData picture;
  // A null stream is refused with its own error text.
  EXPECT_FALSE(picture.LoadFromStream(nullptr, -1));
  EXPECT_EQ(picture.ErrorText(), kNoStreamText);
}

TEST(BitmapDataTest, ShortPixelDataLeavesNoHalfPicture) {
  // A 5-wide row is 16 bytes, so three rows take 48 bytes. Dropping the first 7 leaves 41, which
  // falls short in both row orders. A failed load must leave an empty picture, not the rows read
  // so far.
  for (const std::int32_t height : {3, -3}) {  // bottom-up and top-down files
    const std::string bytes =
        EncodeHead({.width = 5, .height = height}) + PixelRows(5, 3).substr(7);
    TBDBitmapData picture;
    EXPECT_FALSE(Load(picture, bytes));
    EXPECT_EQ(picture.ErrorText(), kIncompleteDataText);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    EXPECT_EQ(picture.Bits(), nullptr);

    // The same from a stream that cannot tell its length in advance.
    ForwardOnlyBuffer buffer(bytes);
    // The same short data again, this time without seeking, so the shortfall shows only when the
    // reads run out.
    std::istream forwardOnly(&buffer);
    TBDBitmapData other;
    EXPECT_FALSE(other.LoadFromStream(&forwardOnly, -1));
    EXPECT_EQ(other.ErrorText(), kIncompleteDataText);
    EXPECT_EQ(other.Bits(), nullptr);
  }
}

TEST(BitmapDataTest, TopDownFilesAndGapsBeforeThePixelsReadAsTheSamePicture) {
  const TBDBitmapData original = testing::MakePicture(
      5, 3, [](std::int32_t x, std::int32_t y) { return 0x010203 * (x + 1) + 0x100000 * y; });
  std::ostringstream saved;
  ASSERT_TRUE(original.SaveToStream(saved));
  // The saved file has a 54-byte header followed by bottom-up rows of 16 bytes each, so the top
  // row (y = 0) starts at offset 32 and rowOf lists the rows top first.
  const std::string rows = saved.str().substr(54);
  const std::string rowOf[3] = {rows.substr(32, 16), rows.substr(16, 16), rows.substr(0, 16)};

  struct Case {
    const char* what;
    std::string bytes;
  };
  // A negative height means rows top first. pixelOffset 64 = 54 + 10 skips ten filler bytes, and
  // 58 skips "pad!". Bytes after the last row are ignored.
  const Case cases[] = {
      {"top-down", EncodeHead({.width = 5, .height = -3}) + rowOf[0] + rowOf[1] + rowOf[2]},
      {"gap of 10 bytes",
       EncodeHead({.pixelOffset = 64, .width = 5, .height = 3}) + std::string(10, '\x7F') + rows},
      {"top-down after a gap", EncodeHead({.pixelOffset = 58, .width = 5, .height = -3}) + "pad!" +
                                   rowOf[0] + rowOf[1] + rowOf[2]},
      {"trailing bytes", saved.str() + "trailing"},
  };
  for (const Case& c : cases) {
    TBDBitmapData picture;
    ASSERT_TRUE(Load(picture, c.bytes)) << c.what;
    ASSERT_EQ(picture.Width(), 5);
    ASSERT_EQ(picture.Height(), 3);
    for (std::int32_t y = 0; y < 3; ++y) {
      for (std::int32_t x = 0; x < 5; ++x) {
        EXPECT_EQ(picture.PixelAt(x, y), original.PixelAt(x, y)) << c.what << " " << x << "," << y;
      }
    }
  }
}

// A 3x2 picture has rows of 9 bytes padded to 12, so the file is 54 + 24 = 78 bytes. Each header
// field checked here fits in its low byte.
TEST(BitmapDataTest, WriterProducesTheFormatTheReaderTakes) {
  const TBDBitmapData original = testing::MakePicture(
      3, 2, [](std::int32_t x, std::int32_t y) { return 0x112233 + x + 16 * y; });
  std::ostringstream out;
  ASSERT_TRUE(original.SaveToStream(out));
  const std::string bytes = out.str();
  ASSERT_EQ(bytes.size(), 54u + 2 * 12);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 54 + 24);  // file size
  EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 54);      // pixel offset
  EXPECT_EQ(static_cast<unsigned char>(bytes[14]), 40);      // information header size
  EXPECT_EQ(static_cast<unsigned char>(bytes[18]), 3);       // width
  EXPECT_EQ(static_cast<unsigned char>(bytes[22]), 2);       // height, positive: bottom-up
  EXPECT_EQ(static_cast<unsigned char>(bytes[26]), 1);       // planes
  EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);      // bits per pixel
  EXPECT_EQ(bytes.substr(54 + 9, 3), std::string(3, '\0'));  // padding of the bottom row
  // The bottom row is the first one stored, and pixel (0, 1) is 0x112233 + 0 + 16 * 1 = 0x112243,
  // written blue first.
  EXPECT_EQ(bytes.substr(54, 3), "\x43\x22\x11");            // bottom-left pixel (0, 1): 0x112243

  TBDBitmapData copy;
  // The transparent colour given to the load is kept as it is, and a successful load leaves no
  // error text.
  ASSERT_TRUE(Load(copy, bytes, 0x112233));
  EXPECT_EQ(copy.TransparentColor(), 0x112233);
  EXPECT_TRUE(copy.ErrorText().empty());
  for (std::int32_t y = 0; y < 2; ++y) {
    for (std::int32_t x = 0; x < 3; ++x) EXPECT_EQ(copy.PixelAt(x, y), original.PixelAt(x, y));
  }

  // An empty picture saves a file that loads back as an empty picture.
  std::ostringstream empty;
  ASSERT_TRUE(TBDBitmapData().SaveToStream(empty));
  TBDBitmapData emptyCopy;
  ASSERT_TRUE(Load(emptyCopy, empty.str()));
  EXPECT_EQ(emptyCopy.Width(), 0);
}

TEST(BitmapDataTest, FilesRoundTripAndAMissingFileRaises) {
  // A random suffix keeps concurrent runs from sharing the folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("kv-bitmap-test-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(folder);
  const TBDBitmapData original = testing::MakePicture(
      37, 11, [](std::int32_t x, std::int32_t y) { return (x * 977 + y * 131) & 0xFFFFFF; });
  // A non-ASCII file name checks that paths reach the file system unchanged. At width 37, rows of
  // 111 bytes are padded to 112.
  ASSERT_TRUE(original.SaveToFile(folder / u"按钮.bmp"));
  TBDBitmapData copy(u"SmallImage");
  ASSERT_TRUE(copy.LoadFromFile(folder / u"按钮.bmp", -1));
  ASSERT_EQ(copy.Width(), 37);
  ASSERT_EQ(copy.Height(), 11);
  std::int32_t x = 0;
  std::int32_t y = 0;
  // Searching a picture for an identical copy finds it at (0, 0), which shows every pixel survived
  // the file.
  EXPECT_TRUE(original.FindSubImage(copy, {}, x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));
  // Missing files and folders raise filesystem_error instead of returning false.
  EXPECT_THROW(copy.LoadFromFile(folder / "missing.bmp", -1), std::filesystem::filesystem_error);
  EXPECT_THROW(original.SaveToFile(folder / "no-such-folder" / "a.bmp"),
               std::filesystem::filesystem_error);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kv
