// The wire's pure formats: addresses, scrambled texts and login
// texts, packed blocks and data packets, each with the inputs a hostile or
// broken peer may send.
#include <gtest/gtest.h>

#include <set>

#include "core/wire/DataPacket.h"
#include "core/wire/LoginText.h"
#include "core/wire/NormalizeAddress.h"
#include "core/wire/PackedBlock.h"
#include "core/wire/Scramble.h"

namespace kv::remote_test {
namespace {

// Each dotted part loses its leading zeros, but an all-zero part keeps one zero ("00" becomes
// "0"). Names that are not numbers pass through unchanged.
TEST(NormalizeAddressTest, DropsLeadingZerosAndKeepsLoneZeros) {
  const std::pair<const char*, const char*> cases[] = {
      {"192.168.001.010", "192.168.1.10"},    {"10.0.0.1", "10.0.0.1"},
      {"010.000.000.001", "10.0.0.1"},        {"0.0.0.0", "0.0.0.0"},
      {"127.0.0.100", "127.0.0.100"},         {"1.2.3.00", "1.2.3.0"},
      {"service.example", "service.example"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeAddress(in), out) << in;
}

TEST(NormalizeAddressTest, DottedIpv4TextsAreExactlyFourPartsUpTo255) {
  const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
      {"127.0.0.1", 0x7F000001u},  {"255.255.255.255", 0xFFFFFFFFu}, {"1.2.3.4", 0x01020304u},
      {"256.1.1.1", std::nullopt}, {"1.2.3", std::nullopt},          {"1.2.3.4.5", std::nullopt},
      {"1..3.4", std::nullopt},    {"a.b.c.d", std::nullopt},        {"", std::nullopt},
      {"1.2.3.4.", std::nullopt},  {"1234.1.1.1", std::nullopt},     {" 1.2.3.4", std::nullopt},
  };
  for (const auto& [text, address] : cases) EXPECT_EQ(ParseDottedIpv4(text), address) << text;
  // 0xC0A8010A splits into C0, A8, 01 and 0A, which are 192, 168, 1 and 10.
  EXPECT_EQ(DottedIpv4(0xC0A8010Au), "192.168.1.10");
}

TEST(ScrambleTest, LengthIsTwiceTheTextPlusOneAndBlankTextsGiveNothing) {
  // The output is a start byte plus each character, each written as two hex digits: 2 × (3 + 1) =
  // 8 for "abc", whatever the key length.
  EXPECT_EQ(Scramble("abc", "k").size(), 8u);
  EXPECT_EQ(Scramble("abc", "a much longer key than the text").size(), 8u);
  EXPECT_EQ(Scramble("", "key"), "");
  // A text of only spaces counts as blank and also gives nothing.
  EXPECT_EQ(Scramble("   ", "key"), "");
  EXPECT_EQ(Scramble("A", "", 0x10), "1051");      // (0x10 + 0x41) mod 255, no key
  EXPECT_EQ(Scramble("A", "\x01", 0xFF), "FF40");  // (255 + 65) mod 255 = 65, xor 1
}

TEST(ScrambleTest, TheSameTextScramblesDifferentlyAndReadsBack) {
  const std::string key = "kV7rQ2mX9pL4tB8wN3zH6cJ5dF1g";
  const std::string text = "select keyboardVal from Keyboard \xbc\xfc";
  std::set<std::string> seen;
  // The start byte varies from call to call, so 64 scrambles of the same text should not all be
  // equal. Every one of them must be uppercase hex and read back to the text.
  for (int i = 0; i < 64; ++i) {
    const std::string scrambled = Scramble(text, key);
    EXPECT_EQ(scrambled.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(Unscramble(scrambled, key), text);
    seen.insert(scrambled);
  }
  EXPECT_GT(seen.size(), 1u);
  // Every possible start byte, 0 to 255, must read back.
  for (int start = 0; start < 256; ++start) {
    EXPECT_EQ(Unscramble(Scramble(text, key, static_cast<std::uint8_t>(start)), key), text);
  }
}

TEST(ScrambleTest, UnscrambleRefusesWhatNoScrambleGives) {
  // None of these texts is something Scramble can produce, so each is refused.
  for (const char* bad : {"1", "GG00", "0A0", "4141"}) {
    EXPECT_EQ(Unscramble(bad, ""), std::nullopt) << bad;
  }
}

TEST(LoginTextTest, EmptyFieldsStayEmptyBetweenTheirBars) {
  const std::string key = "key";
  // User and password are scrambled separately and joined with bars. The two empty fields add only
  // their bars, giving the trailing "|||".
  const std::string text = MakeLoginText({"client", "pw", "", ""}, key);
  EXPECT_EQ(text.substr(text.size() - 3), "|||");
  // 2 × (6 + 1) = 14 for "client", one bar, 2 × (2 + 1) = 6 for "pw", then three bars.
  EXPECT_EQ(text.size(), 14u + 1 + 6 + 3);
  const auto back = ReadLoginText(text, key);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->user, "client");
  EXPECT_EQ(back->password, "pw");
  EXPECT_EQ(back->third, "");
  EXPECT_EQ(back->fourth, "");
  // Refused: no bars, five fields, a field that is only a start byte, too many bars, and an
  // unscrambled last field.
  for (const char* bad : {"", "a|b|c|d|", "00|||", "|||||", "||||x"}) {
    EXPECT_EQ(ReadLoginText(bad, key), std::nullopt) << bad;
  }
  // Four empty fields are still a valid login text.
  EXPECT_TRUE(ReadLoginText("||||", key));
}

TEST(PackedBlockTest, RoundTripsAndRefusesDamagedOrLyingBlocks) {
  const std::string data(70000, 'q');
  std::string packed = data;
  PackBlock(packed);
  EXPECT_LT(packed.size(), 1000u);
  // The first 8 bytes hold the unpacked length in little-endian order: 70000 = 0x011170, stored as
  // 70 11 01 00 00 00 00 00.
  EXPECT_EQ(packed.substr(0, 8), std::string("\x70\x11\x01\x00\x00\x00\x00\x00", 8));
  std::string back = packed;
  ASSERT_TRUE(UnpackBlock(back));
  EXPECT_EQ(back, data);

  const auto withLength = [&packed](std::uint64_t length) {
    std::string lying = packed;
    for (int i = 0; i < 8; ++i) lying[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return lying;
  };
  for (const std::uint64_t length :
       {std::uint64_t{69999}, std::uint64_t{70001}, std::uint64_t{1} << 40, ~std::uint64_t{0}}) {
    std::string lying = withLength(length);
    EXPECT_FALSE(UnpackBlock(lying)) << length;
    EXPECT_EQ(lying, withLength(length));
  }
  std::string cut = packed.substr(0, packed.size() - 3);
  EXPECT_FALSE(UnpackBlock(cut));
  // Three bytes cannot even hold the 8-byte length.
  std::string tiny = "abc";
  EXPECT_FALSE(UnpackBlock(tiny));
  std::string empty;
  // Packing an empty block leaves it empty rather than adding a header.
  PackBlock(empty);
  EXPECT_TRUE(empty.empty());
}

DataTable SampleTable() {
  DataTable table;
  // The sample covers each field type, a non-ASCII field name, a comma inside a text, a NUL byte
  // inside a blob, null values, an integer beyond 32 bits, and an empty blob.
  table.fields = {{u"id", FieldType::Integer, true},
                  {u"名称", FieldType::Text, false},
                  {u"ratio", FieldType::Float, false},
                  {u"picture", FieldType::Blob, false}};
  table.rows.push_back({std::int64_t{-7}, Text(u"A,65"), 2.5, BlobBytes{std::string("\0\1", 2)}});
  table.rows.push_back({std::int64_t{1} << 40, std::monostate{}, std::monostate{}, BlobBytes{}});
  return table;
}

TEST(DataPacketTest, RoundTripsFieldsTypesAndRowsInOrder) {
  const DataTable table = SampleTable();
  const auto back = DecodeDataPacket(EncodeDataPacket(table));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->fields.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(back->fields[i].name, table.fields[i].name);
    EXPECT_EQ(back->fields[i].type, table.fields[i].type);
    EXPECT_EQ(back->fields[i].readOnly, table.fields[i].readOnly);
  }
  EXPECT_EQ(back->rows, table.rows);
}

TEST(DataPacketTest, EveryCutAndEveryWrongHeaderIsRefused) {
  const std::string packet = EncodeDataPacket(SampleTable());
  // Every proper prefix of a valid packet is refused, and so is one extra trailing byte.
  for (std::size_t length = 0; length < packet.size(); ++length) {
    EXPECT_EQ(DecodeDataPacket(packet.substr(0, length)), std::nullopt) << length;
  }
  EXPECT_EQ(DecodeDataPacket(packet + "x"), std::nullopt);
  std::string version = packet;
  // Byte 4 follows the four-byte "KVDP" mark and holds the format version, which must be 1.
  version[4] = 2;
  EXPECT_EQ(DecodeDataPacket(version), std::nullopt);
  // A field count far beyond the bytes that follow is refused before anything
  // is allocated for it.
  std::string huge = std::string("KVDP\x01", 5) + std::string("\xff\xff\xff\x7f", 4);
  EXPECT_EQ(DecodeDataPacket(huge), std::nullopt);
  // After one field comes a row count with every bit set, far more than the empty remainder could
  // hold.
  std::string rows = std::string("KVDP\x01", 5) + std::string("\x01\0\0\0", 4) +
                     std::string("\x01\0\x01\0\0\0a", 7) + std::string("\xff\xff\xff\xff", 4);
  EXPECT_EQ(DecodeDataPacket(rows), std::nullopt);
}

}  // namespace
}  // namespace kv::remote_test
